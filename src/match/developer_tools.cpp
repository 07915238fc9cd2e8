#include "match/developer_tools.h"

#include "core/game_manager.h"
#include "match/layout_editor.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"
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
    onClick("btn_saveLayout", &DeveloperButtons::OnSavePosition);
    child("btn_saveLayout").setActive(game().nGameMode == core::GameMode::Editor);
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

void DeveloperButtons::OnSavePosition() {
    auto& state = game();
    // The file is read before any save, so that a save never drops a level written earlier.
    state.OnLoadPosition();
    std::vector<std::optional<Vec3>> balls(16);
    for (std::size_t n = 0; n < balls.size() && n < state.list_objBalls.size(); ++n) {
        const auto& ball = state.list_objBalls[n];
        const auto* behaviour = ball ? ball->get<table::FreezeYPosition>() : nullptr;
        if (ball && behaviour && behaviour->m_bBallLiving && ball->activeInHierarchy())
            balls[n] = ball->worldPosition();
    }
    const int index = state.m_nSetChallengeInfoIndex;
    const auto result =
        match::saveLayout(state.list_strLoadByRead, index, layoutLineOf(balls), core::layoutFile("Challenge.txt"));
    std::string message;
    switch (result) {
    case LayoutSave::Saved:
        if (index == -1)
            state.m_nSetChallengeInfoIndex = int(state.list_strLoadByRead.size()) - 1;
        message = fmt::format("已存储为关卡{}", state.m_nSetChallengeInfoIndex);
        break;
    case LayoutSave::BadIndex:
        message = fmt::format("关卡索引错误！当前可使用的关卡索引为：0~{}", state.list_strLoadByRead.size());
        break;
    case LayoutSave::Failed: message = "存储失败，关卡文件没有改变"; break;
    }
    if (const auto& root = table::UIManager::Instance())
        root->showPrompt(message, true);
}

void DeveloperButtons::ShootForSetPower() {
    if (const auto& root = table::UIManager::Instance())
        if (auto* slider = root->slider())
            slider->ShootBySetPower();
}

} // namespace match
