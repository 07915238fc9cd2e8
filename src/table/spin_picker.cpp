/*
 * Turns the place of a red point on a picture of the ball into the spin held in the match state.
 * Pointer events move the point, and apply() writes the spin when a drag ends or when an edge or
 * reset button is pressed; the confirm button only closes the picker. Positions are kept in the
 * local units of the red point's parent, the same units as m_fRadius. onCreate must bind the nodes
 * before point() or setPoint() is used.
 */
#include "table/spin_picker.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "table/ui_manager.h"

namespace table {

Spin spinAt(Vec2 point, float radius) {
    Spin spin;
    const float distance = glm::length(point);
    // At the centre there is no direction to divide out, so the vector stays zero. With radius
    // 290, the point (0, -145) gives direction (0, -1, 0), strength 0.5 and height -0.5.
    if (distance > 1e-5f)
        spin.direction = Vec3{point / distance, 0};
    spin.strength = distance / radius;
    spin.height = point.y / radius;
    return spin;
}

void MyShootSide::onCreate() {
    spr_redPoint = &child("spr_redPoint");
    btn_resetSide = &child("btn_resetSide");
    btn_sureSide = &child("btn_sureSide");
    btn_leftMax = &child("btn_leftMax");
    btn_rightMax = &child("btn_rightMax");
    btn_upMax = &child("btn_upMax");
    btn_downMax = &child("btn_downMax");
    TextAry = numbered("TextAry");
    onClick(*btn_resetSide, &MyShootSide::resumeSidePoint);
    onClick(*btn_sureSide, &MyShootSide::SureSide);
    onClick(*btn_leftMax, &MyShootSide::selectLeftMax);
    onClick(*btn_rightMax, &MyShootSide::selectRightMax);
    onClick(*btn_upMax, &MyShootSide::selectUpMax);
    onClick(*btn_downMax, &MyShootSide::selectDownMax);
}

void MyShootSide::onStart() {
    myUIManager = UIManager::Instance();
    if (myUIManager)
        myUIManager->m_myShotSideControl = this;
    const char* keys[] = {"100384", "100372"};
    for (std::size_t i = 0; i < std::min<std::size_t>(TextAry.size(), 2); ++i)
        if (TextAry[i])
            TextAry[i]->setText(core::LanguageManager::GetValueByLanguage(keys[i]));
}

Vec2 MyShootSide::point() const {
    const Vec3 at = spr_redPoint->localPosition();
    return {at.x, at.y};
}

void MyShootSide::setPoint(Vec2 point) {
    spr_redPoint->setLocalPosition(point.x, point.y);
}

// The pointer in the units of the ball's face: its offset from the face's centre, which stands in the middle
// of the screen.
static Vec2 onFace(const Node& redPoint, Vec2 screenPoint) {
    const auto toFace = redPoint.parent()->toScreen().inverse();
    return toFace ? (*toFace)(screenPoint) : screenPoint - screenSize() * 0.5f;
}

void MyShootSide::onPointerDown(Vec2 screenPoint) {
    const Vec2 p = onFace(*spr_redPoint, screenPoint);
    vec2_touchBeginPos = p;
    // A press outside the circle leaves the point where it is, yet still starts a drag.
    if (glm::length(p) < m_fRadius)
        setPoint(p);
    b_needCheckMove = true;
}

void MyShootSide::onPointerDrag(Vec2 screenPoint) {
    if (!b_needCheckMove)
        return;
    const Vec2 q = onFace(*spr_redPoint, screenPoint);
    // The point moves by the pointer's step since the last event instead of jumping to the
    // pointer, so the last pointer place is stored again below even when the point is held at the
    // rim.
    Vec2 c = q - vec2_touchBeginPos + point();
    // Beyond the circle the point is pulled back along its own direction: with radius 290, (300,
    // 400) is 500 long and becomes (174, 232).
    if (const float distance = glm::length(c); distance > m_fRadius)
        c = c / distance * m_fRadius;
    setPoint(c);
    vec2_touchBeginPos = q;
}

void MyShootSide::onPointerUp(Vec2 screenPoint) {
    if (!b_needCheckMove)
        return;
    b_needCheckMove = false;
    apply();
    log::debug("spin picker: pointer ({}, {}), point ({}, {}), height {}", screenPoint.x, screenPoint.y,
               m_vec2ShootDir.x, m_vec2ShootDir.y, core::game().m_fLowShotPercent);
}

void MyShootSide::apply() {
    m_vec2ShootDir = point() - m_vec2InitPt;
    const Spin spin = spinAt(m_vec2ShootDir, m_fRadius);
    core::GameManager& state = core::game();
    state.m_fLowShotPercent = spin.height;
    state.m_vec3SidePlus = spin.direction;
    state.m_fSidePlusPercent = spin.strength;
}

// The edge buttons, like the reset, set the draw from the point they put, so that the ball never draws
// against what the picker shows.
void MyShootSide::selectEdge(Vec2 edge) {
    setPoint(edge * m_fRadius);
    apply();
    log::debug("spin picker: point at the edge ({}, {})", m_vec2ShootDir.x, m_vec2ShootDir.y);
}

void MyShootSide::resumeSidePoint() {
    setPoint({0, 0});
    apply();
}

void MyShootSide::SureSide() {
    const Vec2 at = point();
    if (myUIManager) {
        myUIManager->HideShootPointSelect({at.x, at.y, 0});
        myUIManager->SetCueShow(true);
    }
}

} // namespace table
