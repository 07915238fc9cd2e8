/*
 * Switches the pages of the rules panel and draws ripples under the player's finger in the lobby.
 * The ripple part polls the pointer on every update and passes a press, or a long enough drag, to
 * show(). There the pixel position becomes lobby units measured from the middle, and a new ripple
 * is hung beside the watcher's own node.
 */
#include "lobby/help_touch.h"
#include "lobby/indexed.h"

#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "core/tabs.h"
#include "lobby/hall_ui_manager.h"

namespace lobby {
namespace {

constexpr Vec2 kDesign{1920, 1080};
// Drags closer together than this make no new ripple.
constexpr float kDragStep = 24;

} // namespace

void PanelHelp::onCreate() {
    onClick("btn_close", &PanelHelp::OnClickClose);
    for (const auto& [i, tab] : indexed(numbered("btn_mode")))
        onClick(*tab, [this, i] { OnClickMode(int(i)); });
    core::fitLongScreen(child("frame"));
    OnClickMode(0);
}

void PanelHelp::OnClickMode(int nIndex) {
    const auto tabs = numbered("btn_mode");
    const auto pages = numbered("obj_mode");
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        core::showTab(*tabs[i], int(i) == nIndex);
        // There may be fewer pages than tabs: a tab without a page still lights up and leaves the
        // other tabs' pages hidden.
        if (i < pages.size())
            pages[i]->setActive(int(i) == nIndex);
    }
}

Vec2 MyTouchShow::designArea(Vec2 screen) {
    // The larger ratio sets the scale, so one side keeps its design length and the other is cut:
    // 2400x1080 gives 1.25 against 1, and the area is 1920 by 864.
    const float sx = screen.x / kDesign.x, sy = screen.y / kDesign.y;
    if (sx > sy)
        return {kDesign.x, kDesign.y * (screen.y / sx / kDesign.y)};
    return {kDesign.x * (screen.x / sy / kDesign.x), kDesign.y};
}

Vec2 MyTouchShow::designPlace(Vec2 pointer, Vec2 screen) {
    const Vec2 area = designArea(screen);
    // The middle of the screen becomes (0, 0); at 2400x1080 the top right corner becomes (960,
    // 432).
    return {area.x * (pointer.x / screen.x - 0.5f), area.y * (pointer.y / screen.y - 0.5f)};
}

void MyTouchShow::onUpdate() {
    const auto& in = engine::input();
    if (in.pressed()) {
        PointerDown(in.pointer());
        lastDrag_ = in.pointer();
    } else if (in.held() && glm::distance(in.pointer(), lastDrag_) >= kDragStep) {
        PointerDrag(in.pointer());
        // Moved on only when a ripple is made, so a slow drag adds up over several frames until it
        // reaches kDragStep.
        lastDrag_ = in.pointer();
    }
}

void MyTouchShow::PointerDown(Vec2 point) {
    show(point);
}

void MyTouchShow::PointerDrag(Vec2 point) {
    show(point);
}

void MyTouchShow::show(Vec2 point) {
    // The screen in pixels is the game's 1920-unit-wide screen; the ripple is placed in lobby units.
    const Vec2 screen = screenSize();
    Vec2 place = designPlace(point, screen);
    Node* parent = node().parent();
    if (!parent)
        return;
    // On a pad the room's background is scaled up, and the lobby's units with it.
    if (HallUIManager* lobby = hall(); lobby && lobby->BgObj && core::game().g_bIsPad)
        place *= Vec2(lobby->BgObj->scale);
    if (Node* ripple = core::LoadPrefebs("GameAnimations/daochu/ani_touchScreen", *parent))
        ripple->setLocalPosition(place.x, place.y);
}

} // namespace lobby
