/*
 * Gives a developer shortcuts at the table and a panel for tuning its physics while it runs. The
 * buttons work on the shared game state: a forced result sets the win or lose flag and then has
 * the cue controller run its usual result check. The tuning panel reads typed text line by line,
 * checks it, writes it into the same state and shows the current values again. A line's number
 * ties together its input field, its confirm button and its place in the list of values.
 */
#include "match/developer_tools.h"

#include "core/catalogue.h"
#include "core/define_data.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "engine/base/strings.h"
#include "engine/ui/input_field.h"
#include "match/layout_editor.h"
#include "table/cue_ball_controller.h"
#include "table/power_slider.h"
#include "table/ui_manager.h"

namespace match {
namespace {

using core::game;

// Without a cue controller, or with the game already decided, nothing changes, so the two buttons
// can't set both flags one after the other. The flag and the stopped clock come before
// checkShotResult, which then runs on the finished state.
void decide(bool won) {
    auto& state = game();
    auto* cue = state.m_cueBallController.get();
    if (!cue || state.gameDecided())
        return;
    (won ? state.g_player1Win : state.g_player1Lose) = true;
    state.g_bNeedStopTimeCount = true;
    cue->checkShotResult();
}

std::string speedTestCaption() {
    return core::tr("dev.speedCheck", game().g_nCanSetSpeedTooFastChangeFixTime ? "True" : "False");
}

// A level below 0 takes the table's first bonus and one past its end the last, so the index stays
// within the table.
int accountStrengthBonus() {
    const int level = std::clamp(game().m_nMyAccountLevel.get(), 0,
                                 int(core::Catalogue::list_accountLevelPlusStrength.size()) - 1);
    return core::Catalogue::list_accountLevelPlusStrength[std::size_t(level)];
}

// Four decimals with the trailing zeros cut, but one digit kept after the point: 1.5 gives "1.5",
// 2 goes from "2.0000" through "2." to "2.0", and 0.00004 shows as "0.0".
std::string decimal(float value) {
    std::string text = fmt::format("{:.4f}", value);
    while (text.ends_with('0'))
        text.pop_back();
    return text.ends_with('.') ? text + '0' : text;
}

} // namespace

// Without the setting the method returns before any button is bound, so the hidden node has no
// handlers either.
void DeveloperButtons::onCreate() {
    if (!settings().flag("developer")) {
        node().setActive(false);
        return;
    }
    onClick("btn_win", &DeveloperButtons::OnTestWin);
    onClick("btn_lose", &DeveloperButtons::OnTestLose);
    onClick("btn_test", &DeveloperButtons::OnTest);
    onClick("btn_shootForSetPower", &DeveloperButtons::ShootForSetPower);
    onClick("btn_testSet", &DeveloperButtons::OnTestSet);
    onClick("btn_developer", [this] { child("tray").setActive(!child("tray").activeSelf()); });
    child("btn_test").childAt(0).setText(speedTestCaption());
}

// The lucky target mode has its own outcome: its prompt is shown, the diamonds and today's reward
// count are set directly, and the return keeps the win flag untouched.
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
    child("btn_test").childAt(0).setText(speedTestCaption());
}

void DeveloperButtons::ShootForSetPower() {
    // Only when the player could strike: not while the balls run, nor in the opponent's turn.
    if (!game().hasCueInMyHand)
        return;
    if (const auto& root = table::UIManager::Instance())
        if (auto* slider = root->slider())
            slider->ShootBySetPower();
}

// The cue is hidden while the panel is open; MyTestSet::OnCloseClick shows it again, so the two
// calls belong together.
void DeveloperButtons::OnTestSet() {
    if (const auto& root = table::UIManager::Instance()) {
        root->GetUI("MyTestSet");
        root->SetCueShow(false);
    }
}

// Takes off the two bonuses that showValues adds: a typed force of 300 with a room bonus of 20 and
// an account bonus of 30 leaves 250 for the cue.
int cueMaxPowerFor(int totalForce, int roomBonus, int accountBonus) {
    return totalForce - roomBonus - accountBonus;
}

void MyTestSet::onCreate() {
    // The four lists grow together, so index i means the same line in each of them.
    for (int i = 0; i < kLines; ++i) {
        const std::string line = fmt::format("line{}/", i);
        input_inputField.emplace_back(child<engine::InputField>(line + "input_inputField"));
        text_inputInfo.emplace_back(child<Text>(line + "input_inputField/text_inputInfo"));
        btn_sure.emplace_back(child(line + "btn_sure"));
        str_input.emplace_back();
    }
    // The order is the order of the lines: callback i must set the value that showValues puts at
    // index i.
    void (MyTestSet::*const callbacks[kLines])() = {&MyTestSet::sureCallBack0, &MyTestSet::sureCallBack1,
                                                    &MyTestSet::sureCallBack2, &MyTestSet::sureCallBack3,
                                                    &MyTestSet::sureCallBack4, &MyTestSet::sureCallBack5};
    for (int i = 0; i < kLines; ++i)
        onClick(*btn_sure[std::size_t(i)], callbacks[i]);
    onClick("btn_close", &MyTestSet::OnCloseClick);
    showValues();
    core::fitLongScreen(child("frame"));
}

void MyTestSet::showValues() {
    const auto& state = game();
    const float force = float(state.m_nCuePower + core::DefineData::PlayerRoomPower.get() + accountStrengthBonus());
    const float values[kLines] = {force,
                                  state.g_fColorBallStaticDrag,
                                  state.g_fColorBallLowSpeedDrag,
                                  state.g_fColorBallInitPosPlusX,
                                  state.g_fColorBallInitPosPlusY,
                                  state.g_fColorBallInitPosPlusY2};
    for (int i = 0; i < kLines; ++i) {
        auto& field = *input_inputField[std::size_t(i)];
        field.setText("");
        field.node().child("Placeholder").setText(i == 0 ? std::to_string(int(values[0])) : decimal(values[i]));
    }
}

void MyTestSet::prompt(const std::string& text) {
    if (const auto& root = table::UIManager::Instance())
        root->showPrompt(text, true);
}

// Text that is no whole number, 0 and negative numbers are refused before the state is touched.
// TestSetCueMaxStep comes after the new power is stored, and showValues last, so that the line
// shows the outcome.
void MyTestSet::sureCallBack0() {
    const auto force = typedIndex(input_inputField[0]->text());
    if (!force || *force <= 0) {
        prompt(core::tr("dev.tuning.positiveWhole"));
        return;
    }
    auto& state = game();
    state.g_nCueMaxPower = cueMaxPowerFor(*force, core::DefineData::PlayerRoomPower.get(), accountStrengthBonus());
    state.TestSetCueMaxStep();
    log::info("cue power {}: the slider's force is {}", state.g_nCueMaxPower, *force);
    showValues();
}

void MyTestSet::setTuning(int line, float& value, bool zeroAllowed) {
    const auto typed = engine::parseNumber<float>(engine::trimmed(input_inputField[std::size_t(line)]->text()));
    if (!typed || *typed < 0 || (!zeroAllowed && *typed == 0)) {
        prompt(core::tr(zeroAllowed ? "dev.tuning.notNegative" : "dev.tuning.positive"));
        return;
    }
    value = *typed;
    showValues();
}

void MyTestSet::sureCallBack1() {
    setTuning(1, game().g_fColorBallStaticDrag, true);
}

void MyTestSet::sureCallBack2() {
    setTuning(2, game().g_fColorBallLowSpeedDrag, true);
}

void MyTestSet::sureCallBack3() {
    setTuning(3, game().g_fColorBallInitPosPlusX, false);
}

void MyTestSet::sureCallBack4() {
    setTuning(4, game().g_fColorBallInitPosPlusY, true);
}

void MyTestSet::sureCallBack5() {
    setTuning(5, game().g_fColorBallInitPosPlusY2, false);
}

// Undoes the hiding done when the panel was opened; leaving it out would keep the cue hidden after
// closing.
void MyTestSet::OnCloseClick() {
    if (const auto& root = table::UIManager::Instance())
        root->SetCueShow(true);
    destroyNode();
}

} // namespace match
