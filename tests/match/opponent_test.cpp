// The computer opponent: its arithmetic of aim angles and skill, its casts at the table, and whole turns.
#include "core/game_manager.h"
#include "match/ai_player.h"
#include "support/test_game.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"
#include "table/my_game_controller_script.h"

#include <nlohmann/json.hpp>
#include <set>

namespace {

using namespace prelude;
using core::game;
using support::TestGame;
using testing::Each;
using testing::Ge;
using testing::Le;

constexpr float kRadius = 0.1647f;

table::CueBallController& cue() {
    return *game().m_cueBallController;
}

match::AIPlayer& opponent() {
    return scene().need("obj_AIPlayer").need<match::AIPlayer>();
}

void put(TestGame& driver, int ball, float x, float z) {
    game().list_objBalls[std::size_t(ball)]->need<table::FreezeYPosition>().m_bBallLiving = true;
    driver.run(fmt::format("place {} {} {}", ball, x, z));
}

// Every object ball off the table but the ones a test places.
void clearTable(TestGame& driver) {
    for (int n = 1; n < 16; ++n) {
        auto& ball = *game().list_objBalls[std::size_t(n)];
        ball.need<engine::RigidBody>().setPosition({30.f + float(n), table::kTableHeight, 30});
        ball.need<table::FreezeYPosition>().m_bBallLiving = false;
    }
    driver.frame();
}

TEST(Opponent, AimAnglesPointWhereTheyShould) {
    const struct {
        Vec3 towards;
        float angle;
    } cases[] = {{{1, 0, 0}, 180},
                 {{0, 0, 1}, 270},
                 {{-1, 0, 0}, 360},
                 {{0.6f, 0, -0.8f}, -233.13f},
                 {{-0.6f, 0, -0.8f}, 53.13f}};
    for (const auto& [towards, angle] : cases) {
        EXPECT_NEAR(match::aimAngleTowards(towards), angle, 0.01f);
        const Vec3 back = match::aimDirection(angle);
        EXPECT_NEAR(back.x, towards.x, 1e-4f);
        EXPECT_NEAR(back.z, towards.z, 1e-4f);
    }
}

TEST(Opponent, SkillTablesByLevelAndDraw) {
    EXPECT_EQ(match::searchSkillOf(0, -1).fOneFrameQuta, 1);
    EXPECT_EQ(match::searchSkillOf(0, -1).qutationMax, 13);
    EXPECT_EQ(match::searchSkillOf(7, 4).fOneFrameQuta, 0.1f); // index 11 is read as 10
    EXPECT_EQ(match::searchSkillOf(5, 0).fOneFrameQuta, 0.5f);

    TestGame driver;
    auto& state = game();
    for (int level = 0; level <= 7; ++level)
        for (int i = 0; i < 20; ++i) {
            match::setUpOpponentSkill(state, level);
            ASSERT_GE(state.aiCueIndex, 0);
            ASSERT_LT(state.aiCueIndex, int(state.listCueAttribute.size()));
            const float most = float(30 + 30 + state.listCueAttribute[std::size_t(state.aiCueIndex)].nStrength);
            EXPECT_LE(state.aiMaxCueForce, most * 0.42f + 1e-3f);
        }
}

TEST(Opponent, SegmentsCrossOnlyWhenTheyReallyDo) {
    using table::CueBallController;
    const Vec3 c{-0.3686273f, 0, 2.010998f}, d{0.3715315f, 0, 2.005557f};
    EXPECT_TRUE(CueBallController::IsIntersect({0, 0, 0}, {0, 0, 4}, c, d));
    EXPECT_FALSE(CueBallController::IsIntersect({2, 0, 0}, {2, 0, 4}, c, d));
    EXPECT_FALSE(CueBallController::IsIntersect({0, 0, 0}, {0, 0, 1.5f}, c, d));
    // An end exactly on the other line counts with its negative side.
    EXPECT_FALSE(CueBallController::IsIntersect({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}));
}

// A ball straight in front of a corner pocket: the pot test finds it, a ball in the path spoils it.
TEST(Opponent, ThePotTestSeesAClearPathIntoAPocketAndNothingElse) {
    TestGame driver;
    driver.run("start 0 3");
    clearTable(driver);
    auto& controller = cue();
    controller.m_bIsMyTurn = false;
    put(driver, 0, 2.5f, 0);
    put(driver, 1, 4, 1);
    const Vec3 ball = game().list_objBalls[1]->worldPosition(), from = controller.node().worldPosition();
    const Vec3 toPocket = glm::normalize(Vec3{5.45f - ball.x, 0, 2.19f - ball.z});
    const Vec3 ghost = ball - toPocket * (2 * kRadius);
    const Vec3 aim = glm::normalize(ghost - from);

    controller.InitHitPosition();
    game().m_bCanShootBallInHole = false;
    controller.targetLineRemakeByAI(aim, true);
    controller.CheckBallCanInHole(aim, match::aimAngleTowards(aim));
    EXPECT_TRUE(game().m_bCanShootBallInHole);
    EXPECT_LT(controller.fBilliardToHoleLength, 3.f);

    // A ball resting against the object ball on its way to the pocket blocks it as well.
    const Vec3 against = ball + toPocket * (2 * kRadius - 0.001f);
    put(driver, 2, against.x, against.z);
    controller.InitHitPosition();
    game().m_bCanShootBallInHole = false;
    controller.targetLineRemakeByAI(aim, true);
    controller.CheckBallCanInHole(aim, match::aimAngleTowards(aim));
    EXPECT_FALSE(game().m_bCanShootBallInHole);

    put(driver, 2, 4.7f, 1.5f);
    controller.InitHitPosition();
    game().m_bCanShootBallInHole = false;
    controller.targetLineRemakeByAI(aim, true);
    controller.CheckBallCanInHole(aim, match::aimAngleTowards(aim));
    EXPECT_FALSE(game().m_bCanShootBallInHole);
}

// Ball in hand behind a ball near a cushion corner: whatever spot is chosen lies on the cloth, clear of
// every ball.
TEST(Opponent, TheBallInHandSpotIsOnTheClothAndClearOfTheBalls) {
    TestGame driver;
    driver.run("start 0 3");
    clearTable(driver);
    auto& controller = cue();
    put(driver, 0, -2, 0);
    for (int i = 0; i < 30; ++i) {
        put(driver, 1, 4.9f, -2.7f);
        put(driver, 2, -4.95f, 1.7f);
        put(driver, 3, 0.2f, 1.75f);
        const int ball = controller.CheckSuitCueBallPosition();
        const Vec3 at = controller.node().worldPosition();
        EXPECT_GE(at.x, table::kHeadCushionX);
        EXPECT_LE(at.x, table::kFootCushionX);
        EXPECT_GE(at.z, table::kNearCushionZ);
        EXPECT_LE(at.z, table::kFarCushionZ);
        for (int n = 1; n <= 3; ++n)
            EXPECT_GE(glm::distance(at, game().list_objBalls[std::size_t(n)]->worldPosition()), 2.05f * kRadius);
        EXPECT_THAT(ball, testing::AnyOf(-1, 1, 2, 3));
        put(driver, 0, -2, 0);
    }
}

// A kick over the +z cushion is found when the straight line is blocked, and its yaw points at the image.
TEST(Opponent, AKickOverOneCushionReachesABlockedBall) {
    TestGame driver;
    driver.run("start 0 3");
    clearTable(driver);
    put(driver, 0, -2, 0);
    put(driver, 9, 2, 1);
    put(driver, 1, 0, 0.5f); // straight in the way
    const float yaw = cue().CheckKuReboundForKickTargetBall({9});
    ASSERT_GT(yaw, -600);
    const Vec3 image{2, 0, 4.012f - 1};
    EXPECT_NEAR(yaw, match::aimAngleTowards(image - Vec3{-2, 0, 0}), 0.5f);
    EXPECT_GT(cue().m_fCueDistanceToBall, glm::length(image - Vec3{-2, 0, 0}) - 0.6f);
}

// Whole turns: the opponent strikes on its own, and a clock that takes its turn away leaves nothing of
// it behind.
// The strong break of the top levels, game after game on the real table: from its own spot along its own
// line at its own power, into a rack made by hand, so that each break plays out in its own way, and the
// cue ball seldom drops.
TEST(Opponent, TheStrongBreakSeldomFoulsAndPlaysOutItsOwnWayEachGame) {
    int breaks = 0, fouls = 0;
    std::set<std::pair<int, int>> cueBallEnds; // in hundredths
    for (std::uint64_t seed = 1; breaks < 10; ++seed) {
        TestGame driver(drive::Options{.seed = seed});
        driver.run("start 1 7");
        if (game().g_nNowShootPlayerID != 2)
            continue;
        ++breaks;
        driver.waitUntil([&] { return cue().m_bShootSendMsg; }, 20);
        EXPECT_NEAR(cue().vec3_initStartShootPos.x, -2.685f, 1e-4f);
        EXPECT_NEAR(cue().vec3_initStartShootPos.z, -2.940745f, 1e-4f);
        EXPECT_NEAR(cue().vec3_shotDirection.x, 0.941262f, 1e-4f);
        EXPECT_NEAR(cue().vec3_shotDirection.z, 0.337677f, 1e-4f);
        EXPECT_EQ(opponent().nGetShootPower, 205);
        driver.waitUntil([&] { return !cue().m_bShootSendMsg; }, 60);
        if (game().g_nNowShootPlayerID == 1 && game().g_bIsCueBallFree)
            ++fouls;
        const Vec3 end = game().list_objBalls[0]->worldPosition();
        cueBallEnds.emplace(int(std::lround(end.x * 100)), int(std::lround(end.z * 100)));
    }
    EXPECT_LE(fouls, 2) << "of 10 breaks";
    EXPECT_GE(cueBallEnds.size(), 6u) << "places where the cue ball ended";
}

TEST(Opponent, PlaysItsTurnsAndStopsWhenTheClockTakesThem) {
    TestGame driver;
    driver.run("start 0 5");
    auto& state = game();
    driver.run("settle");
    driver.run("aim 1 0");
    driver.run("shoot 1");
    // Whoever keeps the table, the opponent gets a turn within a few shots and strikes in it.
    bool struck = false;
    for (int shot = 0; shot < 6 && !struck && !state.gameDecided(); ++shot) {
        driver.waitUntil([&] { return !cue().m_bShootSendMsg; }, 60);
        if (state.g_nNowShootPlayerID == 2) {
            driver.waitUntil([&] { return cue().m_bShootSendMsg || state.g_nNowShootPlayerID != 2; }, 90);
            struck = cue().m_bShootSendMsg;
        } else if (state.hasCueInMyHand) {
            driver.run("settle");
            driver.run("shoot 0.2");
        } else {
            driver.frame();
        }
    }
    ASSERT_TRUE(struck);

    // The clock takes a searching opponent's turn: its search stops and a pot it found is forgotten.
    driver.waitUntil(
        [&] { return state.gameDecided() || (!cue().m_bShootSendMsg && state.g_nNowShootPlayerID == 2); }, 120);
    ASSERT_FALSE(state.gameDecided());
    driver.wait(0.5);
    ASSERT_TRUE(opponent().cor_aiAimAction.running() || opponent().cor_fakeAimAction.running());
    state.m_bCanShootBallInHole = true;
    cue().takeTurnAway();
    EXPECT_FALSE(state.m_bCanShootBallInHole);
    EXPECT_FALSE(opponent().cor_aiAimAction.running());
    EXPECT_FALSE(opponent().cor_fakeAimAction.running());
    const Vec3 aim = cue().lastShotDirection;
    driver.wait(2);
    EXPECT_EQ(cue().lastShotDirection, aim);
    EXPECT_FALSE(cue().m_bBallStartMove);
}

} // namespace
