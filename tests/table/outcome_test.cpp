// What a decided game earns, per mode, and how ranked games move the stars.
#include "table/outcome.h"

#include <gmock/gmock.h>

namespace {

using core::GameMode;
using core::Rank;
using table::Reward;

// In the modes with an entry, the first number of the reward is twice that entry: 1000 gives 2000
// and 5000 gives 10000. A challenge ignores it and goes by the stage, and practice and local games
// pay nothing.
TEST(Outcome, WinRewardsPerMode) {
    struct Case {
        GameMode mode;
        int level, entry, stage;
        Rank rank;
        Reward reward;
    };
    for (const auto& [mode, level, entry, stage, rank, reward] : std::vector<Case>{
             {GameMode::AiRoom, 3, 1000, 1, {0, 0}, {2000, 200}},
             {GameMode::MatchRoom, 7, 20000000, 1, {0, 0}, {40000000, 10000}},
             {GameMode::Ranked, 2, 5000, 1, {12, 3}, {10000, 150}}, // experience by the tier of level 12
             {GameMode::Challenge, 0, 0, 10, {0, 0}, {5000, 100, 1, 1}},
             {GameMode::Challenge, 0, 0, 11, {0, 0}, {2000, 50}},
             {GameMode::Practice, 0, 0, 1, {0, 0}, {}},
             {GameMode::TwoPlayers, 0, 0, 1, {0, 0}, {}},
         })
        EXPECT_EQ(table::winReward(mode, level, entry, stage, rank), reward) << int(mode) << " stage " << stage;

    // A loss still earns experience, except in a challenge. Rooms go by their level, while the
    // ranked case gets its 120 from the rank and passes 0 as level.
    EXPECT_EQ(table::lossExperience(GameMode::AiRoom, 3, {}), 50);
    EXPECT_EQ(table::lossExperience(GameMode::MatchRoom, 0, {}), 15);
    EXPECT_EQ(table::lossExperience(GameMode::Ranked, 0, {25, 0}), 120);
    EXPECT_EQ(table::lossExperience(GameMode::Challenge, 0, {}), 0);
}

TEST(Outcome, RoomOutsideTheTablesUsesTheNearestRoom) {
    // A level beyond either end must neither fail nor pay nothing: -1 earns the same 15 as room 0
    // does above.
    EXPECT_EQ(table::winReward(GameMode::AiRoom, 9, 10, 1, {}).experience, 1000);
    EXPECT_EQ(table::lossExperience(GameMode::MatchRoom, -1, {}), 15);
}

// A win adds a star, and one beyond the cap moves up a level with one star: 4/2 with cap 2 becomes
// 5/1. A loss costs more stars higher up, one at level 3 and three at level 27. If too few are
// left, the rest comes off the cap of the level below: 15/1 loses two and becomes 14/4. Level 0
// without stars stays put.
TEST(Outcome, RankedMoves) {
    struct Case {
        bool won;
        Rank before, after;
        int capBefore, capAfter;
        bool levelChanged, tierRaised;
    };
    // Only a win needs the top tier, because there stars grow past the reported cap, as from 7 to
    // 8 with cap 5.
    constexpr int topTier = 6;
    for (const auto& c : std::vector<Case>{
             {true, {4, 2}, {5, 1}, 2, 3, true, true},
             {true, {9, 3}, {10, 1}, 3, 5, true, true},
             {true, {6, 1}, {6, 2}, 3, 3, false, false},
             {true, {7, 3}, {8, 1}, 3, 3, true, false},
             {true, {30, 7}, {30, 8}, 5, 5, false, false}, // the top tier has no cap
             {false, {10, 0}, {9, 2}, 5, 3, true, false},
             {false, {15, 1}, {14, 4}, 5, 5, true, false},
             {false, {27, 5}, {27, 2}, 5, 5, false, false},
             {false, {0, 0}, {0, 0}, 2, 2, false, false},
             {false, {3, 1}, {3, 0}, 2, 2, false, false},
         }) {
        const table::RankMove move =
            c.won ? table::rankAfterWin(c.before, topTier) : table::rankAfterLoss(c.before);
        EXPECT_EQ(move.after, c.after) << c.before.level << "/" << c.before.stars << (c.won ? " won" : " lost");
        EXPECT_EQ(move.capBefore, c.capBefore);
        EXPECT_EQ(move.capAfter, c.capAfter);
        EXPECT_EQ(move.levelChanged, c.levelChanged);
        // Set only when a win enters a new tier: 7/3 to 8/1 changes the level but not the tier,
        // and a fall into a lower tier doesn't count.
        EXPECT_EQ(move.tierRaised, c.tierRaised);
    }
}

// A hit pays its own tier and those below it, less what was collected before. At 3 r with tier 1
// collected, only the second prize is paid and the collected tier becomes 2. A poorer hit later
// never lowers it: 6 r after tier 3 leaves 3.
TEST(Outcome, LuckyTargetPaysEachTierOnceADay) {
    constexpr float r = 0.1647f;
    struct Case {
        float distance;
        int collected;
        table::LuckyShot shot;
    };
    for (const auto& [distance, collected, shot] : std::vector<Case>{
             {1 * r, 0, {3, 10000, 1, 10, 3, true}}, // all three tiers at once
             {1 * r, 3, {3, 0, 0, 0, 3, false}},     // nothing left today: the failed dialog
             {6 * r, 3, {1, 0, 0, 0, 3, false}},
             {6 * r, 0, {1, 10000, 0, 0, 1, true}},
             {3 * r, 1, {2, 0, 1, 0, 2, true}},
             {2 * r, 0, {2, 10000, 1, 0, 2, true}}, // exactly 2 r is tier 2
             {7 * r, 1, {0, 0, 0, 0, 1, false}},    // a miss
         })
        EXPECT_EQ(table::luckyTargetShot(distance, r, collected), shot) << distance / r << " r, " << collected;
}

TEST(Outcome, TwoPlayerSeriesEndsWithTheNinthGame) {
    // The wins passed in are those before this game, and the flag says whether the left player won
    // it. 4 + 3 + 1 makes eight games, so the series goes on.
    const table::SeriesStep eighth = table::afterLocalGame(4, 3, false);
    EXPECT_FALSE(eighth.seriesOver);
    EXPECT_EQ(eighth.winner, 2);
    // 5 + 3 + 1 makes nine; the left player's new win is already in the 6.
    const table::SeriesStep ninth = table::afterLocalGame(5, 3, true);
    EXPECT_TRUE(ninth.seriesOver);
    EXPECT_EQ(ninth.leftWins, 6);
}

} // namespace
