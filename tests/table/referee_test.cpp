// The referee judged on staged shots: the events a shot consists of, fed straight into the match record.
#include "staged_shots.h"

#include <gmock/gmock.h>

namespace {

using core::GameMode;
using core::MatchState;
using namespace staged;
using engine::Vec3;

struct StagedShot : testing::TestWithParam<Shot> {};

// Every shot gets a fresh match record, so no case depends on the one before it.
TEST_P(StagedShot, GetsItsVerdict) {
    const Shot& shot = GetParam();
    MatchState state;
    setUp(state, shot.before);
    play(state, shot.events);
    // Checked before the referee is asked, on the flags that the events alone have left.
    EXPECT_FALSE(state.g_player1Win && state.g_player1Lose) << "a game is won or lost, never both";
    // This call also clears the shot's record, so what the test needs to know about the shot has
    // to be in the verdict it returns.
    EXPECT_EQ(table::refereeShot(state), shot.expected);
    // The next shot starts from a clean record.
    EXPECT_FALSE(state.g_bHasFault || state.g_validInHole || state.firstCollisionBall);
    EXPECT_EQ(state.cushionCount, 0);
}

// Takes all staged shots, also those without a layout, which can't be played on the real table.
INSTANTIATE_TEST_SUITE_P(Referee, StagedShot, testing::ValuesIn(shots()));

TEST(TurnFlow, RunGrowsWithEachValidPotAndEndsWithAMiss) {
    MatchState state;
    setUp(state, {.player1Group = 1});
    // Both are solids, player 1's group. The same record goes through both shots, so the run adds
    // up across turns.
    for (int ball : {1, 2}) {
        play(state, {strike(), first(ball), pot(ball)});
        const table::TurnChange change = table::passTurn(state);
        EXPECT_EQ(change.shooter, 1);
        EXPECT_FALSE(change.banner) << "keeping the turn shows no banner";
    }
    EXPECT_EQ(state.g_nConnectingCount, 2);
    EXPECT_EQ(state.g_nConnectingTargetBallCount, 2);

    // Player 1's own ball is touched first but nothing goes down, so the turn passes and the run
    // falls from 2 to 0.
    play(state, {strike(), first(3), cushion(3)});
    const table::TurnChange change = table::passTurn(state);
    EXPECT_TRUE(change.shooterChanged && change.banner);
    EXPECT_EQ(state.g_nConnectingCount, 0);
    EXPECT_TRUE(state.m_bNowAIPlay) << "the computer plays player 2 in an AI room";
    EXPECT_EQ(change.myTurn, false);
    EXPECT_FALSE(state.g_bNowShooterSolids) << "player 2 plays the stripes";
}

TEST(TurnFlow, TwoPlayersKeepBothCuesOnTheDevice) {
    MatchState state;
    // Player 1 has the stripes here, so the change of turn must give player 2 the solids.
    setUp(state, {.mode = GameMode::TwoPlayers, .player1Group = 2});
    play(state, {strike(), first(9), cushion(9)});
    const table::TurnChange change = table::passTurn(state);
    EXPECT_EQ(change.shooter, 2);
    // Unlike in the AI room, the cue stays in hand after the turn has passed to player 2.
    EXPECT_TRUE(state.hasCueInMyHand);
    EXPECT_FALSE(state.m_bNowAIPlay);
    EXPECT_EQ(change.myTurn, true);
    EXPECT_TRUE(state.g_bNowShooterSolids);
}

TEST(TurnFlow, DecidedGameBeginsNoTurn) {
    MatchState state;
    // With all seven solids down, the 8 is player 1's ball to pot, and potting it decides the
    // game.
    setUp(state, {.player1Group = 1, .solidsDown = 7});
    play(state, {strike(), first(8), pot(8)});
    const table::TurnChange change = table::passTurn(state);
    EXPECT_FALSE(change.startTurn || change.banner || change.shooterChanged);
}

TEST(TurnFlow, PracticeAlwaysShowsTheHandAndReturnsToPlayer1) {
    MatchState state;
    setUp(state, {.mode = GameMode::Practice});
    // One shot pots and the other neither pots nor reaches a cushion; the turn flow must be the
    // same after both.
    for (const auto& events : {std::vector{strike(), first(3), pot(3)}, std::vector{strike(), first(3)}}) {
        play(state, events);
        const table::TurnChange change = table::passTurn(state);
        EXPECT_TRUE(change.showHandMarker && change.startTurn);
        EXPECT_EQ(change.shooter, 1);
        EXPECT_TRUE(state.hasCueInMyHand);
    }
}

// A challenge counts shots: a valid pot keeps one, a miss or a scratch uses one, even when it also potted.
TEST(Challenge, CountsTheShotsUsed) {
    struct Case {
        std::vector<Event> events;
        bool shotUsed;
        Respot respot;
    };
    // Ball 0 is the cue ball, so the last case is a valid pot and a scratch in one shot: the
    // scratch prevails, and the cue ball comes back from the centre.
    for (const auto& [events, shotUsed, respot] : std::vector<Case>{
             {{strike(), first(3), pot(3)}, false, Respot::None},
             {{strike(), first(3), cushion(3)}, true, Respot::None},
             {{strike(), first(3), pot(3), pot(0)}, true, Respot::FromCentre},
         }) {
        MatchState state;
        setUp(state, {.mode = GameMode::Challenge});
        play(state, events);
        const table::Judgment judgment = table::judgeShot(state);
        EXPECT_EQ(judgment.challengeShotUsed, shotUsed);
        EXPECT_EQ(judgment.respot, respot);
        // There is no second player to pass to, so the shooter stays 1 even after a used shot.
        EXPECT_EQ(table::passTurn(state).shooter, 1);
    }
}

TEST(Practice, RacksAgainAfterFifteenBalls) {
    MatchState state;
    setUp(state, {.mode = GameMode::Practice});
    // Pots are recorded directly, without shots around them: fourteen leave the rack alone and the
    // fifteenth asks for a new one.
    for (int ball = 1; ball < 15; ++ball)
        EXPECT_FALSE(table::recordPot(state, ball).rerack);
    EXPECT_TRUE(table::recordPot(state, 15).rerack);
    // The list has to be emptied along with the rerack, or the next rack would start with fifteen
    // balls counted.
    EXPECT_TRUE(state.list_inholeBallIndex.empty());
}

TEST(Pots, AnOpponentsBallCountsButEarnsNoRating) {
    MatchState state;
    setUp(state, {.player1Group = 1});
    state.m_bIsMakeSureBallColor = true;
    // 12 is a stripe and player 1 has the solids: the ball goes into the stripes' count, but the
    // shot has no valid pot yet.
    EXPECT_FALSE(table::recordPot(state, 12).showsRating);
    EXPECT_EQ(state.g_stripedInHole, 1);
    EXPECT_FALSE(state.g_validInHole);
    EXPECT_TRUE(table::recordPot(state, 4).showsRating);
    // The stripe potted earlier in this shot isn't counted, so 4 is the first valid pot and 5 the
    // second.
    EXPECT_THAT(table::recordPot(state, 5).highRates, testing::ElementsAre(1)) << "the second valid pot of a shot";
}

constexpr float r = 0.1647f;

Vec3 onTable(float x, float z) {
    return {x, table::kTableHeight, z};
}

TEST(Respot, MovesLeftPastBallsAnywhereAlongTheSameX) {
    // A ball far away across the table still blocks the spot: the scan looks at x only.
    const std::vector<Vec3> balls{onTable(0.1f, 2.0f)};
    const Vec3 spot = table::respotCueBall(balls, 0, r);
    // At x = 0 the ball is only 0.1 away in x, less than two radii (0.3294), so the spot is taken.
    // At -0.3 the difference is 0.4 and the spot is clear.
    EXPECT_NEAR(spot.x, -0.3f, 1e-4);
    EXPECT_FLOAT_EQ(spot.z, table::kRespotZ);

    // A ball that has dropped into a pocket blocks nothing.
    const std::vector<Vec3> dropped{{0, -15.292f, 1.409f}};
    EXPECT_FLOAT_EQ(table::respotCueBall(dropped, table::kRespotHeadX, r).x, table::kRespotHeadX);
}

TEST(Respot, TakesTheNearestClearSpotWhenTheLineIsBlockedToTheCushion) {
    // Balls on the re-spot line every 0.3 from the head string to the cushion, and one beside the start.
    std::vector<Vec3> balls;
    // Nine balls from x = -2.9 to about -5.3. Their centres are 0.3 apart, less than a ball's
    // width, so the cue ball fits nowhere between them.
    for (float x = -2.9f; x > -5.4f; x -= 0.3f)
        balls.push_back(onTable(x, table::kRespotZ));
    // Also closes the spot straight beside the start on the side of lower z, so the search has to
    // look in other directions.
    balls.push_back(onTable(-2.9f, table::kRespotZ - 0.35f));
    const Vec3 spot = table::respotCueBall(balls, table::kRespotHeadX, r);
    // The spot found off the line must still lie between the cushions.
    EXPECT_GE(spot.x, table::kHeadCushionX);
    EXPECT_LE(spot.z, table::kFarCushionZ);
    EXPECT_GE(spot.z, table::kNearCushionZ);
    // Measured as true distance, since a spot off the line may share its x with a ball.
    for (const Vec3& ball : balls)
        EXPECT_GE(glm::distance(ball, spot), 2.1f * r) << "the spot is really free";
    // Clearing a ball takes about 0.346, so 0.5 leaves little slack: a search that settles for a
    // free spot far away fails here.
    EXPECT_LT(glm::distance(spot, onTable(table::kRespotHeadX, table::kRespotZ)), 0.5f) << "and near the start";
}

} // namespace
