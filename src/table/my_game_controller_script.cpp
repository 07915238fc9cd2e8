#include "table/my_game_controller_script.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "table/cue_ball_controller.h"

#include <cmath>

namespace table {
namespace {

using core::game;

constexpr float kGameStartAfter = 1.2f;
constexpr float kCountdownFrom = 10;

std::string avatar(int index) {
    return "UserHead/role_" + std::to_string(index);
}

} // namespace

int chooseBreaker(GameMode mode, int& lastBreaker, engine::Random& random) {
    switch (mode) {
    case GameMode::MatchRoom:
    case GameMode::Ranked: return random.range(1, 3);
    case GameMode::TwoPlayers:
        lastBreaker = lastBreaker == 0 ? random.range(1, 3) : 3 - lastBreaker;
        return lastBreaker;
    default: return 1;
    }
}

CueBallController* myGameControllerScript::controller() const {
    return game().m_cueBallController.get();
}

void myGameControllerScript::onStart() {
    auto& state = game();
    const GameMode mode = state.nGameMode;
    playerLimitTime = state.playerLimitTime;
    CueBallController* cueBall = controller();
    if (!cueBall) {
        log::error("the table has no cue ball controller");
        enabled = false;
        return;
    }
    cueBall->script_gameController = *this;
    auto& display = cueBall->hooks.display;

    const std::string named = core::tr("100280");
    std::string myName = named + state.myNickName.get(), rivalName = named + state.strRivalNick;
    std::string rivalAvatar;
    if (mode == GameMode::AiRoom)
        rivalName = core::tr("100366");
    if (mode == GameMode::TwoPlayers) {
        myName = core::tr("100281");
        rivalName = core::tr("100282");
    }
    if (mode == GameMode::TwoPlayers || mode == GameMode::MatchRoom || mode == GameMode::Ranked)
        rivalAvatar = avatar(state.rivalHeadIndex);
    display.setNames(myName, rivalName);
    display.setAvatars(avatar(state.myHeadIndex), rivalAvatar);
    if (mode == GameMode::Practice || mode == GameMode::Editor)
        display.showRivalPanel(false);
    if (mode != GameMode::LuckyTarget && mode != GameMode::Editor)
        display.showGameStart();
    if (isEightBallMode(mode)) {
        state.ShakePhone();
        state.g_bIsCueBallFree = true; // the breaker places the cue ball
    }
    after(kGameStartAfter, [this] { GameStart(); });

    const int breaker = chooseBreaker(mode, state.g_nLastOpenBallPlayer, rng());
    currentPlayerIndex = state.g_nNowShootPlayerID = breaker;
    if (breaker == 2 && mode != GameMode::TwoPlayers) {
        state.m_nAiOpenBall = 1; // the computer plays the break
        cueBall->m_bIsMyTurn = false;
    } else {
        cueBall->m_bIsMyTurn = true;
    }
    // A local breaker holds the cue whichever of the table's set-ups ran first.
    state.hasCueInMyHand = cueBall->m_bIsMyTurn;
}

void myGameControllerScript::GameStart() {
    auto& state = game();
    log::debug("GameStart set g_bCueBallInHole false");
    state.g_bCueBallInHole = false;
    CueBallController* cueBall = controller();
    if (!cueBall)
        return;
    if (isEightBallMode(state.nGameMode))
        cueBall->hooks.display.showTurnBanner(currentPlayerIndex, 0);
    else if (state.nGameMode == GameMode::Challenge)
        cueBall->SetChallengeModeShowTargetBall();
}

void myGameControllerScript::resetPlayerTimers(int currentTimer) {
    auto& state = game();
    playerLimitTime = state.playerLimitTime;
    state.g_bNeedStopTimeCount = false;
    currentPlayerIndex = currentTimer;
    if (CueBallController* cueBall = controller()) {
        auto& display = cueBall->hooks.display;
        display.setClockFill(1, 1);
        display.setClockFill(2, 1);
        display.hideLeftTimeLimit();
        display.hideRightTimeLimit();
    }
}

void myGameControllerScript::onUpdate() {
    auto& state = game();
    const int player = currentPlayerIndex;
    CueBallController* cueBall = controller();
    if (state.g_bNeedStopTimeCount || (player != 1 && player != 2) || !cueBall)
        return;
    state.bCueballFirstHint = true;
    auto& display = cueBall->hooks.display;
    if (isEightBallMode(state.nGameMode)) {
        if (shownRing_ != player) {
            display.showClockOf(player);
            shownRing_ = player;
        }
        playerLimitTime -= gameTime().delta;
        display.setClockFill(player, state.playerLimitTime > 0 ? playerLimitTime / state.playerLimitTime : 0);
    }
    if (playerLimitTime <= 0) {
        timeUp(player);
        return;
    }
    if (playerLimitTime <= kCountdownFrom) {
        const int left = int(std::ceil(playerLimitTime));
        player == 1 ? display.showLeftTimeLimit(left) : display.showRightTimeLimit(left);
    }
}

// A time-out is a foul of the player whose clock ran out. Whatever that player had under way ends with it,
// so that no drag, pull or loaded stroke carries over into the next turn.
void myGameControllerScript::timeUp(int player) {
    auto& state = game();
    CueBallController& cueBall = *controller();
    state.g_bNeedStopTimeCount = true;
    if (player == 1) {
        cueBall.takeTurnAway();
        recordTimeOut(state);
        cueBall.checkPlayerNeedChange();
        if (!state.localPlayMode)
            cueBall.changeToRivalTurn();
    } else if (state.localPlayMode) {
        cueBall.takeTurnAway();
        recordTimeOut(state);
        cueBall.checkPlayerNeedChange();
    }
}

} // namespace table
