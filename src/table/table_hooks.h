#pragma once

// What the referee, the turn flow and the turn clock ask of the behaviours around them. Each of those fills
// its hooks when the table scene starts, capturing `Ref`s, never `this`; a hook that nobody filled does
// nothing.

#include "table/outcome.h"

#include <functional>

namespace table {

using namespace prelude;

template <class... Args> struct Hook {
    std::function<void(Args...)> call;
    void operator()(Args... args) const {
        if (call)
            call(args...);
    }
    void operator=(std::function<void(Args...)> function) { call = std::move(function); }
};

// The table's UI root and in-game display.
struct DisplayHooks {
    // Resets the spin picker and the draw setting.
    Hook<> ResumePlusSide;
    Hook<int> ShowConnectingCount;
    // A shot has ended: the high rating may show again for the next one.
    Hook<> allowHighRateAgain;
    // The banner "GameAnimations/daochu/kaiqiu" with `PlayerTurnInfo::SetShowType(player - 1, action, 0)`:
    // action 0 the break, 1 a change of turn (which also plays the change-of-player sound).
    Hook<int, int> showTurnBanner;
    // The groups banner and the swap of the remaining-ball lists (`InHoleBallUIController::showAllTargetBall`).
    Hook<> showAllTargetBall;
    // The markers over the balls the shooter may play; an empty list takes them all away.
    Hook<std::vector<int>> showTargetMarkers;
    // The countdown badges: a number from 10 down to 1 (the badge ticks when its number changes), or hidden.
    Hook<int> showLeftTimeLimit, showRightTimeLimit;
    Hook<> hideLeftTimeLimit, hideRightTimeLimit;
    // The start animation "GameAnimations/daochu/GameStart" with its sound, gone after 2 s.
    Hook<> showGameStart;
    // The challenge bar uses one of the stage's shots.
    Hook<> ChallengeShootReduce;
};

// The shot controls: aiming, the power slider, the spin picker, the cue.
struct ControlHooks {
    // The cue, lines, slider and dial come back, or go (with or without the cue itself).
    Hook<> ShowCueBalControllers;
    Hook<bool> HideCueBallControllers;
    // The cue picture and its shot effect for cue `index` of the catalogue.
    Hook<int> changeCueTextureAndSpecial;
    // The auto-aim at the start of the local player's turn.
    Hook<> GetNearstTargetBallID;
    // The turn was taken away (the clock ran out): end a drag of the aim or of the cue ball in hand, a pull
    // of the power slider and a stroke whose animation is still running, and close the spin picker.
    Hook<> cancelShotInput;
    // The ball-in-hand area marker is shown or hidden.
    Hook<bool> showCueBallLimits;
};

// The balls: the rack's registry and the ball behaviours.
struct BallHooks {
    // Ball `number` is on the table (its ball behaviour's `m_bBallLiving`). Unfilled, a ball is on the table
    // while its node is active.
    std::function<bool(int)> isLiving;
    // The cue ball was put back on the table at rest: stop it, hold its height only, mark it living and
    // cancel its pending hide.
    Hook<> cueBallRespotted;
};

// The result screens and the computer opponent.
struct ResultHooks {
    // The win panel "GameAnimations/daochu/gongxihuosheng", with the rewards it shows (or none).
    Hook<std::optional<Reward>> openWin;
    // The lose panel "GameAnimations/daochu/yihanshibai".
    Hook<> openLose;
    // "DialogLocalDoubleResult" with the winner of a game within a two-player series.
    Hook<int> openLocalDoubleResult;
    // The ranked panels with the rewards and the move of the rank; the tier-up reward panel.
    Hook<Reward, RankMove> openRankWin;
    Hook<RankMove> openRankLose;
    Hook<> openRankLevelUp;
    // The lucky-target dialog: 1 success, 2 failed; then whether the gold, the ticket and the diamonds were
    // paid by this shot.
    Hook<int, bool, bool, bool> ShowLuckyTargetPrompt;
    // The rating prompt, which may still decline.
    Hook<> ShowComment;
    // The computer opponent must stop whatever it has loaded or scheduled for its stroke.
    Hook<> stopOpponent;
};

struct TableHooks {
    DisplayHooks display;
    ControlHooks controls;
    BallHooks balls;
    ResultHooks results;
};

} // namespace table
