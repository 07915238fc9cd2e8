/*
 * Records steps of changes and plays them back as time comes in through advance. The building
 * calls act on the last step, which exists from the start because the constructor calls next. Each
 * change is kept as a function that, run when its step begins, reads the start value and returns
 * the Apply that sets the value from then on.
 */
#include "engine/anim/tween.h"

#include "engine/ui/graphic.h"

namespace engine {

template <class Target, class Value, class Get, class Set>
Tween& Tween::change(Target& target, Value to, Get get, Set set) {
    steps_.back().changes.push_back([ref = Ref<Target>(target), to, get, set]() -> Apply {
        // A target already gone is not read; the end value merely fills the place.
        const Value from = ref ? std::invoke(get, *ref) : to;
        return [=](float t) {
            using glm::mix;
            // At t == 1 the exact end value is set, with no rounding left over from mix.
            if (ref)
                std::invoke(set, *ref, t == 1 ? to : mix(from, to, t));
        };
    });
    return *this;
}

Tween& Tween::moveTo(Node& node, Vec3 localPosition) {
    return change(node, localPosition, &Node::localPosition, [](Node& n, Vec3 at) { n.setLocalPosition(at); });
}

Tween& Tween::moveToWorld(Node& node, Vec3 worldPosition) {
    return change(node, worldPosition, &Node::worldPosition, &Node::setWorldPosition);
}

Tween& Tween::scaleTo(Node& node, Vec3 scale) {
    return change(node, scale, &Node::scale, [](Node& n, Vec3 value) { n.scale = value; });
}

Tween& Tween::rotateTo(Node& node, float degrees) {
    return change(node, degrees, &Node::rotation, [](Node& n, float value) { n.rotation = value; });
}

Tween& Tween::fadeTo(Node& node, float alpha) {
    return change(node, alpha, &Node::alpha, [](Node& n, float value) { n.alpha = value; });
}

Tween& Tween::colorTo(Graphic& graphic, Color color) {
    return change(graphic, color, &Graphic::color, [](Graphic& g, Color value) { g.color = value; });
}

Tween& Tween::number(double from, double to, std::function<void(double)> apply) {
    steps_.back().changes.push_back(
        [=]() -> Apply { return [=](float t) { apply(std::lerp(from, to, double(t))); }; });
    return *this;
}

Tween& Tween::ease(Ease curve) {
    steps_.back().curve = curve;
    return *this;
}

Tween& Tween::then(Action action) {
    steps_.back().actions.push_back(std::move(action));
    return *this;
}

Tween& Tween::next(float seconds) {
    steps_.push_back({seconds});
    return *this;
}

Tween& Tween::loop() {
    loops_ = true;
    return *this;
}

Tween& Tween::unscaled() {
    unscaled_ = true;
    return *this;
}

void Tween::advance(float seconds, float realSeconds) {
    elapsed_ += unscaled_ ? realSeconds : seconds;
    for (; current_ < steps_.size() && running(); ++current_) {
        const Step& step = steps_[current_];
        // Start values are read once per step, and afresh on each pass of a loop.
        if (!std::exchange(begun_, true))
            for (const auto& begin : step.changes)
                active_.push_back(begin());
        // A step of zero seconds ends at once, so it is not divided by below.
        const bool ended = elapsed_ + kTimeSlack >= step.seconds;
        for (const Apply& apply : active_)
            apply(ended ? 1 : applyEase(step.curve, float(elapsed_ / step.seconds)));
        if (!ended)
            return;
        // Time left over goes to the next step in the same call: 0.25 s into a 0.2 s step leaves
        // 0.05 s.
        elapsed_ = std::max(0.0, elapsed_ - step.seconds);
        begun_ = false;
        active_.clear();
        // An action may stop the tween, which drops the actions and steps after it.
        for (const Action& action : step.actions)
            if (running())
                action();
    }
    // A loop starts over on the next call, so one call makes at most one pass even if the steps
    // take no time.
    current_ = 0;
    if (!loops_)
        stop();
}

} // namespace engine
