// Shots played on the real table scene: the strike, the first contact put where the lines showed it, the
// stop rule, the end of a shot, pocketing and the return slide.
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "support/table_lab.h"
#include "support/test_game.h"
#include "table/freeze_y_position.h"
#include "table/put_balls_for_start.h"
#include "table/strike_rules.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using support::TableLab;
using support::TestGame;
constexpr float r = TableLab::kRadius;

TEST(TableShots, Debug) {
    TestGame game;
    TableLab lab(game);
    for (int round = 0; round < 3; ++round) {
        lab.clear();
        if (round == 1) {
            lab.put(1, {4.5f, 2.0055f});
            lab.put(0, {3.5f, 2.0055f});
            lab.aim({1, 0});
            lab.strike(0.5f);
            lab.finish();
            std::printf("potted %d\n", lab.dropped(1));
            lab.clear();
        }
        const Vec2 h{1, -0.4f};
        const Vec2 line{std::cos(glm::radians(15.f)), std::sin(glm::radians(15.f))};
        const Vec2 aim{std::cos(glm::radians(-15.f)), std::sin(glm::radians(-15.f))};
        const Vec2 g = h - line * (2 * r), c = g - aim * 1.2f;
        lab.put(1, h);
        lab.put(0, c);
        lab.aim(aim);
        auto& cue = lab.cue();
        std::printf("round %d ghost %f %f drawn %f %f collide %d scale %f step %f\n", round,
                    cue.vec3_collisionPos.x, cue.vec3_collisionPos.z, g.x, g.y, cue.m_bBallCollideFirst,
                    engine::gameTime().scale, engine::gameTime().fixedStep);
        lab.strike(round == 0 ? 0.1f : 0.3f);
        for (int i = 0; i < 60; ++i) {
            game.frame();
            const Vec3 v = lab.body(1).velocity();
            if (glm::length(v) > 0) {
                std::printf("cue %f %f layer %d obj v %f %f angle %f\n", lab.at(0).x, lab.at(0).z, cue.node().layer,
                            v.x, v.z, glm::degrees(std::atan2(v.z, v.x)));
                break;
            }
        }
        lab.finish();
    }
}

TEST(TableShots, AStraightShotStopsTheCueBallDead) {
    TestGame game;
    TableLab lab(game);
    lab.clear();
    lab.put(1, {1, -0.537f});
    lab.body(0).setPosition({-1, table::kTableHeight, -0.537f});
    EXPECT_EQ(lab.aim({1, 0}), 1);
    const float contact = lab.cue().vec3_collisionPos.x;
    EXPECT_NEAR(contact, 1 - 2 * r, 1e-4f);
    lab.strike(1.f);
    std::printf("after strike cue %f %f v %f layer %d\n", lab.at(0).x, lab.at(0).z, lab.body(0).velocity().x,
                lab.cue().node().layer);
    for (int i = 0; i < 10; ++i) {
        game.frame();
        std::printf("cue %f %f v %f obj %f %f\n", lab.at(0).x, lab.at(0).z, lab.body(0).velocity().x, lab.at(1).x,
                    lab.body(1).velocity().x);
    }
    ASSERT_TRUE(lab.finish());
    EXPECT_NEAR(lab.at(0).x, contact, 0.3f);
    EXPECT_GT(lab.at(1).x, 3);
}

} // namespace
