/*
 * Computes the easing curves and reads their names from data. The out and in-out curves are made
 * from the in curve of the same family, so a change to that one changes all three.
 */
#include "engine/anim/ease.h"

#include "engine/base/data.h"

namespace engine {

float applyEase(Ease ease, float t) {
    constexpr float kOvershoot = 1.70158f;
    // The curve turned half round: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    const auto mirrored = [t](Ease in) { return 1 - applyEase(in, 1 - t); };
    // Two half-size copies, the second turned round: InOutQuad gives 0.125 at 0.25 and 0.875 at
    // 0.75.
    const auto both = [t](Ease in) {
        return t < 0.5f ? applyEase(in, 2 * t) / 2 : 1 - applyEase(in, 2 - 2 * t) / 2;
    };
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return mirrored(Ease::InQuad);
    case Ease::InOutQuad: return both(Ease::InQuad);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return mirrored(Ease::InCubic);
    case Ease::InOutCubic: return both(Ease::InCubic);
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    // Dips below 0 first, to about -0.088 at 0.5, so callers must bear values outside 0 to 1.
    case Ease::InBack: return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Ease::OutBack: return mirrored(Ease::InBack);
    case Ease::Step: return t < 1 ? 0.f : 1.f;
    }
    return t;
}

Ease readEase(const Data& name, Ease fallback) {
    // The names must keep the order of Ease.
    return Ease(name.choice({"linear", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic", "inOutCubic",
                             "inOutSine", "inBack", "outBack", "step"},
                            int(fallback)));
}

} // namespace engine
