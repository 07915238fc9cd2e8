/*
 * Turns the events of a shot into changes on one MatchState and decides fouls, groups, the winner
 * and the next shooter from it. The record functions write flags and counts while the balls run,
 * judgeShot then adds the fouls that can only be known at the end and picks a re-spot, and
 * passTurn hands over the turn and wipes the shot's flags. Judging must therefore come before
 * passTurn. The two spot functions stand apart: they compute a position from the balls given and
 * write nothing to the record.
 */
#include "table/shot_rules.h"

#include <cmath>

namespace table {
namespace {

// Solids are 1 to 7 and stripes 9 to 15, so a count of 7 means the whole group is down; the 8
// belongs to neither count.
constexpr int kGroupSize = 7;

// Player 1's list of balls still to pot is the solids unless player 1 plays the stripes.
bool listIsSolids(const MatchState& state, int player) {
    // Any value other than 2 reads as solids for player 1, so both players have a list even while
    // the table is open.
    const bool player1Solids = state.g_nPlayer1OwnSolid != 2;
    return player == 1 ? player1Solids : !player1Solids;
}

int groupCount(const MatchState& state, bool solids) {
    return solids ? state.g_solidInHole : state.g_stripedInHole;
}

bool inGroup(int ball, bool solids) {
    return solids ? isSolid(ball) : isStripe(ball);
}

// Exactly one of the two flags: the shooter won or lost.
void settleForShooter(MatchState& state, bool shooterWins) {
    // Comparing the two booleans covers all four cases: if player 2 shoots and loses, false ==
    // false makes player 1 the winner.
    const bool player1Wins = (state.g_nNowShootPlayerID == 1) == shooterWins;
    state.g_player1Win = player1Wins;
    state.g_player1Lose = !player1Wins;
}

// The result flags are kept from player 1's side, so player 2 has won when g_player1Lose is set.
// While the game is undecided this is false for both.
bool shooterWonAlready(const MatchState& state) {
    return state.g_nNowShootPlayerID == 1 ? state.g_player1Win : state.g_player1Lose;
}

// The 8 decides the game the moment it drops: the shooter wins only with the groups set, the own group
// cleared and no foul earlier in the shot; an 8 on an open table always loses, also after a whole group
// went down with the table still open.
void potBlackBall(MatchState& state) {
    // The group counts already include balls that fell earlier in this shot, so a seventh group
    // ball followed by the 8 can still win. A scratch before the 8 has set g_bHasFault and loses
    // here; one after it is handled in recordPot.
    const bool wins =
        state.playersHaveHitTypes && shooterGroupCleared(state) && shooterOnTheBlack(state) && !state.g_bHasFault;
    if (!wins)
        log::debug("failed: the 8 fell for player {}", state.g_nNowShootPlayerID);
    settleForShooter(state, wins);
}

// The cue ball and the 8 match neither test and leave the counts alone. The counts span the match:
// clearShotRecord does not reset them.
void countPot(MatchState& state, int ball) {
    if (isSolid(ball))
        ++state.g_solidInHole;
    else if (isStripe(ball))
        ++state.g_stripedInHole;
}

bool singlePlayer(GameMode mode) {
    return mode == GameMode::Practice || mode == GameMode::Challenge || mode == GameMode::Editor;
}

} // namespace

bool isEightBallMode(GameMode mode) {
    return mode == GameMode::AiRoom || mode == GameMode::MatchRoom || mode == GameMode::TwoPlayers ||
           mode == GameMode::Ranked;
}

bool potsByEightBallRules(GameMode mode) {
    return isEightBallMode(mode) || mode == GameMode::LuckyTarget;
}

bool shooterGroupCleared(const MatchState& state) {
    return groupCount(state, state.g_bNowShooterSolids) >= kGroupSize;
}

bool shooterOnTheBlack(const MatchState& state) {
    return groupCount(state, listIsSolids(state, state.g_nNowShootPlayerID)) >= kGroupSize;
}

// With six of the group down the seventh is still listed; once it is counted, the list is the 8
// alone.
bool inShootersList(const MatchState& state, int ball) {
    if (shooterOnTheBlack(state))
        return ball == kBlackBall;
    return inGroup(ball, listIsSolids(state, state.g_nNowShootPlayerID));
}

// Flags that outlive the shot are left out on purpose of this reset: ball in hand and the scratch
// last until recordStrike, and the groups, pot counts, runs and cushion list go on. The first
// contact number resets to -1 because 0 is the cue ball.
void clearShotRecord(MatchState& state) {
    state.g_bHasFault = state.g_noTypesInHoleStriped = state.g_noTypesInHoleSolid = false;
    state.firstCollisionBall = state.g_validInHole = false;
    state.g_bIsFirstTouchCushion = state.cushionCount = state.g_nOneShootInHoleTargetBallCount = 0;
    state.g_nFirstCollisionNum = -1;
    state.g_checkHoleLimit = true;
}

// The order matters: the break flag is read before it is lowered. The first call leaves
// m_bIsMakeSureBallColor false, later ones set it true, so a second call for the break stroke
// would let its pots assign groups.
void recordBreakState(MatchState& state) {
    state.m_bIsMakeSureBallColor = !state.m_bIsServeFreeState;
    state.m_bIsServeFreeState = false;
}

void recordStrike(MatchState& state) {
    state.g_bIsCueBallFree = state.g_bCueBallInHole = false;
    state.hasCueInMyHand = false;
    state.g_bNeedStopTimeCount = true;
}

// Only the first contact of a shot is judged; later ones return at once until clearShotRecord
// lowers the flag. The answer concerns the effect, not legality: a legal hit on an own group ball
// also returns false.
bool recordFirstContact(MatchState& state, int ball) {
    if (state.firstCollisionBall)
        return false;
    state.firstCollisionBall = true;
    state.g_nFirstCollisionNum = ball;
    if (!state.playersHaveHitTypes)
        return true; // on an open table any ball may be hit first, the 8 too
    if (shooterGroupCleared(state)) {
        if (ball == kBlackBall)
            return true;
        state.g_bHasFault = true;
        return false;
    }
    // The 8 is wrong for both groups while own balls remain: a solids shooter fouls on 8 to 15, a
    // stripes shooter on 1 to 8.
    if (state.g_bNowShooterSolids ? ball >= kBlackBall : ball <= kBlackBall)
        state.g_bHasFault = true;
    return false;
}

void recordFirstContactHint(MatchState& state, std::optional<int> ball) {
    if (!state.bCueballFirstHint)
        return;
    state.bCueballFirstHint = false;
    if (state.nGameMode == GameMode::Challenge)
        return;
    if (!ball) {
        state.bCueballFirstHint = true; // a cushion or the cloth: the next contact is judged instead
        return;
    }
    // This overwrites the flag both ways, so a proper first ball also takes ball in hand away. On
    // an open table it stays as it was.
    if (state.playersHaveHitTypes)
        state.g_bIsCueBallFree = !inShootersList(state, *ball);
}

void recordCushionContact(MatchState& state, int ball) {
    // Cushions touched before the first contact do not count, so a cue ball that only comes off a
    // rail before hitting a ball still needs a cushion or a pot afterwards.
    if (state.firstCollisionBall) {
        ++state.cushionCount;
        state.g_bIsFirstTouchCushion = 2;
    }
    if (ball == kCueBallNumber)
        return;
    const std::string tag = "Ball" + std::to_string(ball);
    // Each object ball is listed once, however often it touches. The list is kept between shots,
    // and judgeShot uses it to tell whether the break is still owed.
    if (std::ranges::find(state.list_ballTouchCushion, tag) == state.list_ballTouchCushion.end())
        state.list_ballTouchCushion.push_back(tag);
}

PotNote recordPot(MatchState& state, int ball) {
    PotNote note;
    const GameMode mode = state.nGameMode;
    if (mode == GameMode::Challenge) {
        // In the challenge every object ball is a valid pot, whatever its number. A scratch counts
        // once, and not after the stage is won.
        if (ball != kCueBallNumber)
            state.g_validInHole = true;
        else if (!state.g_bCueBallInHole && !state.g_player1Win)
            state.g_bHasFault = state.g_bCueBallInHole = true;
        return note;
    }
    if (!potsByEightBallRules(mode)) {
        if (ball == kCueBallNumber) {
            state.g_bHasFault = state.g_bCueBallInHole = true;
        } else if (mode == GameMode::Practice) {
            state.list_inholeBallIndex.push_back(ball);
            // Emptying the list at the fifteenth ball starts the count for the next rack.
            if (state.list_inholeBallIndex.size() == 15) {
                state.list_inholeBallIndex.clear();
                note.rerack = true;
            }
        }
        return note;
    }

    if (ball == kCueBallNumber)
        state.g_bIsCueBallFree = true;
    ++state.cushionCount; // a pot counts as reaching a cushion
    if (ball == kCueBallNumber) {
        state.g_bCueBallInHole = state.g_bHasFault = true;
        // A scratch in the shot that potted the winning 8 loses the game instead.
        if (isEightBallMode(mode) && shooterWonAlready(state))
            settleForShooter(state, false);
        return note;
    }

    // The rating is settled before countPot runs, because counting the seventh group ball would
    // turn the list to the 8 and deny that ball its rating.
    note.showsRating = !state.playersHaveHitTypes || inShootersList(state, ball);
    if (ball != kBlackBall) {
        // On the break neither group flag is raised, so its pots cannot assign groups however they
        // fall.
        if (state.m_bIsMakeSureBallColor)
            (isSolid(ball) ? state.g_noTypesInHoleSolid : state.g_noTypesInHoleStriped) = true;
        else
            note.highRates.push_back(0);
    }

    bool valid = false;
    if (ball == kBlackBall) {
        if (isEightBallMode(mode) || !state.playersHaveHitTypes) {
            potBlackBall(state);
            if (shooterWonAlready(state) && state.g_nConnectingTargetBallCount >= 3)
                note.highRates.push_back(2);
        }
    } else if (!state.playersHaveHitTypes) {
        valid = true;
    } else if (!shooterGroupCleared(state)) {
        // A ball of the opponent's group is counted below but is not valid, so it does not keep
        // the turn.
        valid = inGroup(ball, state.g_bNowShooterSolids);
    }
    if (valid) {
        state.g_validInHole = true;
        ++state.g_nOneShootInHoleTargetBallCount;
        ++state.g_nConnectingTargetBallCount;
        if (state.g_nOneShootInHoleTargetBallCount >= 2)
            note.highRates.push_back(1);
    }
    // Counting comes last because the tests above need the state before this pot. With six solids
    // down, potting the 3 is valid at a count of 6; counted first, the group would read as cleared
    // and the shooter would lose the turn.
    countPot(state, ball);
    return note;
}

void recordChallengeComplete(MatchState& state) {
    state.g_player1Win = true;
    state.g_player1Lose = false;
}

void recordTimeOut(MatchState& state) {
    state.g_bNeedStopTimeCount = true;
    state.g_bHasFault = true;
}

bool checkPlayerShootBallType(MatchState& state, bool fault) {
    const bool solids = state.g_noTypesInHoleSolid, stripes = state.g_noTypesInHoleStriped;
    state.g_noTypesInHoleSolid = state.g_noTypesInHoleStriped = false;
    // Equal flags mean no kind or both kinds were potted, and either way the table stays open.
    if (state.playersHaveHitTypes || fault || solids == stripes)
        return false;
    state.playersHaveHitTypes = true;
    if (state.localPlayMode) {
        state.g_bNowShooterSolids = solids;
        // If player 2 pots only stripes, false == false gives player 1 the solids, stored as 1; if
        // player 2 pots only solids, player 1 gets 2.
        const bool player1Solids = (state.g_nNowShootPlayerID == 1) == solids;
        state.g_nPlayer1OwnSolid = player1Solids ? 1 : 2;
    }
    return true;
}

Judgment judgeShot(MatchState& state) {
    Judgment judgment;
    switch (state.nGameMode) {
    case GameMode::AiRoom:
    case GameMode::MatchRoom:
    case GameMode::TwoPlayers:
    case GameMode::Ranked:
        // The cushion list outlives the shot, so once an object ball has touched a cushion, later
        // shots take this branch even if they pot nothing.
        if (state.g_validInHole || !state.list_ballTouchCushion.empty()) {
            // Groups can be assigned before the cushion check below because a raised group flag
            // comes from a pot, and recordPot has already added that pot to cushionCount.
            judgment.groupsAssigned = checkPlayerShootBallType(state, state.g_bHasFault);
            if (!state.firstCollisionBall)
                state.g_bHasFault = true; // no contact
            else if (state.cushionCount == 0)
                state.g_bHasFault = true; // nothing reached a cushion or a pocket after the contact
            if (state.g_bHasFault && state.g_bCueBallInHole)
                judgment.respot = Respot::FromCentre;
        } else {
            // No object ball has reached a cushion since the match began: an illegal break.
            state.g_bHasFault = true;
            judgment.respot = Respot::BehindHeadString;
            state.list_ballTouchCushion.clear();
        }
        judgment.allBallsStopped = true;
        break;
    case GameMode::Practice:
    case GameMode::Editor:
        if (state.g_bHasFault && state.g_bCueBallInHole)
            judgment.respot = Respot::FromCentre;
        judgment.allBallsStopped = true;
        break;
    case GameMode::Challenge:
        log::debug("4 g_bHasFault: {}, g_bCueBallInHole: {}", state.g_bHasFault, state.g_bCueBallInHole);
        if (state.g_bHasFault && state.g_bCueBallInHole) {
            judgment.respot = Respot::FromCentre;
            judgment.challengeShotUsed = true;
        } else if (!state.g_validInHole) {
            // A shot is used up by a scratch or by potting nothing; a clean pot costs none.
            judgment.challengeShotUsed = true;
        }
        break;
    default: break;
    }
    return judgment;
}

Vec3 respotCueBall(std::span<const Vec3> objectBalls, float startX, float radius) {
    // Balls touch at 2 radii between centres, so 2.1 leaves a gap of a tenth of a radius.
    const float clearance = 2.1f * radius;
    auto blocksX = [&](Vec3 ball, float x) { return std::hypot(ball.x - x, ball.y - kTableHeight) < clearance; };
    float x = startX;
    // Each step back restarts the scan at ball 0, since a ball that was clear of the old x may
    // block the new one. The loop ends when all balls clear the same x or x passes the cushion;
    // with no balls, startX is used.
    for (std::size_t i = 0; i < objectBalls.size() && x >= kHeadCushionX;)
        i = blocksX(objectBalls[i], x) ? (x -= 0.1f, 0) : i + 1;
    if (x >= kHeadCushionX)
        return {x, kTableHeight, kRespotZ};
    // Every spot along the line is blocked down to the cushion.
    return nearestClearSpot(objectBalls, {startX, kTableHeight, kRespotZ}, radius);
}

// Scans a grid of 0.02 steps between the cushion lines. The distance test comes first so that the
// balls are checked only for spots that would beat the best so far; of equally near spots the
// first found stays.
Vec3 nearestClearSpot(std::span<const Vec3> objectBalls, Vec3 wanted, float radius) {
    const float clearance = 2.1f * radius;
    std::optional<Vec3> best;
    float bestDistance = INFINITY;
    constexpr float kStep = 0.02f;
    for (float cx = kHeadCushionX; cx <= kFootCushionX; cx += kStep)
        for (float cz = kNearCushionZ; cz <= kFarCushionZ; cz += kStep) {
            const Vec3 spot{cx, kTableHeight, cz};
            const float distance = glm::distance(spot, wanted);
            if (distance >= bestDistance)
                continue;
            if (std::ranges::none_of(objectBalls, [&](Vec3 ball) { return glm::distance(ball, spot) < clearance; }))
                best = spot, bestDistance = distance;
        }
    if (!best)
        log::warning("no clear spot on the table for a ball");
    return best.value_or(wanted);
}

TurnChange passTurn(MatchState& state) {
    TurnChange change;
    const GameMode mode = state.nGameMode;
    // Taken once at the start, so a game already won or lost starts no new turn below, though the
    // record is still updated and cleared.
    const bool decided = state.gameDecided(), eightBall = isEightBallMode(mode);
    const bool player1Solids = state.g_nPlayer1OwnSolid == 1;
    auto passTo = [&](int player) {
        state.g_nNowShootPlayerID = player;
        change.shooterChanged = true;
        change.startTurn = change.banner = true;
    };
    // Player 2 is the computer except in a two-player game, where both hold the cue on this device.
    auto givePlayer2 = [&] {
        if (mode == GameMode::TwoPlayers) {
            state.hasCueInMyHand = true;
            state.m_bNowAIPlay = false;
            change.myTurn = true;
        } else {
            state.m_bNowAIPlay = true;
            change.myTurn = false;
        }
    };
    auto givePlayer1 = [&] {
        state.hasCueInMyHand = true;
        state.m_bNowAIPlay = false;
        change.myTurn = true;
    };

    if (state.g_bHasFault) {
        state.g_nConnectingTargetBallCount = state.g_nConnectingCount = 0;
        state.g_bIsCueBallFree = true;
        if (state.g_nNowShootPlayerID == 1) {
            // The next shooter is player 2, who holds whatever group player 1 does not.
            state.g_bNowShooterSolids = !player1Solids;
            if (!decided && eightBall) {
                log::debug("GameManager.Instance.g_bHasFault");
                passTo(2);
                givePlayer2();
            }
        } else {
            state.g_bNowShooterSolids = player1Solids;
            if (!decided) {
                log::debug("GameManager.Instance.g_bHasFault 2");
                if (eightBall)
                    passTo(1);
                givePlayer1();
            }
        }
        change.moveHandMarker = !decided;
    } else if (!decided) {
        if (state.g_validInHole && (eightBall || mode == GameMode::Challenge)) {
            ++state.g_nConnectingCount;
            // The run shows from the second scoring shot in a row; a foul or a miss sets it back
            // to 0.
            change.showRun = state.g_nConnectingCount >= 2;
            if (eightBall) {
                change.startTurn = true;
                state.g_nNowShootPlayerID == 2 ? givePlayer2() : givePlayer1();
            }
        } else if (eightBall) {
            state.g_nConnectingTargetBallCount = state.g_nConnectingCount = 0;
            // 3 minus the player swaps 1 and 2. passTo stores the result at once, so the test
            // below already sees the new shooter.
            passTo(3 - state.g_nNowShootPlayerID);
            if (state.g_nNowShootPlayerID == 2) {
                state.g_bNowShooterSolids = !player1Solids;
                givePlayer2();
            } else {
                state.g_bNowShooterSolids = player1Solids;
                givePlayer1();
            }
        } else if (mode == GameMode::Challenge) {
            state.g_nConnectingCount = 0;
        }
    }
    change.showHandMarker = state.g_bIsCueBallFree || mode == GameMode::Practice;
    // With one player the cue always comes back, overriding what the branches above left.
    if (singlePlayer(mode)) {
        state.hasCueInMyHand = true;
        change.myTurn = true;
        change.startTurn = !decided;
    }
    change.shooter = state.g_nNowShootPlayerID;
    // Must stay last: the branches above read the foul and valid pot flags that this clears.
    clearShotRecord(state);
    return change;
}

Verdict refereeShot(MatchState& state) {
    Verdict verdict;
    if (!state.gameDecided() && state.nGameMode != GameMode::LuckyTarget)
        verdict.respot = judgeShot(state).respot;
    // The foul is copied before passTurn clears it, while next shooter and ball in hand are read
    // afterwards because passTurn sets them.
    verdict.foul = state.g_bHasFault;
    verdict.decision = state.g_player1Win    ? Verdict::Player1Wins
                       : state.g_player1Lose ? Verdict::Player1Loses
                                             : Verdict::Undecided;
    passTurn(state);
    verdict.player1Group = state.g_nPlayer1OwnSolid;
    verdict.nextShooter = state.g_nNowShootPlayerID;
    verdict.ballInHand = state.g_bIsCueBallFree;
    return verdict;
}

} // namespace table
