#pragma once

#include "engine/engine.h"
#include "engine/render/renderer.h"

#include <chrono>

namespace desktop {

// Says how many frames of logic are due, so that sixty run in a second however often it is asked.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start) : next_(start) {}
    // After a long stall the game goes on from where it was; it doesn't race to catch up.
    int framesDue(Clock::time_point now);
    Clock::time_point nextFrame() const { return next_; }

private:
    Clock::time_point next_;
};

// Runs the game in its window until it quits or the window is closed.
void runWindow(engine::Engine& engine, engine::Renderer& renderer);

} // namespace desktop
