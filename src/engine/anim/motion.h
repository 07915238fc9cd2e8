#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

// Everyday movement that needs no clip: an entrance each time the node is shown, and endless spinning,
// pulsing, bobbing, swaying or blinking. It adds to whatever else moves, scales or turns the node.
class Motion : public Behaviour {
public:
    void configure(const Data& values) override;
    void onLateUpdate() override;

private:
    enum class Entrance { None, Fade, Pop, Rise };
    struct Pose {
        float scale = 1, alpha = 1, rotation = 0, lift = 0;
    };

    Pose poseAt(float time) const;

    Entrance entrance_ = Entrance::None;
    float delay_ = 0, spin_ = 0, phase_ = 0;
    Vec2 pulse_{0}, bob_{0}, sway_{0}, blink_{0}; // amount and period
    Pose applied_;
    float time_ = 0;
    std::optional<std::uint64_t> lastFrame_;
};

} // namespace engine
