/*
 * Works out a node's whole pose from the time since it was shown, then exchanges the pose applied
 * in the frame before for the new one. Only the difference is written to the node, so applied_
 * must match what the node still carries.
 */
#include "engine/anim/motion.h"

#include "engine/engine.h"

namespace engine {
namespace {

constexpr float kEntranceSeconds = 0.22f;
constexpr float kFaintest = 0.001f; // a factor of 0 could not be taken back

} // namespace

void Motion::configure(const Data& values) {
    values.allowKeys({"enter", "delay", "spin", "pulse", "bob", "sway", "blink", "phase"});
    entrance_ = Entrance(values["enter"].choice({"none", "fade", "pop", "rise"}));
    delay_ = values["delay"].number();
    spin_ = values["spin"].number();
    phase_ = values["phase"].number();
    pulse_ = values["pulse"].vec2();
    bob_ = values["bob"].vec2();
    sway_ = values["sway"].vec2();
    blink_ = values["blink"].vec2();
}

Motion::Pose Motion::poseAt(float time) const {
    const auto wave = [&](Vec2 swing) {
        // x is the amount and y the period; a period of 0 means no swing. The phase counts in
        // periods, so 0.25 starts at the peak.
        return swing.y > 0 ? swing.x * std::sin(2 * kPi * (time / swing.y + phase_)) : 0;
    };
    // Blinking takes alpha from 1 down to 1 less the amount: with 0.4 it runs between 1 and 0.6.
    Pose pose{1 + wave(pulse_), 1 - (blink_.x - wave(blink_)) / 2, std::fmod(spin_ * time, 360.f) + wave(sway_),
              wave(bob_)};
    const float entered = std::clamp((time - delay_) / kEntranceSeconds, 0.f, 1.f);
    if (entrance_ != Entrance::None)
        pose.alpha *= applyEase(Ease::OutCubic, entered);
    if (entrance_ == Entrance::Pop)
        pose.scale *= glm::mix(0.8f, 1.f, applyEase(Ease::OutBack, entered));
    // Starts 50 units low and closes the gap as the entrance goes on.
    if (entrance_ == Entrance::Rise)
        pose.lift -= 50 * (1 - applyEase(Ease::OutCubic, entered));
    pose.alpha = std::max(pose.alpha, kFaintest);
    pose.scale = std::max(pose.scale, kFaintest);
    return pose;
}

void Motion::onLateUpdate() {
    // The frames in which the game waited are none of its own nodes' frames; what ran through the wait, ran.
    const Time& clock = gameTime();
    const std::uint64_t frame = clock.frame - (scene().awake() ? 0 : clock.heldFrames);
    // A gap of more than one frame means that the node was away, so its entrance plays again from
    // the start.
    const bool justShown = !lastFrame_ || frame - *lastFrame_ > 1;
    time_ = justShown ? 0 : time_ + float(frame - *lastFrame_) * kFrameSeconds;
    lastFrame_ = frame;

    const Pose pose = poseAt(time_);
    Node& target = node();
    // Dividing takes the old factor out: a node of scale 2 under a pulse of 1.1 stands at 2.2, and
    // a new pulse of 1.2 brings it to 2.4.
    target.scale *= pose.scale / applied_.scale;
    target.alpha *= pose.alpha / applied_.alpha;
    target.rotation += pose.rotation - applied_.rotation;
    target.anchoredPosition.y += pose.lift - applied_.lift;
    applied_ = pose;
}

} // namespace engine
