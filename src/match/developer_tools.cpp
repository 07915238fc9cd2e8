#include "match/developer_tools.h"

#include "core/game_manager.h"
#include "table/cue_ball_controller.h"
#include "table/power_slider.h"
#include "table/ui_manager.h"

namespace match {
namespace {

using core::game;

void decide(bool won) {
    auto& state = game();
    auto* cue = state.m_cueBallController.get();
    if (!cue || state.gameDecided())
        return;
    (won ? state.g_player1Win : state.g_player1Lose) = true;
    state.g_bNeedStopTimeCount = true;
    cue->checkShotResult();
}

} // namespace

void DeveloperButtons::onCreate() {
    if (!settings().flag("developer")) {
        node().setActive(false);
        return;
    }
    onClick("btn_testWin", &DeveloperButtons::OnTestWin);
    onClick("btn_testLose", &DeveloperButtons::OnTestLose);
    onClick("btn_test", &DeveloperButtons::OnTest);
    onClick("btn_setPower", &DeveloperButtons::ShootForSetPower);
    child<Text>("btn_test/text_mode")
        .setText(fmt::format("速度判定{}", game().g_nCanSetSpeedTooFastChangeFixTime ? "True" : "False"));
}

void DeveloperButtons::OnTestWin() {
    auto& state = game();
    if (state.nGameMode == core::GameMode::LuckyTarget) {
        if (auto* cue = state.m_cueBallController.get())
            cue->hooks.results.ShowLuckyTargetPrompt(1, true, true, true);
        state.myDiamond += 10;
        state.g_nTodayLuckyShootGetReawrdCount = 3;
        return;
    }
    decide(true);
}

void DeveloperButtons::OnTestLose() {
    decide(false);
}

void DeveloperButtons::OnTest() {
    auto& state = game();
    state.g_nCanSetSpeedTooFastChangeFixTime = !state.g_nCanSetSpeedTooFastChangeFixTime;
    child<Text>("btn_test/text_mode")
        .setText(fmt::format("速度判定{}", state.g_nCanSetSpeedTooFastChangeFixTime ? "True" : "False"));
}

void DeveloperButtons::ShootForSetPower() {
    if (const auto& root = table::UIManager::Instance())
        if (auto* slider = root->slider())
            slider->ShootBySetPower();
}

} // namespace match
