#include "core/game_manager.h"
#include "table/cue_ball_controller.h"
#include "table/power_slider.h"
#include "table/spin_picker.h"
#include "table/ui_manager.h"

// The shot-input side of the UI root: the spin picker, the cue's shot effect, the slider and the dial.
namespace table {
namespace {

using core::game;

// Anchored x of the slider and the dial at either edge; on a long screen they keep clear of the corners.
constexpr float kSliderX = 82, kSliderLongX = 132;
// The dial stands clear of the rail: a pad shows the table smaller, a long phone has the slider inside.
constexpr float kDialX = 362, kDialLongX = 222, kDialPadX = 272;

} // namespace

myNewSlider* UIManager::slider() const {
    return spr_myNewSlider ? spr_myNewSlider->get<myNewSlider>() : nullptr;
}

void UIManager::ShowShootPointSelect() {
    const core::GameManager& state = game();
    if (state.againstComputer() && (!state.hasCueInMyHand || state.g_bNeedStopTimeCount))
        return;
    btn_selectSide->setActive(false);
    panel_showSelectSide->setActive(true);
    SetCueShow(false);
}

void UIManager::HideShootPointSelect(Vec3 vec3Point) {
    btn_selectSide->setActive(true);
    panel_showSelectSide->setActive(false);
    spr_shootPoint->setLocalPosition(vec3Point);
}

void UIManager::ResumePlusSide() {
    if (!m_myShotSideControl)
        return;
    m_myShotSideControl->resumeSidePoint();
    spr_shootPoint->setLocalPosition({0, 0, 0});
}

void UIManager::SetCueShow(bool bShow) {
    m_bIsShowCueSpecial = bShow;
    const myNewSlider* power = slider();
    if (!power || !power->m_myCueControllerScript)
        return;
    Node* cue = power->m_myCueControllerScript->obj_cue.get();
    if (cue && cue->childCount() > 0 && (!bShow || cue->activeSelf()))
        cue->childAt(0).setActive(bShow);
}

void UIManager::controllerShow(bool bIsShow) {
    spr_myNewSlider->setActive(bIsShow);
    if (bIsShow)
        if (myNewSlider* power = slider())
            power->ResetAll();
    spr_accurateRotate->setActive(bIsShow);
}

// The dial stands at the other edge. At the left edge it is mirrored, which its drag handler reads from the
// sign of its x scale.
void UIManager::SetPowerShootOnLeft(bool bIsLeft) {
    Node& power = *spr_myNewSlider;
    Node& dial = *spr_accurateRotate;
    const bool onRight = power.localPosition().x > 0;
    if (bIsLeft == !onRight)
        return;
    const bool isLong = game().g_bIsLongScreen;
    const float side = bIsLeft ? 1 : -1;
    power.setAnchors({bIsLeft ? 0 : 1, 0.5f});
    power.anchoredPosition.x = side * (isLong ? kSliderLongX : kSliderX);
    dial.setAnchors({bIsLeft ? 1 : 0, 0.5f});
    dial.scale.x = std::abs(dial.scale.x) * (bIsLeft ? 1 : -1);
    dial.anchoredPosition.x = side * (game().g_bIsPad ? kDialPadX : isLong ? kDialLongX : kDialX);
}

void UIManager::cancelShotInput() {
    if (myNewSlider* power = slider())
        power->cancelPull();
    if (panel_showSelectSide->activeSelf() && m_myShotSideControl)
        m_myShotSideControl->SureSide();
}

} // namespace table
