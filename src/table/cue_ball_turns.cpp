// The turn flow of the cue-ball controller: who plays next, and the preparation of a turn.
#include "core/game_manager.h"
#include "table/cue_ball_controller.h"
#include "table/my_game_controller_script.h"

namespace table {
namespace {

using core::game;

constexpr int kCueBallLayer = 8;
constexpr float kControlsReturnAfter = 0.25f, kPocketGateRetry = 0.2f;

} // namespace

// The hook answers first. Without one, the ball's node has to exist and be active; a negative
// number becomes a huge std::size_t and fails the bounds test, so -1 is not living.
bool CueBallController::isLiving(int ball) const {
    if (hooks.balls.isLiving)
        return hooks.balls.isLiving(ball);
    const auto& balls = game().list_objBalls;
    return std::size_t(ball) < balls.size() && balls[std::size_t(ball)] &&
           balls[std::size_t(ball)]->activeInHierarchy();
}

void CueBallController::resetTimers(int player) {
    if (script_gameController)
        script_gameController->resetPlayerTimers(player);
}

void CueBallController::checkPlayerNeedChange() {
    auto& state = game();
    // The shot may have ended with the ball still on its travel layer, so the layer is put back
    // before the next turn.
    node().layer = kCueBallLayer;
    hooks.display.ResumePlusSide();
    m_nPlayerAimBallID = 0;

    checkShotResult();
    hooks.display.allowHighRateAgain();
    applyTurnChange(passTurn(state));
}

void CueBallController::applyTurnChange(const TurnChange& change) {
    auto& state = game();
    if (change.shooterChanged)
        followShooter(change.shooter);
    if (change.startTurn) {
        if (change.shooter == 2)
            changeToRivalTurn();
        else
            startRoutine(changeToMyTurn());
    }
    // Applied after the turn's start because changeToRivalTurn sets m_bIsMyTurn itself; a value
    // given here has the last word, and an empty one leaves the flag alone.
    if (change.myTurn)
        m_bIsMyTurn = *change.myTurn;
    if (change.banner)
        hooks.display.showTurnBanner(change.shooter, 1);
    if (change.showRun)
        hooks.display.ShowConnectingCount(state.g_nConnectingCount);
    // Either flag moves the marker to the cue ball; only showHandMarker also makes it visible, and
    // false never hides it.
    if (change.moveHandMarker || change.showHandMarker)
        moveHandMarker(change.showHandMarker);

    m_bBallNowMoving = false;
    m_bShowAllController = true;
    if (!state.gameDecided())
        after(kControlsReturnAfter, [this] { hooks.controls.ShowCueBalControllers(); });
}

void CueBallController::changeShootPlayerIndex() {
    auto& state = game();
    // 3 minus the number swaps 1 and 2, so the number has to be 1 or 2 already.
    state.g_nNowShootPlayerID = 3 - state.g_nNowShootPlayerID;
    followShooter(state.g_nNowShootPlayerID);
}

// The clock and the cue picture follow a new shooter; in a two-player game both keep player 1's cue.
void CueBallController::followShooter(int shooter) {
    auto& state = game();
    state.ShakePhone();
    if (script_gameController)
        script_gameController->currentPlayerIndex = shooter;
    if (state.nGameMode != GameMode::TwoPlayers)
        hooks.controls.changeCueTextureAndSpecial(shooter == 1 ? state.m_nUseCueIndex : state.aiCueIndex);
}

void CueBallController::showTargetMarkers() {
    auto& state = game();
    std::vector<int> balls;
    if (state.nGameMode == GameMode::Challenge) {
        // The challenge's target list stays empty, so in practice no marker shows.
        for (int ball : state.list_challengeTargetBallID)
            if (ball != kBlackBall && isLiving(ball))
                balls.push_back(ball);
    } else if (state.playersHaveHitTypes) {
        // Solids run from 1 to 7 and stripes from 9 to 15, so the loop steps round the 8, which is
        // marked only when none of the shooter's seven is left. Before the types are decided this
        // branch isn't taken and an empty list is passed on.
        const int first = state.g_bNowShooterSolids ? 1 : 9;
        for (int ball = first; ball < first + 7; ++ball)
            if (isLiving(ball))
                balls.push_back(ball);
        if (balls.empty())
            balls.push_back(kBlackBall);
    }
    hooks.display.showTargetMarkers(balls);
}

void CueBallController::changeToRivalTurn() {
    auto& state = game();
    state.m_fLowShotPercent = 0;
    showTargetMarkers();
    if (obj_cue) {
        if (auto* picture = obj_cue->get<Image>())
            picture->enabled = true;
        obj_cue->setActive(true);
    }
    m_bBallNowMoving = false;
    state.g_noTypesInHoleSolid = state.g_noTypesInHoleStriped = false;
    m_bShowAllController = true;
    after(kControlsReturnAfter, [this] { hooks.controls.ShowCueBalControllers(); });
    m_bBallStartMove = false;
    // In TwoPlayers the flag stays on, since checkMyShootStart refuses to strike without it and
    // the second player's shots need it as well.
    if (state.nGameMode != GameMode::TwoPlayers)
        m_bIsMyTurn = false;
    resetTimers(2);
}

Routine CueBallController::changeToMyTurn() {
    auto& state = game();
    state.m_fLowShotPercent = 0;
    m_bIsMyTurn = true;
    resetTimers(1);
    clearShotRecord(state);
    m_bShowAllController = true;
    m_bBallNowMoving = false;

    // The called-pocket gate; the rule is switched off when the table starts, so it stays open.
    const int ownCount = state.g_bNowShooterSolids ? state.g_solidInHole : state.g_stripedInHole;
    // A count over 6 means that all seven of the shooter's own balls are down. Closing the gate
    // hides the controls and makes the loop below wait; g_limitBallInHoleNotAll closes it whatever
    // the count.
    if (state.g_limitBallInHoleNotAll || (state.g_bLimitBlackHole && ownCount > 6))
        m_bShowAllController = state.g_checkHoleLimit = false;

    showTargetMarkers();
    // Asks again every 0.2 seconds until g_checkHoleLimit is set; an open gate passes without
    // waiting.
    while (!state.g_checkHoleLimit)
        co_await seconds(kPocketGateRetry);

    m_bShowAllController = true;
    // Tested after the wait, because the game can be decided while the routine is suspended.
    if (!state.gameDecided()) {
        hooks.controls.GetNearstTargetBallID();
        after(kControlsReturnAfter, [this] { hooks.controls.ShowCueBalControllers(); });
    }
}

void CueBallController::ShowCueBallFreeState() {
    if (obj_myFreeAnimation)
        obj_myFreeAnimation->setActive(true);
}

void CueBallController::SetChallengeModeShowTargetBall() {
    if (game().nGameMode == GameMode::Challenge)
        showTargetMarkers();
    else
        hooks.display.showTargetMarkers({});
}

void CueBallController::moveHandMarker(bool show) {
    if (!obj_myFreeAnimation)
        return;
    obj_myFreeAnimation->setWorldPosition(node().worldPosition());
    if (show)
        obj_myFreeAnimation->setActive(true);
}

void CueBallController::takeTurnAway() {
    auto& state = game();
    hooks.controls.cancelShotInput();
    hooks.controls.showCueBallLimits(false);
    if (state.obj_moveBallHand)
        state.obj_moveBallHand->setActive(false);
    // The opponent may be searching or stroking long after its turn's gate closed.
    if (script_gameController && script_gameController->currentPlayerIndex == 2)
        hooks.results.stopOpponent();
    // Shuts both ways to a strike: checkMyShootStart needs m_bCanShoot and a positive distance,
    // checkAIShootStart needs m_bBallStartMove. A stroke already begun could otherwise still be
    // struck in a later physics step.
    m_bCanShoot = m_bMovingCueBall = m_bBallStartMove = false;
    m_fCueMoveDistance = 0;
    state.SetAllBallUnfreeze();
    // The rotation dial checks this flag as well, so a finger still on it no longer turns the cue.
    state.hasCueInMyHand = false;
    hooks.controls.HideCueBallControllers(false);
}

} // namespace table
