// The referee's side of the cue-ball controller: the outcome of a decided game and the judgment of a shot.
#include "core/define_data.h"
#include "core/game_manager.h"
#include "table/cue_ball_controller.h"

namespace table {
namespace {

using core::game;

// The tier's number is appended to this prefix. A non-zero value stored under the key keeps
// decideGame from opening the level-up panel for that tier.
constexpr const char* kRankRewardKey = "qv_fesko_rank_level_reward_";

// The stars of a Rank are kept in m_nMyRankExp. storeRank writes the same pair back, so the two
// functions have to change together.
Rank storedRank() {
    return {game().m_nMyRankLevel, game().m_nMyRankExp};
}

void storeRank(Rank rank) {
    game().m_nMyRankLevel = rank.level;
    game().m_nMyRankExp = rank.stars;
}

} // namespace

void CueBallController::onCreate() {
    auto& state = game();
    state.m_cueBallController = *this;
    core::events().gameDataReset.connect(*this, [this] { m_bIsCollisionBall = false; });
}

// The order matters: a decided game goes to its outcome without another judgment, and a
// lucky-target shot is paid without one. For the rest judgeShot makes the decisions, and this
// method carries them out on the display and the table.
void CueBallController::checkShotResult() {
    auto& state = game();
    if (state.gameDecided()) {
        decideGame();
        return;
    }
    if (state.nGameMode == GameMode::LuckyTarget) {
        payLuckyTarget();
        return;
    }

    const Judgment judgment = judgeShot(state);
    if (judgment.groupsAssigned)
        hooks.display.showAllTargetBall();
    if (judgment.respot != Respot::None) {
        // Set before the call because PutCueBallToNewPos reads it to choose between the centre and
        // the head position.
        bIsNewPosCenter = judgment.respot == Respot::FromCentre;
        PutCueBallToNewPos();
    }
    if (judgment.challengeShotUsed)
        hooks.display.ChallengeShootReduce();
    // Raised last, after the respot: onUpdate starts the opponent's steps on this flag, and they
    // should find the cue ball in its new place.
    if (judgment.allBallsStopped)
        m_bAllBallStoped = true;
}

void CueBallController::checkPlayerShootBallType(bool fault, bool /*wasServer*/, bool /*setSolid*/) {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function that does the work.
    if (table::checkPlayerShootBallType(game(), fault))
        hooks.display.showAllTargetBall();
}

// Collects the object balls' positions, leaving out index 0, and lets respotCueBall find a spot
// with regard to them. The ball is activated and placed before the hook and the controls run,
// since the cue is drawn at the ball's position.
void CueBallController::PutCueBallToNewPos() {
    auto& state = game();
    std::vector<Vec3> balls;
    for (std::size_t n = 1; n < state.list_objBalls.size(); ++n)
        if (const auto& ball = state.list_objBalls[n])
            balls.push_back(ball->worldPosition());
    const Vec3 spot = respotCueBall(balls, bIsNewPosCenter ? kRespotCentreX : kRespotHeadX, m_fCueRadius);
    log::debug("cueballinhole test: get new pos is ({}, {}, {})", spot.x, spot.y, spot.z);

    node().setActive(true);
    node().setWorldPosition(spot);
    hooks.balls.cueBallRespotted();
    if (obj_myFreeAnimation)
        obj_myFreeAnimation->setWorldPosition(spot);
    hooks.controls.ShowCueBalControllers();
}

void CueBallController::decideGame() {
    auto& state = game();
    // The outcome is given once. Without this latch a second call would pay the reward and change
    // the rank again.
    if (state.outcomeGiven)
        return;
    state.outcomeGiven = true;
    const GameMode mode = state.nGameMode;
    const bool won = state.g_player1Win;

    if (mode == GameMode::TwoPlayers) {
        const SeriesStep step = afterLocalGame(state.m_nLocalDoubleLeftWin, state.m_nLocalDoubleRightWin, won);
        state.m_nLocalDoubleLeftWin = step.leftWins;
        state.m_nLocalDoubleRightWin = step.rightWins;
        if (!step.seriesOver) {
            hooks.results.openLocalDoubleResult(step.winner);
            return;
        }
        // The series is over: the win panel, with nothing to grant, and a fresh face for the next series.
        state.rivalHeadIndex = core::drawOtherHead(state.myHeadIndex);
        hooks.results.openWin(Reward{});
        return;
    }

    // Reached only when the game was not between two local players, as that branch has returned by
    // now.
    hooks.controls.HideCueBallControllers(false);
    // Read before anything is changed, so that the reward and the experience follow the rank at
    // which the game was played.
    const Rank rank = storedRank();
    if (won) {
        if (mode == GameMode::AiRoom || mode == GameMode::MatchRoom || mode == GameMode::Ranked)
            state.myWinRound += 1;
        const Reward reward =
            winReward(mode, state.g_nAILevel, state.m_nEnterCostGold, state.myChallengeIndex, rank);
        state.myTicket += reward.tickets;
        state.myEnergy += reward.energy;
        state.m_nMyAccountExp += reward.experience;
        if (reward.gold != 0)
            state.myGold(reward.gold, true);
        switch (mode) {
        case GameMode::AiRoom:
        case GameMode::MatchRoom: hooks.results.openWin(reward); break;
        case GameMode::Challenge: {
            hooks.results.openWin(reward);
            // Raised after winReward has used the index, so the reward belongs to the stage just
            // won and not to the next one.
            state.myChallengeIndex += 1;
            // The rating prompt after every second challenge won since the program started.
            int& wins = core::DefineData::chanageCommentTimes();
            // wins is a reference, so the stored counter itself changes: the first win makes it 1,
            // the second makes it 2, shows the prompt and sets it back to 0.
            if (++wins % 2 == 0) {
                hooks.results.ShowComment();
                wins = 0;
            }
            state.CheckRankLevelUp();
            break;
        }
        case GameMode::Ranked: {
            if (state.g_nAILevel < 0 || state.g_nAILevel >= int(core::Catalogue::list_rankWinGetExp.size()))
                log::debug("Ai level error");
            // The highest tier is the last index of the name list: 7 names give 6. An empty list
            // gives 0 instead of -1.
            const int topTier = std::max(0, int(state.list_strMyRankName.size()) - 1);
            const RankMove move = rankAfterWin(rank, topTier);
            storeRank(move.after);
            hooks.results.openRankWin(reward, move);
            // A player who drops a tier and climbs back does not see the panel again if a non-zero
            // value is stored for that tier.
            if (move.tierRaised && prefs().getInt(kRankRewardKey + std::to_string(move.after.tier()), 0) == 0)
                hooks.results.openRankLevelUp();
            break;
        }
        default: hooks.results.openWin(std::nullopt); break;
        }
        return;
    }

    // Uses the rank from before the loss; rankAfterLoss is applied further down.
    state.m_nMyAccountExp += lossExperience(mode, state.g_nAILevel, rank);
    if (mode == GameMode::Ranked) {
        const RankMove move = rankAfterLoss(rank);
        storeRank(move.after);
        hooks.results.openRankLose(move);
    } else {
        hooks.results.openLose();
    }
}

// Pays by how far ball 3 stopped from the target's centre. A missing ball is logged and ends the
// call with no payment and no prompt.
void CueBallController::payLuckyTarget() {
    auto& state = game();
    if (state.list_objBalls.size() <= 3 || !state.list_objBalls[3]) {
        log::error("the lucky-target ball is missing");
        return;
    }
    const float distance =
        glm::distance(state.list_objBalls[3]->worldPosition(), state.list_luckyShootTargetCenter);
    // The count of rewards collected today goes in and comes back in shot.collected, which is
    // stored below so that the next shot starts from it.
    const LuckyShot shot = luckyTargetShot(distance, m_fCueRadius, state.g_nTodayLuckyShootGetReawrdCount);
    if (shot.gold != 0)
        state.myGold(shot.gold, true);
    state.myTicket += shot.tickets;
    state.myDiamond += shot.diamonds;
    state.g_nTodayLuckyShootGetReawrdCount = shot.collected;
    // The first argument is 1 for a success and 2 for a miss; the flags tell the prompt which of
    // gold, tickets and diamonds were won.
    if (shot.succeeded)
        hooks.results.ShowLuckyTargetPrompt(1, shot.gold != 0, shot.tickets != 0, shot.diamonds != 0);
    else
        hooks.results.ShowLuckyTargetPrompt(2, false, false, false);
}

} // namespace table
