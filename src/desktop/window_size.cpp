/*
 * Finds out on X11 whether a window's real size differs from the one SDL reports, and makes SDL
 * follow the real one. windowChanged opens a period of watching, and check does the comparing
 * within it.
 */
#include "desktop/window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace desktop {

std::optional<glm::ivec2> grantedSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version from the structure and refuses the query without it.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
            return glm::ivec2{attributes.width, attributes.height};
    }
#endif
    (void)window;
    return std::nullopt;
}

bool WindowSizeWatch::check(SDL_Window* window, Clock::time_point now) {
    if (now > watchUntil_) {
        differentSince_.reset();
        return false;
    }
    const std::optional<glm::ivec2> granted = grantedSize(window);
    glm::ivec2 believed;
    SDL_GetWindowSize(window, &believed.x, &believed.y);
    // An unknown size counts as agreement, and agreement starts the wait for a lasting difference
    // afresh.
    if (!granted || *granted == believed) {
        differentSince_.reset();
        return false;
    }
    if (!differentSince_)
        differentSince_ = now;
    if (now - *differentSince_ < kSettle)
        return false;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, granted->x, granted->y);
    differentSince_.reset();
    // The correction changes the window too, so its outcome is watched in turn.
    windowChanged(now);
    return true;
}

} // namespace desktop
