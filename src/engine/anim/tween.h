#pragma once

#include "engine/anim/ease.h"
#include "engine/base/math.h"
#include "engine/scene/task.h"

namespace engine {

class Graphic;
class Node;

// A sequence of timed steps, made by Behaviour::tween. The changes named for a step run together, each
// from the value it finds when the step begins; a change whose target is gone is skipped.
//
//     tween(0.2f).scaleTo(star, 1.4f).next(0.1f).scaleTo(star, 1).ease(Ease::InQuad).then([this] { ... });
class Tween : public Task {
public:
    explicit Tween(float seconds) { next(seconds); }

    Tween& moveTo(Node& node, Vec3 localPosition);
    Tween& moveToWorld(Node& node, Vec3 worldPosition);
    Tween& scaleTo(Node& node, Vec3 scale);
    Tween& scaleTo(Node& node, float scale) { return scaleTo(node, Vec3{scale}); }
    Tween& rotateTo(Node& node, float degrees);
    Tween& fadeTo(Node& node, float alpha);
    Tween& colorTo(Graphic& graphic, Color color);
    Tween& number(double from, double to, std::function<void(double)> apply);
    // The step's curve; OutQuad unless set.
    Tween& ease(Ease curve);
    // Runs when the step has ended.
    Tween& then(Action action);
    // Appends a step. One with no changes is a pause.
    Tween& next(float seconds);
    // Repeats the whole sequence until it is stopped.
    Tween& loop();
    // Ignores the time scale.
    Tween& unscaled();

private:
    using Apply = std::function<void(float)>;
    struct Step {
        float seconds;
        Ease curve = Ease::OutQuad;
        std::vector<std::function<Apply()>> changes = {};
        std::vector<Action> actions = {};
    };

    template <class Target, class Value, class Get, class Set>
    Tween& change(Target& target, Value to, Get get, Set set);
    void advance(float seconds, float realSeconds) override;

    std::vector<Step> steps_;
    std::vector<Apply> active_;
    std::size_t current_ = 0;
    double elapsed_ = 0;
    bool begun_ = false, loops_ = false, unscaled_ = false;
};

} // namespace engine
