/*
 * Sets up a game's name plates and breaker, then runs the shot clock. The start picks who breaks
 * and schedules the opening banner; after that each frame takes time off the current player's
 * clock, draws the ring and countdown, and calls a foul when the time is gone. The clock obeys the
 * shared g_bNeedStopTimeCount flag: a time-out or a decided game sets it, and resetPlayerTimers
 * clears it for the next turn. Display calls and turn changes go through the cue ball controller,
 * without which nothing runs.
 */
#include "table/my_game_controller_script.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "table/cue_ball_controller.h"
#include "table/ui_manager.h"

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

// In TwoPlayers the first break is drawn at random and later ones alternate, as 3 - 1 is 2 and 3 -
// 2 is 1. The last breaker is written back through the reference, with 0 meaning nobody has broken
// yet. Modes not named here give the break to player 1.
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

// The controller on the cue ball's node comes first and the one in the game state is the fallback.
// The result can be null, so callers test it.
CueBallController* myGameControllerScript::controller() const {
    if (obj_cueballController)
        if (auto* cueBall = obj_cueballController->get<CueBallController>())
            return cueBall;
    return game().m_cueBallController.get();
}

void myGameControllerScript::configure(const Data& values) {
    values.allowKeys({"BallNeedShoot"});
    for (const Data& path : values["BallNeedShoot"].items())
        ballNeedShootPaths.push_back(path.text());
}

// A plate that is not found stays empty, which is why each use tests it. The ball displays are
// cleared first, so finding them again adds no duplicates.
void myGameControllerScript::findPlates() {
    const auto& root = UIManager::Instance();
    if (!root)
        return;
    const auto find = [&](std::string_view path) { return Ref<Node>(root->node().findDeep(path)); };
    playerTimeClock0Bg = find("obj_topUIFrame/obj_myGameInfo/playerTimeClock0Bg");
    playerTimeClock0 = find("obj_topUIFrame/obj_myGameInfo/playerTimeClock0");
    playerTimeClock1Bg = find("obj_topUIFrame/obj_rivalGameInfo/playerTimeClock1Bg");
    playerTimeClock1 = find("obj_topUIFrame/obj_rivalGameInfo/playerTimeClock1");
    playerHead = find("obj_topUIFrame/obj_myGameInfo/spr_headBg/playerHead");
    rivalHead = find("obj_topUIFrame/obj_rivalGameInfo/spr_headBg/rivalHead");
    text_myNickName = find("obj_topUIFrame/obj_myGameInfo/playerNickName");
    text_rivalNickName = find("obj_topUIFrame/obj_rivalGameInfo/rivalNickName");
    BallNeedShoot.clear();
    for (const std::string& path : ballNeedShootPaths)
        if (Ref<Node> display = find(path))
            BallNeedShoot.push_back(display);
}

Node* myGameControllerScript::ring(int player) const {
    return (player == 1 ? playerTimeClock0 : playerTimeClock1).get();
}

Node* myGameControllerScript::ringBg(int player) const {
    return (player == 1 ? playerTimeClock0Bg : playerTimeClock1Bg).get();
}

void myGameControllerScript::onStart() {
    auto& state = game();
    const GameMode mode = state.nGameMode;
    playerLimitTime = state.playerLimitTime;
    if (Node* cueBall = scene().find("CueBall"))
        obj_cueballController = *cueBall;
    CueBallController* cueBall = controller();
    if (!cueBall) {
        log::error("the table has no cue ball controller");
        enabled = false;
        return;
    }
    auto& display = cueBall->hooks.display;
    findPlates();

    const std::string named = core::tr("100280");
    if (playerHead)
        playerHead->setPicture(avatar(state.myHeadIndex));
    if (text_myNickName)
        text_myNickName->setText(named + state.myNickName.get());
    if (text_rivalNickName)
        text_rivalNickName->setText(named + state.strRivalNick);
    // Has to follow the general rival name above, which it overwrites; the same goes for the
    // TwoPlayers names.
    if (mode == GameMode::AiRoom && text_rivalNickName)
        text_rivalNickName->setText(core::tr("100366"));
    if (mode == GameMode::TwoPlayers) {
        if (text_myNickName)
            text_myNickName->setText(core::tr("100281"));
        if (text_rivalNickName)
            text_rivalNickName->setText(core::tr("100282"));
    }
    if ((mode == GameMode::TwoPlayers || mode == GameMode::MatchRoom || mode == GameMode::Ranked) && rivalHead)
        rivalHead->setPicture(avatar(state.rivalHeadIndex));
    if (mode == GameMode::Practice || mode == GameMode::Editor) {
        if (const auto& root = UIManager::Instance()) {
            if (Node* plate = root->node().findDeep("obj_topUIFrame/obj_rivalGameInfo"))
                plate->setActive(false);
            if (root->obj_gameTitleBg)
                root->obj_gameTitleBg->setActive(false);
        }
        for (const Ref<Node>& display : BallNeedShoot)
            if (display)
                display->setActive(false);
    }
    if (mode != GameMode::LuckyTarget && mode != GameMode::Editor)
        display.showGameStart();
    if (isEightBallMode(mode)) {
        state.ShakePhone();
        state.g_bIsCueBallFree = true; // the breaker places the cue ball
    }
    // GameStart reads currentPlayerIndex, which is set just below, well before the 1.2 s are over.
    after(kGameStartAfter, [this] { GameStart(); });

    const int breaker = chooseBreaker(mode, state.g_nLastOpenBallPlayer, rng());
    currentPlayerIndex = state.g_nNowShootPlayerID = breaker;
    // In TwoPlayers the second player sits at the same device, so the turn stays local even when
    // player 2 breaks.
    if (breaker == 2 && mode != GameMode::TwoPlayers) {
        state.m_nAiOpenBall = 1; // the computer plays the break
        cueBall->m_bIsMyTurn = false;
    } else {
        cueBall->m_bIsMyTurn = true;
    }
    // A local breaker holds the cue whichever of the table's set-ups ran first, and the breaker's cue shows.
    state.hasCueInMyHand = cueBall->m_bIsMyTurn;
    cueBall->showShootersCue();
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

// Starts a turn's clock: full time, full rings, no countdown. Clearing the stop flag is what lets
// onUpdate count again after a time-out.
void myGameControllerScript::resetPlayerTimers(int currentTimer) {
    auto& state = game();
    playerLimitTime = state.playerLimitTime;
    state.g_bNeedStopTimeCount = false;
    currentPlayerIndex = currentTimer;
    for (int each : {1, 2})
        if (Node* shown = ring(each))
            shown->need<Image>().fillAmount = 1;
    if (CueBallController* cueBall = controller()) {
        cueBall->hooks.display.hideLeftTimeLimit();
        cueBall->hooks.display.hideRightTimeLimit();
    }
}

void myGameControllerScript::onUpdate() {
    auto& state = game();
    const int player = currentPlayerIndex;
    CueBallController* cueBall = controller();
    // Tested before the stop flag, so that the rings and countdown are put away even if the clock
    // had already stopped.
    if (state.gameDecided()) {
        if (!clockPutAway_ && cueBall)
            putClockAway(*cueBall);
        return;
    }
    if (state.g_bNeedStopTimeCount || (player != 1 && player != 2) || !cueBall)
        return;
    state.bCueballFirstHint = true;
    auto& display = cueBall->hooks.display;
    if (isEightBallMode(state.nGameMode)) {
        // The rings change over only when the current player's ring is not yet on, not on every
        // frame.
        if (Node* shown = ring(player); shown && !shown->activeSelf())
            for (int each : {1, 2}) {
                if (Node* other = ring(each))
                    other->setActive(each == player);
                if (Node* background = ringBg(each))
                    background->setActive(each == player);
            }
        // Time is taken off only in the eight-ball modes; elsewhere the limit keeps its starting
        // value.
        playerLimitTime -= gameTime().delta;
        if (Node* shown = ring(player))
            shown->need<Image>().fillAmount =
                std::clamp(state.playerLimitTime > 0 ? playerLimitTime / state.playerLimitTime : 0.f, 0.f, 1.f);
    }
    if (playerLimitTime <= 0) {
        timeUp(player);
        return;
    }
    if (playerLimitTime <= kCountdownFrom) {
        // Rounding up shows 10 at 9.2 s and 1 at 0.3 s; 0 never appears, because time that has run
        // out returned above.
        const int left = int(std::ceil(playerLimitTime));
        player == 1 ? display.showLeftTimeLimit(left) : display.showRightTimeLimit(left);
    }
}

// A decided game has no turn left to time: its clock stops, and the rings and the countdown leave the plates
// to the result panel.
void myGameControllerScript::putClockAway(CueBallController& cueBall) {
    clockPutAway_ = true;
    game().g_bNeedStopTimeCount = true;
    for (int each : {1, 2})
        for (Node* part : {ring(each), ringBg(each)})
            if (part)
                part->setActive(false);
    cueBall.hooks.display.hideLeftTimeLimit();
    cueBall.hooks.display.hideRightTimeLimit();
}

// A time-out is a foul of the player whose clock ran out. Whatever that player had under way ends with it,
// so that no drag, pull or loaded stroke carries over into the next turn.
void myGameControllerScript::timeUp(int player) {
    // onUpdate has just found the controller, so it is not tested again. The stop flag is set
    // first, which keeps the next frame from calling the same foul twice.
    auto& state = game();
    CueBallController& cueBall = *controller();
    state.g_bNeedStopTimeCount = true;
    // Player 1's time-out is handled here in every mode, and passes the turn to the rival unless
    // play is local. For player 2 the foul is recorded only in local play; otherwise just the
    // clock stops.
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
