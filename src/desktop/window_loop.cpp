/*
 * Drives the game in an SDL window. A turn of the loop draws the scene, sleeps until the next
 * frame of logic is due, passes SDL's waiting events to the engine's input, and then runs the
 * frames that FramePacer counts as due, so those frames find the fresh input. The size watch hears
 * of window events and of F11 and is checked once a turn. Last, text input is switched on or off
 * to match the field with focus.
 */
#include "desktop/window_loop.h"

#include "desktop/window_size.h"

#include "engine/ui/input_field.h"

#include <SDL.h>
#include <thread>
#include <utility>

namespace desktop {
namespace {

using engine::Engine;
using engine::Renderer;
using Event = engine::Input::Event;

// Whole nanoseconds: at sixty frames a second the division gives 16,666,666.
constexpr std::chrono::nanoseconds kFrame{1'000'000'000 / engine::kFramesPerSecond};
constexpr int kMostFramesAtOnce = 8;

// For text that SDL hands over to the caller, who must free it: the clipboard's and that of the
// extended editing event. The copy has to be made before the free.
std::string takeText(char* text) {
    const std::string copy = text;
    SDL_free(text);
    return copy;
}

void handleKey(const SDL_KeyboardEvent& key, Engine& engine, Renderer& renderer, WindowSizeWatch& size) {
    const SDL_Keycode code = key.keysym.sym;
    // Stands before the test for repeats, so that holding the key goes on deleting; the keys below
    // act once for a press.
    if (code == SDLK_BACKSPACE)
        engine.input.push({Event::Backspace});
    if (key.repeat)
        return;
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK)
        engine.input.push({Event::Back});
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER)
        engine.input.push({Event::Enter});
    // Pasted text enters as if it had been typed.
    if ((code == SDLK_v && key.keysym.mod & KMOD_CTRL) || (code == SDLK_INSERT && key.keysym.mod & KMOD_SHIFT))
        engine.input.push({.kind = Event::Typed, .text = takeText(SDL_GetClipboardText())});
    if (code == SDLK_F11) {
        const bool full = SDL_GetWindowFlags(renderer.window()) & SDL_WINDOW_FULLSCREEN;
        SDL_SetWindowFullscreen(renderer.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // The window system may refuse the switch, so the sizes have to be compared for a while
        // from now.
        size.windowChanged(WindowSizeWatch::Clock::now());
    }
}

// SDL reports the first finger on a touch screen as the mouse.
void handle(const SDL_Event& event, Engine& engine, Renderer& renderer, WindowSizeWatch& size) {
    engine::Input& input = engine.input;
    switch (event.type) {
    case SDL_QUIT: return engine.quit();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.push({event.type == SDL_MOUSEBUTTONDOWN ? Event::Press : Event::Release,
                        renderer.toScreen({event.button.x, event.button.y})});
        return;
    case SDL_MOUSEMOTION: return input.push({Event::Move, renderer.toScreen({event.motion.x, event.motion.y})});
    case SDL_MOUSEWHEEL:
        // Both axes feed one amount. SDL counts up and right as positive, so a scroll to the right
        // works like a scroll down.
        return input.push({.kind = Event::Wheel, .amount = event.wheel.preciseY - event.wheel.preciseX});
    case SDL_KEYDOWN: return handleKey(event.key, engine, renderer, size);
    case SDL_TEXTINPUT: return input.push({.kind = Event::Typed, .text = event.text.text});
    case SDL_TEXTEDITING: return input.push({.kind = Event::Composing, .text = event.edit.text});
    case SDL_TEXTEDITING_EXT: return input.push({.kind = Event::Composing, .text = takeText(event.editExt.text)});
    case SDL_WINDOWEVENT:
        size.windowChanged(WindowSizeWatch::Clock::now());
        // Losing the focus alone doesn't pause the game; gaining it does end a pause, as restoring
        // or maximizing the window does.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            engine.setPaused(true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            engine.setPaused(false);
        return;
    }
}

// The input method is on only while a field is being edited, with its candidates next to that field.
void followFocus(const Engine& engine, const Renderer& renderer) {
    const engine::InputField* field = engine.input.focus();
    if (field) {
        const engine::Rect box = field->node().screenRect();
        const glm::ivec2 low = renderer.fromScreen(box.min), high = renderer.fromScreen(box.max);
        // The screen's y grows upwards and the window's downwards, so the box's lowest corner has
        // the larger y here. With low at (10, 200) and high at (110, 160), the rectangle starts at
        // (10, 160) and is 100 wide and 40 high.
        const SDL_Rect place{low.x, high.y, high.x - low.x, low.y - high.y};
        SDL_SetTextInputRect(&place);
    }
    // SDL is called only when its state differs from the one wanted, not in each turn.
    if (bool(field) != bool(SDL_IsTextInputActive()))
        field ? SDL_StartTextInput() : SDL_StopTextInput();
}

} // namespace

// Moves next_ on by whole frames, so that a late call doesn't shift the beat. Asked 40 ms after
// next_, at sixty a second, it returns 3, for the frames at 0, 16.7 and 33.3 ms, and leaves next_
// at 50 ms.
int FramePacer::framesDue(Clock::time_point now) {
    int due = 0;
    for (; next_ <= now && due < kMostFramesAtOnce; ++due)
        next_ += kFrame;
    // Still behind after the most frames allowed at once: the rest of the delay is dropped and the
    // beat starts anew from now.
    if (next_ <= now)
        next_ = now + kFrame;
    return due;
}

void runWindow(Engine& engine, Renderer& renderer) {
    FramePacer pacer(FramePacer::Clock::now());
    WindowSizeWatch size;
    size.windowChanged(WindowSizeWatch::Clock::now());
    bool shown = false;
    while (!engine.quitting()) {
        // A paused game isn't drawn, but the loop goes on handling events, since one of them has
        // to end the pause.
        if (!engine.paused()) {
            renderer.draw(engine.scene);
            renderer.present();
            // Start-up time is measured up to this line (--verbose shows it).
            if (!std::exchange(shown, true))
                engine::log::debug("first frame presented");
        }
        std::this_thread::sleep_until(pacer.nextFrame());
        for (SDL_Event event; SDL_PollEvent(&event);)
            handle(event, engine, renderer, size);
        size.check(renderer.window(), WindowSizeWatch::Clock::now());
        // A frame may itself ask to quit, so the question is put again before the next one.
        for (int due = pacer.framesDue(FramePacer::Clock::now()); due > 0 && !engine.quitting(); --due)
            engine.frame();
        followFocus(engine, renderer);
    }
}

} // namespace desktop
