#pragma once

// What a decided game earns, per game mode, as arithmetic: the table's controller applies it and opens the
// result panels.

#include "core/match_state.h"
#include "core/profile.h"

namespace table {

using namespace prelude;

using core::GameMode;
using core::Rank;

// The stars a rank level holds before the next level: 2 in tier 0, 3 in tier 1, 5 above.
int starCap(int level);

// A ranked game's move, with what the rank panels show.
struct RankMove {
    Rank before, after;
    int capBefore = 0, capAfter = 0;
    bool levelChanged = false;
    bool tierRaised = false; // a higher tier was reached: its reward may be due
};
// At the top tier (`topTier`, the last rank name) the stars grow without a cap.
RankMove rankAfterWin(Rank rank, int topTier);
RankMove rankAfterLoss(Rank rank);

struct Reward {
    int gold = 0, experience = 0, tickets = 0, energy = 0;
    bool operator==(const Reward&) const = default;
};
// What a win grants: twice the entry in AI rooms, match rooms and ranked games, the stage reward in a
// challenge (richer on every fifth stage), nothing elsewhere. Experience comes from the room's table (AI
// and match rooms, by `level`) or the rank tier (ranked, by `rank`).
Reward winReward(GameMode mode, int level, int entryCost, int challengeStage, Rank rank);
// The experience a loss grants; the entry stays paid.
int lossExperience(GameMode mode, int level, Rank rank);

// Two players on one device play a series of nine games.
struct SeriesStep {
    int leftWins = 0, rightWins = 0;
    bool seriesOver = false;
    int winner = 1;
};
SeriesStep afterLocalGame(int leftWins, int rightWins, bool player1Won);

// The lucky-target shot: the tier reached by the distance of the ball from the target's centre, and what
// it pays. Each tier pays once a day, lowest first; a hit pays every tier not yet taken up to its own.
struct LuckyShot {
    int tier = 0; // 0 a miss, else 1 to 3
    int gold = 0, tickets = 0, diamonds = 0;
    int collected = 0; // tiers taken today afterwards
    bool succeeded = false;
    bool operator==(const LuckyShot&) const = default;
};
LuckyShot luckyTargetShot(float distance, float radius, int collected);

} // namespace table
