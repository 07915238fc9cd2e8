#pragma once

#include <chrono>
#include <glm/vec2.hpp>
#include <optional>

struct SDL_Window;

namespace desktop {

// The size the window system has really given the window, in pixels; none where it can't be asked.
std::optional<glm::ivec2> grantedSize(SDL_Window* window);

// Keeps the picture at the size the window really has. SDL takes a switch to full screen as done the moment
// it is asked for, and draws for a window as large as the screen; a window system without a manager, and
// some tiling ones, keep the window as it was, which then shows an enlarged corner of the picture. A
// difference that outlasts a manager's answer is the window system's choice: the window leaves full screen
// and SDL is told the size that the window has.
class WindowSizeWatch {
public:
    using Clock = std::chrono::steady_clock;
    // How long after a change of the window the sizes are compared, and how long a difference must last.
    static constexpr std::chrono::milliseconds kWatchFor{1500}, kSettle{300};

    void windowChanged(Clock::time_point now) { watchUntil_ = now + kWatchFor; }
    // Compares the sizes while a change is recent. True when it had to correct SDL.
    bool check(SDL_Window* window, Clock::time_point now);

private:
    Clock::time_point watchUntil_{};
    std::optional<Clock::time_point> differentSince_;
};

} // namespace desktop
