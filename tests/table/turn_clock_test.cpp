// The turn clock, the breaker and the outcome of a game, run by the table's own behaviours in the real game.
#include "core/define_data.h"
#include "engine/physics/physics.h"
#include "support/test_game.h"
#include "table/cue_ball_controller.h"
#include "table/my_game_controller_script.h"

#include <nlohmann/json.hpp>

namespace {

using namespace prelude;
using core::GameMode;
using support::TestGame;
using table::CueBallController;
using table::myGameControllerScript;

// A cue ball with its controller and the turn clock, on a table with nothing else; the hooks record what
// the display, the controls and the result screens were asked to do.
struct Table : testing::Test {
    TestGame game;
    // Both pointers stay null until open() runs, and they point at components that belong to nodes
    // of the scene, so each test calls open() before it touches them.
    CueBallController* cueBall = nullptr;
    myGameControllerScript* clock = nullptr;

    // Player 1's seconds arrive on the left and player 2's on the right, so a test can tell whose
    // clock was running.
    std::vector<int> leftCountdown, rightCountdown;
    std::vector<std::pair<int, int>> banners; // player, action
    int inputsCancelled = 0, controlsShown = 0;
    // One ball in play beside the cue ball, for the hold of ball in hand.
    engine::RigidBody* ball = nullptr;
    std::vector<std::string> panels;
    // Both optionals keep the latest value and are not cleared between games, so a check on them
    // speaks of the last panel that passed one.
    std::optional<table::Reward> winReward;
    std::optional<table::RankMove> rankMove;
    std::vector<int> luckyDialogs;
    std::vector<std::vector<int>> markers;

    core::GameManager& state() { return core::game(); }

    void open(GameMode mode) {
        game.reachLobby();
        state().nGameMode = mode;
        state().localPlayMode = true;
        // The waits in the tests are built on this limit: 9.9 s stays short of the last ten
        // seconds, and 10.2 s more makes 20.1 s, just past the end.
        state().playerLimitTime = 20;
        state().resetGameData();
        // Set again after resetGameData() so that the flag is true here whatever the reset does to
        // it.
        state().localPlayMode = true;
        Node& root = scene().addRoot("table");
        root.world = true;
        Node& objectBall = root.addChild("Ball1");
        objectBall.add<engine::SphereCollider>();
        ball = &objectBall.add<engine::RigidBody>();
        objectBall.add<core::BallOnTable>();
        Node& cue = root.addChild("CueBall");
        cueBall = &cue.add<CueBallController>();
        // The cue ball takes index 0 and the object ball index 1, so the position in the list
        // matches the ball's number.
        state().list_objBalls = {Ref<Node>(&cue), Ref<Node>(&objectBall)};
        auto& hooks = cueBall->hooks;
        auto keepChanges = [](std::vector<int>& seen) {
            return [&seen](int second) {
                if (seen.empty() || seen.back() != second)
                    seen.push_back(second);
            };
        };
        // A value equal to the last one recorded is dropped, so a display refreshed many times
        // within a second adds one entry and a full countdown reads 10, 9, 8 and so on. The
        // lambdas hold references to the fixture's vectors.
        hooks.display.showLeftTimeLimit = keepChanges(leftCountdown);
        hooks.display.showRightTimeLimit = keepChanges(rightCountdown);
        hooks.display.showTurnBanner = [this](int player, int action) { banners.emplace_back(player, action); };
        hooks.controls.cancelShotInput = [this] { ++inputsCancelled; };
        hooks.display.showTargetMarkers = [this](std::vector<int> balls) { markers.push_back(balls); };
        hooks.controls.ShowCueBalControllers = [this] { ++controlsShown; };
        hooks.results.openWin = [this](std::optional<table::Reward> reward) {
            panels.push_back("win");
            winReward = reward;
        };
        hooks.results.openLose = [this] { panels.push_back("lose"); };
        hooks.results.openRankWin = [this](table::Reward reward, table::RankMove move) {
            panels.push_back("rank win");
            winReward = reward;
            rankMove = move;
        };
        hooks.results.openRankLose = [this](table::RankMove move) {
            panels.push_back("rank lose");
            rankMove = move;
        };
        hooks.results.openRankLevelUp = [this] { panels.push_back("tier reward"); };
        hooks.results.openLocalDoubleResult = [this](int winner) {
            panels.push_back("game " + std::to_string(winner));
        };
        hooks.results.ShowComment = [this] { panels.push_back("rating"); };
        hooks.results.ShowLuckyTargetPrompt = [this](int type, bool, bool, bool) { luckyDialogs.push_back(type); };
        // The clock is added after the hooks and the ball list are in place, so that whatever it
        // reports from its first frame on is recorded.
        clock = &root.addChild("obj_gameController").add<myGameControllerScript>();
        game.frame();
    }

    // Decides a game of its own for player 1 and lets the controller settle it.
    void decide(bool player1Wins) {
        state().g_player1Win = player1Wins;
        state().g_player1Lose = !player1Wins;
        // Cleared so that a second decide() on the same table is settled as a new game; several
        // tests rely on calling it twice.
        state().outcomeGiven = false;
        cueBall->checkPlayerNeedChange();
    }
};

TEST_F(Table, TimeOutIsAFoulThatEndsWhatThePlayerStarted) {
    open(GameMode::AiRoom);
    EXPECT_EQ(state().g_nNowShootPlayerID, 1) << "player 1 always breaks in an AI room";
    EXPECT_TRUE(state().hasCueInMyHand && state().g_bIsCueBallFree) << "with the cue ball in hand";
    // The player drags the cue ball in hand and has a stroke still in its animation when the time runs out.
    state().SetAllBallFreeze();
    // An assertion and not an expectation: the later check that the ball is let go would prove
    // nothing if it had never been held.
    ASSERT_TRUE(ball->held());
    cueBall->m_bCanShoot = true;
    cueBall->m_fCueMoveDistance = 5;

    game.wait(9.9);
    EXPECT_THAT(leftCountdown, testing::IsEmpty());
    EXPECT_THAT(banners, testing::ElementsAre(std::pair{1, 0})) << "the break banner";
    // The total is now 20.1 s, so the turn has passed and player 2's clock has used only about a
    // tenth of a second, too little to show a countdown.
    game.wait(10.2);
    EXPECT_THAT(leftCountdown, testing::ElementsAre(10, 9, 8, 7, 6, 5, 4, 3, 2, 1));

    EXPECT_EQ(state().g_nNowShootPlayerID, 2);
    // The clock keeps its own player index beside the one in the game state, and the two must
    // agree after a change of turn.
    EXPECT_EQ(clock->currentPlayerIndex, 2);
    EXPECT_TRUE(state().g_bIsCueBallFree) << "the opponent has ball in hand";
    // No ball had reached a cushion: judged as an illegal break, the cue ball goes behind the head string.
    EXPECT_FLOAT_EQ(cueBall->node().worldPosition().x, table::kRespotHeadX);
    EXPECT_FLOAT_EQ(cueBall->node().worldPosition().z, table::kRespotZ);
    EXPECT_TRUE(state().m_bNowAIPlay);
    EXPECT_FALSE(state().hasCueInMyHand) << "the cue is taken away";
    EXPECT_FALSE(cueBall->m_bCanShoot || cueBall->m_fCueMoveDistance > 0) << "the loaded stroke is dropped";
    // Exactly one call: the time-out cancels the input once, not again on the frames that follow.
    EXPECT_EQ(inputsCancelled, 1);
    EXPECT_FALSE(ball->held()) << "the balls are let go";
    EXPECT_EQ(banners.back(), (std::pair{2, 1}));
    EXPECT_FALSE(state().g_bNeedStopTimeCount) << "player 2's clock runs";

    // The computer's clock runs out too: player 1 takes over with ball in hand.
    game.wait(20.1);
    EXPECT_THAT(rightCountdown, testing::ElementsAre(10, 9, 8, 7, 6, 5, 4, 3, 2, 1));
    EXPECT_EQ(state().g_nNowShootPlayerID, 1);
    EXPECT_TRUE(state().g_bIsCueBallFree);
    EXPECT_TRUE(state().hasCueInMyHand);
    EXPECT_FALSE(state().m_bNowAIPlay);
    EXPECT_TRUE(cueBall->m_bIsMyTurn);
    EXPECT_EQ(banners.back(), (std::pair{1, 1}));
}

TEST_F(Table, MarkersShowTheShootersLivingBallsThenTheBlack) {
    open(GameMode::AiRoom);
    std::set<int> potted{1, 2, 3, 4, 5, 6};
    // The hook captures the set by reference, so potting ball 7 further down changes its answer
    // without installing it again.
    cueBall->hooks.balls.isLiving = [&](int ball) { return !potted.contains(ball); };
    state().playersHaveHitTypes = true;
    state().g_nPlayer1OwnSolid = 1;
    state().g_bNowShooterSolids = true;
    // The markers are read straight after this call with no frame in between, so the routine has
    // to show them before it first waits.
    cueBall->startRoutine(cueBall->changeToMyTurn());
    EXPECT_EQ(markers.back(), std::vector<int>{7});
    potted.insert(7);
    cueBall->startRoutine(cueBall->changeToMyTurn());
    // The black appears only once no ball of the shooter's group is left: with 1 to 6 potted the
    // marker is 7, and with 7 gone too it is 8.
    EXPECT_EQ(markers.back(), std::vector<int>{8});

    state().g_bNowShooterSolids = false; // player 2's stripes are all on the table
    cueBall->changeToRivalTurn();
    EXPECT_EQ(markers.back(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(Table, PracticeClockNeverRunsOut) {
    open(GameMode::Practice);
    // Longer than the 20 s limit, so a running clock would have counted down and passed the turn
    // once.
    game.wait(30);
    EXPECT_THAT(leftCountdown, testing::IsEmpty());
    EXPECT_EQ(inputsCancelled, 0);
    EXPECT_TRUE(state().hasCueInMyHand);
    EXPECT_THAT(banners, testing::IsEmpty());
}

TEST(Breaker, PerMode) {
    engine::Random random(7);
    int last = 0;
    for (GameMode mode : {GameMode::AiRoom, GameMode::Practice, GameMode::Challenge, GameMode::LuckyTarget})
        EXPECT_EQ(table::chooseBreaker(mode, last, random), 1);
    // These modes leave the record of the last breaker untouched, so the two-player draw below
    // starts from 0, with no earlier breaker.
    EXPECT_EQ(last, 0);

    const int first = table::chooseBreaker(GameMode::TwoPlayers, last, random);
    // Whoever breaks first is not fixed, so the test compares with that result: 3 - 1 gives 2 and
    // 3 - 2 gives 1.
    EXPECT_EQ(table::chooseBreaker(GameMode::TwoPlayers, last, random), 3 - first) << "turn about";
    EXPECT_EQ(table::chooseBreaker(GameMode::TwoPlayers, last, random), first);

    std::set<int> drawn;
    // The set folds repeats together, so the check demands that both players turn up in 40 draws
    // and that no other number does.
    for (int i = 0; i < 40; ++i)
        drawn.insert(table::chooseBreaker(GameMode::Ranked, last, random));
    EXPECT_THAT(drawn, testing::ElementsAre(1, 2));
}

// The breaker holds the cue: in a match room the computer that breaks shows its own cue, not the player's
// bought one with its glow.
TEST(Breaker, TheComputerBreaksWithItsOwnCue) {
    constexpr int kBoughtCue = 25; // "5-5", whose cue glows
    int tables = 0, computerBroke = 0;
    // Each seed builds a fresh game, which lets the breaker differ from table to table.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        TestGame game({.seed = seed});
        game.reachLobby();
        core::game().m_bGetCueIndexHas(kBoughtCue, 2);
        core::game().m_nUseCueIndex = kBoughtCue;
        game.run("start 1");
        game.wait(0.5);
        ++tables;
        auto& state = core::game();
        const CueBallController& cueBall = *state.m_cueBallController;
        const Node& cue = *cueBall.obj_cue;
        const int shown = state.g_nNowShootPlayerID == 2 ? state.aiCueIndex : kBoughtCue;
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", breaker " << state.g_nNowShootPlayerID);
        // If the computer held the same cue, the picture could not show whose cue is on the table.
        ASSERT_NE(state.aiCueIndex, kBoughtCue);
        EXPECT_EQ(cue.get<Image>()->picture()->path, cueBall.list_allCueTextures[std::size_t(shown)]->path);
        const bool glows = state.listCueAttribute[std::size_t(shown)].nHaveSpecial != 0;
        // The glow is a child node of the cue. The expectation comes from the shown cue's own
        // attribute, so a computer's cue that glows is accepted as well.
        EXPECT_EQ(cue.childCount() > 0, glows);
        if (state.g_nNowShootPlayerID == 2)
            ++computerBroke;
    }
    // Together these two bounds require both kinds of breaker among the eight tables; otherwise
    // one branch would have passed without being tried.
    EXPECT_GT(computerBroke, 0);
    EXPECT_LT(computerBroke, tables);
}

TEST_F(Table, AiRoomWinPaysTwiceTheEntryAndALossPaysNoGold) {
    open(GameMode::AiRoom);
    state().g_nAILevel = 3;
    state().m_nEnterCostGold = 1000;
    game.setGold(5000);
    const int rounds = state().myWinRound;
    decide(true);
    // 5000 held plus twice the entry of 1000 makes 7000. The fixture opens the table directly, so
    // no entry was taken from the 5000 beforehand.
    EXPECT_EQ(game.gold(), "7000");
    EXPECT_EQ(state().myWinRound, rounds + 1);
    EXPECT_EQ(winReward, (table::Reward{2000, 200}));

    decide(false);
    EXPECT_EQ(game.gold(), "7000");
    EXPECT_THAT(panels, testing::ElementsAre("win", "lose"));
    EXPECT_EQ(controlsShown, 0) << "a decided game gives no controls back";
}

TEST_F(Table, RankedWinIntoANewTierOffersItsRewardOnce) {
    open(GameMode::Ranked);
    state().m_nMyRankLevel = 4;
    state().m_nMyRankExp = 2;
    decide(true);
    // The win at level 4 with 2 points moves up to level 5 and leaves 1 point there.
    EXPECT_EQ(state().m_nMyRankLevel, 5);
    EXPECT_EQ(state().m_nMyRankExp, 1);
    EXPECT_THAT(panels, testing::ElementsAre("rank win", "tier reward"));

    // The same win is then repeated with the reward marked as taken. The panels accumulate over
    // the test, so only one "rank win" is added to the first two entries.
    prefs().setInt("qv_fesko_rank_level_reward_1", 1); // taken
    state().m_nMyRankLevel = 4;
    state().m_nMyRankExp = 2;
    decide(true);
    EXPECT_THAT(panels, testing::ElementsAre("rank win", "tier reward", "rank win"));

    state().m_nMyRankLevel = 10;
    state().m_nMyRankExp = 0;
    decide(false);
    // A loss with no points left drops a level: level 10 with 0 becomes level 9 with 2.
    EXPECT_EQ(state().m_nMyRankLevel, 9);
    EXPECT_EQ(state().m_nMyRankExp, 2);
    EXPECT_EQ(rankMove->capBefore, 5);
}

TEST_F(Table, ChallengeWinsAdvanceTheStageAndAskForARatingEverySecondTime) {
    open(GameMode::Challenge);
    state().myChallengeIndex = 10;
    const int tickets = state().myTicket, energy = state().myEnergy;
    decide(true);
    EXPECT_EQ(state().myChallengeIndex, 11);
    EXPECT_EQ(state().myTicket, tickets + 1);
    EXPECT_EQ(state().myEnergy, energy + 1);
    EXPECT_EQ(core::DefineData::chanageCommentTimes(), 1) << "the wins since the last rating prompt";
    decide(true);
    // This is the reward of the second win, played at stage 11, since the first win had already
    // moved the stage on from 10.
    EXPECT_EQ(winReward, (table::Reward{2000, 50}));
    EXPECT_THAT(panels, testing::ElementsAre("win", "win", "rating"));
    EXPECT_EQ(core::DefineData::chanageCommentTimes(), 0);
}

TEST_F(Table, TwoPlayerSeriesShowsEachGameThenTheWinPanelWithNothingGranted) {
    open(GameMode::TwoPlayers);
    // From 4 to 3, the first win shows the result of a single game and the second closes the
    // series.
    state().m_nLocalDoubleLeftWin = 4;
    state().m_nLocalDoubleRightWin = 3;
    decide(true);
    // Read between the two wins, so the comparison below covers the win that ends the series.
    const std::string gold = game.gold();
    decide(true);
    EXPECT_THAT(panels, testing::ElementsAre("game 1", "win"));
    // An empty optional would not equal Reward{}, so the panel must have been handed a reward, one
    // with nothing in it.
    EXPECT_EQ(winReward, table::Reward{});
    EXPECT_EQ(game.gold(), gold);
    EXPECT_NE(state().rivalHeadIndex, state().myHeadIndex.get());
}

TEST_F(Table, LuckyTargetWithEveryTierTakenOpensTheFailedDialog) {
    open(GameMode::LuckyTarget);
    Node& ball = scene().need("table").addChild("Ball3");
    ball.setWorldPosition(state().list_luckyShootTargetCenter);
    // The list from open() is replaced by one indexed by ball number, with only slot 3 filled. The
    // cue ball's slot 0 is null too, so the check has to cope with empty entries.
    state().list_objBalls.assign(16, nullptr);
    state().list_objBalls[3] = ball;

    state().g_nTodayLuckyShootGetReawrdCount = 0;
    const int diamonds = state().myDiamond;
    cueBall->checkPlayerNeedChange();
    // A ball on the exact centre pays 10 diamonds and takes the day's count from 0 to 3 in a
    // single check.
    EXPECT_EQ(state().myDiamond, diamonds + 10);
    EXPECT_EQ(state().g_nTodayLuckyShootGetReawrdCount, 3);
    // The ball has not moved, but the count already stands at 3, so the same position pays nothing
    // and dialog type 2 opens in place of type 1.
    cueBall->checkPlayerNeedChange();
    EXPECT_EQ(state().myDiamond, diamonds + 10);
    EXPECT_THAT(luckyDialogs, testing::ElementsAre(1, 2));
}

} // namespace
