// Shots played on the real table scene: the rack and its registry, the strike, the first contact put where
// the lines showed it, the end of a shot, pocketing, the return slide and the driver's table commands.
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/line.h"
#include "support/table_lab.h"
#include "support/test_game.h"
#include "table/freeze_y_position.h"
#include "table/put_balls_for_start.h"
#include "table/ui_manager.h"

#include <nlohmann/json.hpp>
#include <set>

namespace {

using engine::loadScene;
using engine::Node;
using engine::scene;
using engine::Vec2;
using engine::Vec3;
using support::TableLab;
using support::TestGame;
constexpr float r = TableLab::kRadius;

core::GameManager& state() {
    return core::game();
}

Vec2 heading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

// The rack is made by hand: each ball stands near a spot of its group, within the rack's looseness, never
// closer to another than the spots are, and no two racks stand alike.
TEST(TableRack, EveryBallStandsOnASpotOfItsGroupAndIsRegisteredByNumber) {
    TestGame game;
    std::vector<Vec3> firstRack;
    for (int rackNumber = 0; rackNumber < 2; ++rackNumber) {
        TableLab lab(game);
        const auto& rack = *lab.cue().script_spawn;
        const auto& spots = rack.m_listVec3InitBallPosition;
        ASSERT_GT(rack.rackLooseness, 0);
        // The farthest spots are four rows from the apex, some 1.32 away.
        const float within = rack.rackLooseness * (0.5f + 1.33f / 0.33f);
        ASSERT_EQ(state().list_objBalls.size(), 16u);
        EXPECT_EQ(state().list_objBalls[0]->tag, "CueBall");
        std::vector<Vec3> balls;
        for (int n = 1; n < 16; ++n) {
            const Node& ball = *state().list_objBalls[std::size_t(n)];
            balls.push_back(ball.worldPosition());
            EXPECT_EQ(ball.tag, "Ball" + std::to_string(n));
            EXPECT_EQ(rack.scripts_ballsFreezeY[std::size_t(n)].get(), ball.get<table::FreezeYPosition>());
            const auto& pool = n < 8 ? rack.m_listOneColorPos : rack.m_listTwoColorPos;
            const auto spot = std::ranges::find_if(
                spots, [&](Vec3 s) { return glm::distance(s, ball.worldPosition()) < within; });
            ASSERT_NE(spot, spots.end()) << n;
            const int index = int(spot - spots.begin());
            if (n == 8)
                EXPECT_EQ(index, 4);
            else
                EXPECT_NE(std::ranges::find(pool, index), pool.end()) << n << " on spot " << index;
        }
        for (std::size_t i = 0; i < balls.size(); ++i)
            for (std::size_t k = i + 1; k < balls.size(); ++k)
                EXPECT_GE(glm::distance(balls[i], balls[k]), 0.33f - 1e-4f) << i + 1 << " and " << k + 1;
        if (rackNumber == 0)
            firstRack = balls;
        else
            EXPECT_NE(balls, firstRack);
    }
}

// The rack is drawn from the whole of each pool: over enough racks every ball of a group stands on every
// spot of that group, the pool's last spot included.
TEST(TableRack, EveryBallOfAGroupComesToStandOnEverySpotOfIt) {
    TestGame game({.seed = 7});
    std::set<std::pair<int, int>> seen; // (ball, spot)
    TableLab(game, 2);
    for (int rack = 0; rack < 60; ++rack) {
        const engine::Ref<table::CueBallController> before = state().m_cueBallController;
        table::UIManager::Instance()->restartGame();
        game.waitUntil(
            [&] {
                const auto* now = state().m_cueBallController.get();
                return !before && now && now->script_spawn && state().list_objBalls.size() == 16;
            },
            5);
        const auto& spots = state().m_cueBallController->script_spawn->m_listVec3InitBallPosition;
        for (int n = 1; n < 16; ++n) {
            const Vec3 at = state().list_objBalls[std::size_t(n)]->worldPosition();
            // A hand-made rack stands a little loose: each ball lies well within a quarter radius of its spot.
            const auto spot = std::ranges::find_if(spots, [&](Vec3 s) { return glm::distance(s, at) < 0.04f; });
            ASSERT_NE(spot, spots.end()) << n;
            seen.insert({n, int(spot - spots.begin())});
        }
    }
    const auto& rack = *state().m_cueBallController->script_spawn;
    for (int n = 1; n < 16; ++n) {
        if (n == 8)
            continue;
        for (const int spot : n < 8 ? rack.m_listOneColorPos : rack.m_listTwoColorPos)
            EXPECT_TRUE(seen.contains({n, spot})) << "ball " << n << " never stood on spot " << spot;
    }
}

TEST(TableRack, AChallengeLayoutPlacesItsBallsAndParksTheRestInAGrid) {
    TestGame game;
    TableLab(game, 2);
    state().list_strLoadByRead = {"", "0,-3,-9.92,-0.5|3,1,-9.92,0|11,2,-9.92,-1"};
    state().myChallengeIndex = 1;
    state().nGameMode = core::GameMode::Challenge;
    loadScene(core::kTableScene);
    game.waitUntil([] { return state().m_cueBallController && state().list_objBalls.size() == 16; }, 5);
    game.wait(0.1);
    TableLab lab(game, 5);
    EXPECT_NEAR(lab.at(3).x, 1, 1e-4f);
    EXPECT_NEAR(lab.at(11).z, -1, 1e-4f);
    EXPECT_TRUE(lab.living(3));
    const Vec3 park = scene().need("obj_hideBall").worldPosition();
    for (int n : {1, 2, 4, 7, 10, 15}) {
        EXPECT_FALSE(lab.living(n)) << n;
        EXPECT_NEAR(lab.at(n).x, park.x - 0.5f * float(n % 5), 1e-4f) << n;
        EXPECT_NEAR(lab.at(n).z, park.z - 0.5f * float(n / 5), 1e-4f) << n;
    }
}

TEST(TableShots, AStraightShotStopsTheCueBallDeadAndEndsOnce) {
    TestGame game;
    TableLab lab(game);
    int judged = 0;
    lab.cue().hooks.display.allowHighRateAgain = [&] { ++judged; };
    lab.clear();
    lab.put(1, {1, -0.537f});
    lab.put(0, {-1, -0.537f});
    ASSERT_EQ(lab.aim({1, 0}), 1);
    const float contact = lab.cue().vec3_collisionPos.x;
    EXPECT_NEAR(contact, 1 - 2 * r, 1e-4f);
    lab.strike(0.5f);
    EXPECT_NEAR(glm::length(lab.body(0).velocity()), 0.5f * lab.fullStroke() * 0.032f / 0.1f, 0.3f);
    game.waitUntil([&] { return glm::length(lab.body(1).velocity()) > 0; }, 3);
    lab.clear(); // the object ball leaves, so that it can't come back
    ASSERT_TRUE(lab.finish());
    EXPECT_NEAR(lab.at(0).x, contact, 0.3f) << "no spin stops the cue ball";
    game.wait(1);
    EXPECT_EQ(judged, 1) << "one shot ends once";
}

TEST(TableShots, TheObjectBallLeavesAlongTheDrawnLine) {
    TestGame game;
    TableLab lab(game);
    for (const float power : {0.3f, 1.f})
        for (const float cut : {0.f, 30.f, -60.f, 75.f}) {
            lab.clear();
            const Vec2 object{1, -0.4f}, ghost = object - heading(15) * (2 * r);
            lab.put(1, object);
            lab.put(0, ghost - heading(15 + cut) * 1.2f);
            ASSERT_EQ(lab.aim(heading(15 + cut)), 1);
            const Vec3 drawn = lab.cue().vec3_endPosition - lab.cue().vec3_hitPosition;
            lab.strike(power);
            game.waitUntil([&] { return glm::length(lab.body(1).velocity()) > 0; }, 3);
            const Vec3 moved = lab.body(1).velocity();
            const float off = glm::degrees(std::acos(
                std::clamp(glm::dot(glm::normalize(Vec2{moved.x, moved.z}), glm::normalize(Vec2{drawn.x, drawn.z})),
                           -1.f, 1.f)));
            EXPECT_LT(off, 0.1f) << "power " << power << ", cut " << cut;
            lab.finish();
        }
}

// A cue ball frozen to an object ball meets it where it stands: the aim shows that ball with the ring on the
// cue ball, and the ball leaves along the line of centres. A first contact that the aim did not foresee
// leaves the cue ball where it is, rather than putting it on a ring far away.
TEST(TableShots, TheFirstContactNeverCarriesTheCueBallAcrossTheTable) {
    TestGame game;
    TableLab lab(game);
    const auto run = [&] {
        float farthest = 0;
        Vec3 last = lab.at(0);
        for (int frame = 0; frame < 60 * 30 && lab.cue().m_bShootSendMsg; ++frame) {
            game.frame();
            if (lab.living(0))
                farthest = std::max(farthest, glm::distance(lab.at(0), last));
            last = lab.at(0);
        }
        return farthest;
    };
    lab.clear();
    lab.put(0, {0, -0.537f});
    lab.put(1, {2 * r, -0.537f});
    EXPECT_EQ(lab.aim({1, 0}), 1) << "the aim meets the ball the cue ball touches";
    EXPECT_LT(glm::distance(lab.cue().vec3_collisionPos, lab.at(0)), 1e-3f) << "the ring stands on the cue ball";
    // The cue ball's own line is a full hit's, as from anywhere else: from the ring straight along the aim.
    const auto& after = *lab.cue().line_afterShoot;
    EXPECT_NEAR(after.start.x, lab.at(0).x, 1e-3f);
    EXPECT_NEAR(after.end.x - after.start.x, 2.3f * r + 0.2f, 1e-3f);
    EXPECT_NEAR(after.end.z, after.start.z, 1e-3f);
    lab.strike(1);
    EXPECT_LT(run(), 0.6f) << "no frame carries the cue ball farther than a full stroke rolls";
    EXPECT_GT(lab.at(1).x, 1) << "ball 1 left along the line of centres";

    // Aimed at the far cushion, while ball 1 rolls across the cue ball's way.
    lab.clear();
    lab.put(0, {-3, -0.537f});
    lab.put(1, {-1, -0.12f});
    EXPECT_EQ(lab.aim({1, 0}), 0);
    lab.body(1).setVelocity({0, 0, -2});
    lab.strike(0.3f);
    EXPECT_LT(run(), 0.6f);
    EXPECT_LT(lab.at(0).x, 2) << "the cue ball was not put on the ring at the far cushion";
}

// A cue ball that stops short of the aimed ball no longer lets the balls behind it run through it: a ball
// rolling after it meets it.
TEST(TableShots, ACueBallStoppedShortOfTheAimedBallMeetsWhatComesAfterIt) {
    TestGame game;
    TableLab lab(game);
    lab.clear();
    lab.put(0, {-3, -0.537f});
    lab.put(15, {3, -0.537f});
    lab.put(9, {-4.6f, -0.537f});
    ASSERT_EQ(lab.aim({1, 0}), 15);
    lab.strike(0.02f);
    lab.body(9).setVelocity({2.2f, 0, 0});
    std::optional<float> stopped;
    float closest = 1;
    for (int frame = 0; frame < 60 * 10 && lab.cue().m_bShootSendMsg; ++frame) {
        game.frame();
        if (glm::length(lab.body(0).velocity()) == 0 && !stopped)
            stopped = lab.at(0).x;
        const float apart = glm::distance(lab.at(0), lab.at(9));
        if (apart < 2 * r + 0.05f) {
            ASSERT_TRUE(stopped) << "the cue ball stops before ball 9 comes";
        }
        closest = std::min(closest, apart);
    }
    EXPECT_GT(closest, 2 * r - 0.01f) << "ball 9 ran through the cue ball";
    EXPECT_GT(lab.at(0).x, *stopped + 0.005f) << "ball 9 met the cue ball and pushed it on";
}

// A cue ball that lay against a ball when it was struck, put there between shots or come to rest there in the
// last one, and shot away from it: leaving that ball is no contact of this shot. It keeps its speed and spin,
// as with the ball a unit away, and the referee sees no first contact.
TEST(TableShots, ACueBallShotAwayFromABallItRestsAgainstKeepsItsSpeed) {
    TestGame game;
    TableLab lab(game);
    // The cue ball's speed three frames after the strike; ball 1 stays where it is while the cue ball could
    // only come back to it by the cue ball's own draw.
    const auto shot = [&](Vec2 spin) {
        const Vec3 ball = lab.at(1);
        lab.strike(0.5f, spin);
        float speed = 0;
        for (int frame = 0; frame < 20; ++frame) {
            game.frame();
            if (frame == 2)
                speed = glm::length(lab.body(0).velocity());
        }
        EXPECT_FALSE(state().firstCollisionBall) << "leaving the ball is no first contact";
        EXPECT_LT(glm::distance(lab.at(1), ball), 1e-4f) << "the cue ball came back to ball 1";
        lab.finish();
        return speed;
    };
    const auto touching = [&] { return glm::distance(lab.at(0), lab.at(1)) - 2 * r < 5e-4f; };
    for (const Vec2 spin : {Vec2{0, 0}, Vec2{0, -0.6f}}) {
        SCOPED_TRACE(spin.y);
        lab.clear();
        lab.put(1, {1.3f, -0.8f});
        lab.put(0, {0.3f - 2 * r, -0.8f});
        lab.aim({-1, 0});
        const float free = shot(spin);

        lab.clear();
        lab.put(1, {0.3f, -0.8f});
        lab.put(0, {0.3f - 2 * r, -0.8f});
        ASSERT_TRUE(touching());
        ASSERT_EQ(lab.aim({-1, 0}), 0) << "the aim meets the cushion";
        EXPECT_NEAR(shot(spin), free, 0.02f * free) << "put against ball 1";

        // Come to rest against ball 1 in a shot: a soft straight hit on ball 1 frozen to the top cushion, as
        // soft as it needs to be.
        for (float soft = 0.015f; soft < 0.05f; soft += 0.0025f) {
            lab.clear();
            lab.put(1, {0.3f, 2.006f});
            lab.put(0, {0.3f, 1.5f});
            ASSERT_EQ(lab.aim({0, 1}), 1);
            lab.strike(soft);
            ASSERT_TRUE(lab.finish());
            if (touching())
                break;
        }
        ASSERT_TRUE(touching()) << "the cue ball rests against ball 1";
        lab.aim({0, -1});
        EXPECT_NEAR(shot(spin), free, 0.02f * free) << "at rest against ball 1";
    }
}

// The ring stands for the contact that the aim showed: the cushion here. A ball that comes into the cue
// ball's way near the ring is met where the cue ball is, not from the ring.
TEST(TableShots, OnlyTheContactTheAimShowedPutsTheCueBallOnTheRing) {
    TestGame game;
    TableLab lab(game);
    lab.clear();
    lab.put(0, {4.6f, -0.537f});
    ASSERT_EQ(lab.aim({1, 0}), 0);
    const float ring = lab.cue().vec3_collisionPos.x;
    lab.strike(0.06f);
    game.waitUntil([&] { return lab.at(0).x > ring - 2 * r + 0.03f; }, 3);
    const Vec3 cue = lab.at(0);
    ASSERT_LT(cue.x, ring - 0.1f);
    ASSERT_GT(lab.body(0).velocity().x, 0.1f);
    // Ball 1 put just ahead of the cue ball, beside the line, as a ball rolling across its way would stand.
    lab.put(1, Vec2{cue.x, cue.z} + heading(50) * (2 * r + 0.005f));
    float farthest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const Vec3 before = lab.at(0);
        game.frame();
        farthest = std::max(farthest, lab.at(0).x - before.x);
    }
    EXPECT_TRUE(state().firstCollisionBall);
    EXPECT_LT(farthest, 0.1f) << "the cue ball was put forward onto the ring at the cushion";
    lab.finish();
}

// Between the strike and the aimed ball the cue ball passes through balls; no frame is drawn with it inside
// the aimed one: the sweep finds the contact first, and the frame shows the cue ball on the ring.
TEST(TableShots, NoDrawnFrameShowsTheCueBallInsideTheAimedBall) {
    TestGame game;
    TableLab lab(game);
    for (const float power : {0.7f, 0.85f, 1.f})
        for (const float distance : {0.8f, 1.3f, 1.9f, 2.6f, 3.4f})
            for (const float cut : {0.f, 35.f}) {
                lab.clear();
                const Vec2 object{2, -0.5f}, ghost = object - Vec2{2 * r, 0};
                lab.put(1, object);
                lab.put(0, ghost - heading(cut) * distance);
                ASSERT_EQ(lab.aim(heading(cut)), 1);
                lab.strike(power, {0.3f, -0.4f});
                float deepest = 0;
                for (int frame = 0; frame < 20; ++frame) {
                    game.frame();
                    deepest = std::max(deepest, 2 * r - glm::distance(lab.at(0), lab.at(1)));
                }
                EXPECT_LT(deepest, 0.003f) << "power " << power << ", " << distance << " away, cut " << cut;
                lab.finish();
            }
}

TEST(TableShots, SpinFollowsAndDraws) {
    TestGame game;
    TableLab lab(game);
    for (const auto& [spin, least, most] :
         std::vector<std::tuple<Vec2, float, float>>{{{0, 1}, 1, 9}, {{0, -1}, -9, -1}}) {
        lab.clear();
        lab.put(1, {1, -0.537f});
        lab.put(0, {-1, -0.537f});
        lab.aim({1, 0});
        const float contact = lab.cue().vec3_collisionPos.x;
        lab.strike(0.5f, spin);
        game.waitUntil([&] { return glm::length(lab.body(1).velocity()) > 0; }, 3);
        lab.clear();
        lab.finish();
        EXPECT_GT(lab.at(0).x - contact, least) << spin.y;
        EXPECT_LT(lab.at(0).x - contact, most) << spin.y;
    }
}

// Two random shots that once came back slowly to a rack still standing a hair apart, where the blow ran
// away: the table's energy never rises above what the stroke gave it.
TEST(TableShots, AShotIntoAStandingRackGainsNoEnergy) {
    struct Shot {
        float aim, power, spin, spinAngle;
        Vec2 cue;
        std::array<Vec2, 15> balls;
    };
    // The rack's spots, as the balls stood on them.
    const Vec2 spot[15] = {
        {2.5999999f, -0.537f},         {2.88699985f, -0.371999979f}, {2.88699985f, -0.702000022f},
        {3.17399979f, -0.206999987f},  {3.17399979f, -0.537f},       {3.17399979f, -0.866999984f},
        {3.46099997f, -0.0419999957f}, {3.46099997f, -0.372000009f}, {3.46099997f, -0.702000022f},
        {3.46099997f, -1.03200006f},   {3.74799991f, 0.123000026f},  {3.74799991f, -0.206999987f},
        {3.74799991f, -0.537f},        {3.74799991f, -0.866999984f}, {3.74799991f, -1.19700003f}};
    const auto rack = [&](std::array<int, 15> spots) {
        std::array<Vec2, 15> balls;
        for (std::size_t n = 0; n < 15; ++n)
            balls[n] = spot[spots[n]];
        return balls;
    };
    const Shot shots[] = {
        {5.01241159f,
         0.912680089f,
         0.612664938f,
         5.37277985f,
         {4.22260141f, -2.38532019f},
         rack({6, 1, 0, 8, 5, 12, 14, 4, 7, 2, 9, 11, 3, 10, 13})},
        {1.35617244f,
         0.567318797f,
         0.0518791676f,
         0.323697418f,
         {-1.438676f, -2.40037584f},
         rack({12, 5, 6, 8, 0, 1, 14, 4, 2, 11, 10, 3, 9, 7, 13})},
    };
    TestGame game;
    for (const Shot& shot : shots) {
        TableLab lab(game);
        lab.put(0, shot.cue);
        for (int n = 1; n < 16; ++n)
            lab.put(n, shot.balls[std::size_t(n - 1)]);
        lab.aim({std::cos(shot.aim), std::sin(shot.aim)});
        lab.strike(shot.power, Vec2{std::cos(shot.spinAngle), std::sin(shot.spinAngle)} * shot.spin);
        // Mass and the factor 1/2 are the same for every ball.
        const auto energy = [&] {
            float sum = 0;
            for (int n = 0; n < 16; ++n)
                if (lab.living(n)) {
                    const Vec3 v = lab.body(n).velocity(), w = lab.body(n).angularVelocity();
                    sum += glm::dot(v, v) + 0.4f * r * r * glm::dot(w, w);
                }
            return sum;
        };
        const float given = energy();
        float most = given;
        for (double seconds = 0; lab.cue().m_bShootSendMsg && seconds < 25; seconds += engine::kFrameSeconds) {
            game.frame();
            most = std::max(most, energy());
        }
        EXPECT_LE(most, given * 1.02f) << "aim " << shot.aim;
        EXPECT_FALSE(lab.cue().m_bShootSendMsg) << "the shot ends";
    }
}

// A fast shot that meets nothing before a pocket, and a table left mid-shot, give the normal clock back.
TEST(TableShots, AFastShotGivesTheClockBackWhenItEndsAndWhenTheTableIsLeft) {
    TestGame game;
    TableLab lab(game);
    lab.clear();
    lab.put(0, {-4, 1.2f});
    ASSERT_EQ(lab.aim(Vec2{-5.581523f, 2.307812f} - Vec2{-4, 1.2f}), 0);
    lab.strike(0.8f, {1, 0});
    EXPECT_EQ(engine::gameTime().scale, 2);
    EXPECT_LT(engine::gameTime().fixedStep, 0.007f);
    lab.finish();
    EXPECT_TRUE(state().g_bCueBallInHole || !lab.living(0)) << "the cue ball went down";
    EXPECT_EQ(engine::gameTime().scale, 1);
    EXPECT_EQ(engine::gameTime().fixedStep, 0.007f);

    game.wait(2);
    lab.clear();
    lab.put(0, {-4, 1.2f});
    lab.aim({1, 0.2f});
    lab.strike(1, {-1, 0});
    ASSERT_EQ(engine::gameTime().scale, 2);
    state().leaveTable();
    game.waitUntil([] { return scene().name() == core::kHallScene; }, 5);
    EXPECT_EQ(engine::gameTime().scale, 1);
    EXPECT_EQ(engine::gameTime().fixedStep, 0.007f);
}

// While the cue ball in hand is dragged by the finger, every ball in play is held where it stands, whatever
// pushes it, and a ball off the table is left alone; when the finger lifts they are let go, still on the
// cloth, and take a blow again.
TEST(TableBallInHand, DraggingTheCueBallHoldsTheBallsInPlay) {
    TestGame game;
    TableLab lab(game); // practice: the cue ball may always be moved
    lab.clear();
    lab.put(0, {-3, -0.5f});
    lab.put(1, {1, -0.5f});
    lab.put(2, {2, 0.5f});
    const auto screen = [](Vec2 at) { return scene().screenPoint({at.x, table::kTableHeight, at.y}); };
    const Vec3 standing = lab.at(1);
    game.press(screen({-3, -0.5f}));
    game.drag(screen({-3.5f, 0}));
    ASSERT_TRUE(lab.cue().m_bMovingCueBall);
    for (const int n : {0, 1, 2})
        EXPECT_TRUE(lab.body(n).held()) << n;
    EXPECT_FALSE(lab.body(3).held()) << "a ball off the table is not held";
    lab.body(1).addImpulse({0.5f, 0, 0.2f});
    game.wait(0.5);
    EXPECT_EQ(lab.at(1), standing);
    game.drag(screen({-3.6f, 0.2f}));
    EXPECT_NEAR(lab.at(0).x, -3.6f, 0.01f) << "the cue ball in hand still follows the finger";
    EXPECT_NEAR(lab.at(0).z, 0.2f, 0.01f);

    game.release();
    for (const int n : {0, 1, 2}) {
        EXPECT_FALSE(lab.body(n).held()) << n;
        EXPECT_TRUE(lab.body(n).heightLocked()) << n;
    }
    lab.body(1).addImpulse({0.1f, 0, 0});
    game.frame();
    EXPECT_GT(lab.at(1).x, standing.x);
}

TEST(TablePockets, ABlackPottedOnAnOpenTableDecidesTheGameForTheShooter) {
    for (const int shooter : {1, 2}) {
        TestGame game;
        TableLab lab(game, 3);
        lab.clear();
        state().g_nNowShootPlayerID = shooter;
        lab.put(8, {4.8f, 1.4f});
        const Vec2 towards = glm::normalize(Vec2{5.570477f, 2.308813f} - Vec2{4.8f, 1.4f});
        lab.body(8).setVelocity(Vec3{towards.x, 0, towards.y} * 3.f);
        game.waitUntil([&] { return lab.dropped(8); }, 5);
        EXPECT_EQ(state().g_player1Lose, shooter == 1);
        EXPECT_EQ(state().g_player1Win, shooter == 2);
        EXPECT_FALSE(lab.living(8));
    }
}

// The contacts of a real shot go into the match record by the referee's own rules: the first ball, each
// cushion after it, and the balls that have met a cushion in this game.
TEST(TableShots, ContactsWriteTheShotRecordByTheRefereesRules) {
    TestGame game;
    TableLab lab(game, 3);
    game.wait(1.5);
    lab.clear();
    state().list_ballTouchCushion.clear();
    lab.put(table::kCueBallNumber, {1.5f, -1});
    lab.put(5, {1.5f, 0.5f});
    struct Record {
        int first = -1, touchedCushion = 0, cushions = 0;
        bool fault = true;
        std::vector<std::string> metCushion;
    } judged;
    auto& hooks = lab.cue().hooks;
    const auto judge = hooks.display.allowHighRateAgain.call;
    hooks.display.allowHighRateAgain = [&, judge] {
        judged = {state().g_nFirstCollisionNum, state().g_bIsFirstTouchCushion, state().cushionCount,
                  state().g_bHasFault, state().list_ballTouchCushion};
        if (judge)
            judge();
    };
    ASSERT_EQ(lab.aim({0, 1}), 5);
    state().g_bIsCueBallFree = false;
    lab.strike(0.35f);
    ASSERT_TRUE(lab.finish());
    EXPECT_EQ(judged.first, 5);
    EXPECT_EQ(judged.touchedCushion, 2) << "a ball met a cushion after the first contact";
    EXPECT_GE(judged.cushions, 1);
    EXPECT_FALSE(judged.fault);
    EXPECT_THAT(judged.metCushion, testing::Contains("Ball5"));
}

TEST(TablePockets, APotCountsItsGroupAndMarksAValidPot) {
    TestGame game;
    TableLab lab(game, 3);
    lab.clear();
    state().m_bIsMakeSureBallColor = true;
    for (const int n : {3, 12}) {
        lab.put(n, {-0.4f + 0.8f * float(n == 12), 1.3f});
        const Vec2 towards = glm::normalize(Vec2{-0.0015f, 2.4978f} - Vec2{lab.at(n).x, lab.at(n).z});
        lab.body(n).setVelocity(Vec3{towards.x, 0, towards.y} * 4.f);
    }
    game.waitUntil([&] { return lab.dropped(3) && lab.dropped(12); }, 5);
    EXPECT_EQ(state().g_solidInHole, 1);
    EXPECT_EQ(state().g_stripedInHole, 1);
    EXPECT_TRUE(state().g_validInHole);
    EXPECT_TRUE(state().g_noTypesInHoleSolid);
    EXPECT_TRUE(state().g_noTypesInHoleStriped);
    EXPECT_EQ(state().cushionCount, 2) << "a pot counts as a cushion contact";
}

// Three balls potted together enter the return slide one after another, never on top of each other, and
// come to rest in its trough.
TEST(TablePockets, BallsPottedTogetherEnterTheSlideOneAfterAnother) {
    TestGame game;
    TableLab lab(game);
    lab.clear();
    const Vec2 pockets[] = {{5.570477f, 2.308813f}, {-5.581523f, 2.307812f}, {5.570477f, -3.392188f}};
    for (int i = 0; i < 3; ++i) {
        // Along the corner's diagonal, straight into its mouth.
        const Vec2 out{pockets[i].x > 0 ? 1.f : -1.f, pockets[i].y > 0 ? 1.f : -1.f};
        const Vec2 from = pockets[i] - out * 0.9f;
        lab.put(i + 1, from);
        const Vec2 towards = glm::normalize(pockets[i] - from);
        lab.body(i + 1).setVelocity(Vec3{towards.x, 0, towards.y} * 6.f);
    }
    for (int frame = 0; frame < 180 && !(lab.dropped(1) && lab.dropped(2) && lab.dropped(3)); ++frame)
        game.frame();
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(lab.dropped(n)) << n << " at " << lab.at(n).x << ", " << lab.at(n).z;
    float closest = 100;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.frame();
        for (int a = 1; a <= 3; ++a)
            for (int b = a + 1; b <= 3; ++b)
                if (lab.at(a).y < -14 && lab.at(b).y < -14)
                    closest = std::min(closest, glm::distance(lab.at(a), lab.at(b)));
    }
    EXPECT_GT(closest, 2 * r - 0.01f);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_GT(lab.at(n).x, 6.29f) << n;
        EXPECT_LT(lab.at(n).x, 6.7f) << n;
        EXPECT_LT(lab.at(n).z, 0) << n << " rolled down the trough";
    }
    EXPECT_LT(lab.at(1).z, lab.at(2).z) << "in the order they entered";
    EXPECT_LT(lab.at(2).z, lab.at(3).z);
}

// Each ball that rolls into the slide's queue meets the balls there in one short blow, however long the
// queue; the queue at rest costs the cluster solver nothing, frame after frame, and balls leaning on each
// other as they roll along it settle without one look over the table for every pair.
TEST(TablePockets, BallsQueuedInTheSlideCostTheSolverNextToNothing) {
    TestGame game;
    TableLab lab(game);
    lab.clear();
    const auto& world = engine::Engine::current().physics.world;
    const Vec2 pocket{5.570477f, 2.308813f};
    constexpr int kQueue = 12;
    std::uint64_t mostMicroSteps = 0, mostImpacts = 0;
    for (int n = 1; n <= kQueue; ++n) {
        const Vec2 from = pocket - Vec2{0.9f, 0.9f};
        lab.put(n, from);
        const Vec2 towards = glm::normalize(pocket - from);
        lab.body(n).setVelocity(Vec3{towards.x, 0, towards.y} * 6.f);
        const std::uint64_t start = world.microSteps();
        for (int frame = 0; frame < 60 * 3; ++frame) {
            const std::uint64_t impacts = world.impacts();
            game.frame();
            mostImpacts = std::max(mostImpacts, world.impacts() - impacts);
        }
        ASSERT_TRUE(lab.dropped(n)) << n;
        ASSERT_LT(lab.at(n).y, -14) << n << " is in the slide";
        mostMicroSteps = std::max(mostMicroSteps, world.microSteps() - start);
    }
    const std::uint64_t queued = world.microSteps();
    for (int frame = 0; frame < 60 * 3; ++frame)
        game.frame();
    EXPECT_EQ(world.microSteps(), queued) << "the queue at rest";
    EXPECT_LT(mostMicroSteps, 2500u) << "the dearest arrival";
    EXPECT_LT(mostImpacts, 100u) << "the most impacts in a frame";
    for (int a = 1; a <= kQueue; ++a)
        for (int b = a + 1; b <= kQueue; ++b)
            EXPECT_GT(glm::distance(lab.at(a), lab.at(b)), 2 * r - 0.01f) << a << " and " << b;
}

TEST(TableDriver, APracticeShotThroughTheCommands) {
    TestGame game;
    EXPECT_TRUE(game.run("start 2")["ok"]);
    game.wait(1.5);
    // The rack's apex ball lies nearest the cue ball.
    int apex = 0;
    double apexX = 99;
    const auto rack = game.run("table");
    for (const auto& ball : rack["balls"])
        if (ball["n"] != 0 && ball["x"].get<double>() < apexX)
            apex = ball["n"].get<int>(), apexX = ball["x"].get<double>();
    const auto aimed = game.run("aim 1 0");
    EXPECT_EQ(aimed["ball"], apex) << "the apex ball";
    const auto shot = game.run("shoot 0.8");
    ASSERT_TRUE(shot["ok"]) << shot.dump();
    EXPECT_TRUE(game.run("table")["moving"]);
    const auto settled = game.run("settle");
    ASSERT_TRUE(settled["ok"]) << settled.dump();
    const auto after = game.run("table");
    EXPECT_FALSE(after["moving"]);
    EXPECT_TRUE(after["canShoot"]);
    int moved = 0;
    for (const auto& ball : after["balls"])
        moved += ball["n"] != 0 && ball["x"].get<double>() < 2.5;
    EXPECT_GT(moved, 0) << "the rack broke";
    EXPECT_THROW(game.run("shoot 2"), drive::CommandError);
}

// Once the table has settled, the slider takes the next stroke at once, whoever's turn it is: in a game of
// two players on one device the controls come back a moment after the turn passes.
TEST(TableDriver, ASettledTableTakesTheNextStrokeAtOnce) {
    TestGame game(drive::Options{.seed = 3});
    game.run("start 3");
    std::set<int> shooters;
    for (int shot = 0; shot < 8 && !core::game().gameDecided(); ++shot) {
        game.run("settle");
        shooters.insert(core::game().g_nNowShootPlayerID);
        EXPECT_NO_THROW(game.run("shoot 0.5")) << "shot " << shot;
    }
    EXPECT_EQ(shooters.size(), 2u) << "both players shot";
}

// The cue and the ball-in-hand marker stand where the cue ball went, whether a finger dragged it or the
// driver's place put it there, so that screenshots show what a player sees.
TEST(TableDriver, TheCueAndTheHandMarkerFollowTheCueBallInHand) {
    TestGame game;
    game.run("start 2 1");
    game.run("settle");
    auto& cue = *core::game().m_cueBallController;
    const auto onTheCueBall = [&](const char* how) {
        const Vec3 ball = core::game().list_objBalls[0]->worldPosition();
        for (const auto* shown : {cue.obj_cue.get(), cue.obj_myFreeAnimation.get()}) {
            ASSERT_TRUE(shown && shown->activeInHierarchy()) << how;
            const Vec3 at = shown->worldPosition();
            EXPECT_LT(glm::distance(Vec2{at.x, at.z}, Vec2{ball.x, ball.z}), 1e-3f) << how;
        }
    };
    const auto screen = [](Vec2 at) { return scene().screenPoint({at.x, table::kTableHeight, at.y}); };
    const Vec3 spot = core::game().list_objBalls[0]->worldPosition();
    game.press(screen({spot.x, spot.z}));
    game.drag(screen({spot.x, spot.z - 0.6f}));
    game.drag(screen({spot.x + 0.3f, spot.z - 1.2f}));
    game.release();
    game.wait(0.5);
    onTheCueBall("dragged");
    game.run("place 0 -3 1");
    game.wait(0.5);
    onTheCueBall("placed");
}

} // namespace
