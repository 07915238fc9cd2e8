#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// The rules, a tab for each page.
class PanelHelp : public Behaviour {
public:
    void OnClickMode(int nIndex);
    void OnClickClose() { destroyNode(); }

    void onCreate() override;
};

// A small ripple wherever the player presses or drags in the lobby. It watches the pointer without taking
// it, so every button beneath still gets its taps.
class MyTouchShow : public Behaviour {
public:
    // The visible lobby in design units, for a screen of that size in pixels.
    static Vec2 designArea(Vec2 screen);
    // Where a pointer at `pointer` (pixels, origin bottom left) lies, from the middle of the lobby.
    static Vec2 designPlace(Vec2 pointer, Vec2 screen);

    void PointerDown(Vec2 point);
    void PointerDrag(Vec2 point);

    void onUpdate() override;

private:
    void show(Vec2 point);

    Vec2 lastDrag_{-1};
};

} // namespace lobby
