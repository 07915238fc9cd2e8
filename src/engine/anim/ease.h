#pragma once

namespace engine {

class Data;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    InBack,
    OutBack,
    Step
};

// Progress along the curve at `t`, 0 to 1.
float applyEase(Ease ease, float t);
// "linear", "outQuad", "inOutSine" and so on.
Ease readEase(const Data& name, Ease fallback);

} // namespace engine
