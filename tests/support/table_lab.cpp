/*
 * Plays a real match scene from a test by setting the same game state that the controls set and
 * then running frames through the driver. Balls, cue and state are looked up anew in each call,
 * while the ball materials are kept from the opening. A shot is laid out with clear and put,
 * turned with aim, loaded by strike and judged by the end of finish. Since aim and strike run
 * frames, the balls have to be in place before them.
 */
#include "support/table_lab.h"

#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "table/freeze_y_position.h"
#include "table/power_slider.h"
#include "table/put_balls_for_start.h"
#include "table/ui_manager.h"
#include <nlohmann/json.hpp>

namespace support {

using core::game;

TableLab::TableLab(drive::Driver& d, int mode) : driver(d) {
    driver.run("start " + std::to_string(mode));
    // The controller is tested before its cue, and the cue before its active flag, so polling is
    // fine while the scene is still being built.
    driver.waitUntil(
        [] {
            const auto& controller = game().m_cueBallController;
            return controller && game().hasCueInMyHand && controller->obj_cue && controller->obj_cue->activeSelf();
        },
        10);
    // Read before any shot can change a material; the index is the ball number, which put relies
    // on.
    for (int n = 0; n < 16; ++n)
        materials_.push_back(body(n).collider().material());
}

table::CueBallController& TableLab::cue() const {
    return *game().m_cueBallController;
}

engine::RigidBody& TableLab::body(int n) const {
    return game().list_objBalls.at(std::size_t(n))->need<engine::RigidBody>();
}

Vec3 TableLab::at(int n) const {
    return game().list_objBalls.at(std::size_t(n))->worldPosition();
}

bool TableLab::living(int n) const {
    const auto& ball = game().list_objBalls.at(std::size_t(n));
    // Both are needed: clear only drops the living flag and leaves the node active.
    return ball->need<table::FreezeYPosition>().m_bBallLiving && ball->activeInHierarchy();
}

bool TableLab::dropped(int n) const {
    return game().list_objBalls.at(std::size_t(n))->need<table::FreezeYPosition>().m_bDropHole;
}

void TableLab::clear() {
    // Starts at 1, so the cue ball stays where it is.
    for (int n = 1; n < 16; ++n) {
        auto& ball = game().list_objBalls.at(std::size_t(n))->need<table::FreezeYPosition>();
        ball.m_bBallLiving = false;
        // One unit apart, ball 1 at x = 31 and ball 15 at x = 45, so parked balls don't touch each
        // other.
        body(n).setPosition({30 + float(n), table::kTableHeight, 30});
        body(n).sleep();
    }
}

void TableLab::put(int n, Vec2 where) {
    Node& ball = *game().list_objBalls.at(std::size_t(n));
    ball.setActive(true);
    // A ball that dropped earlier is taken out of the return slide, whatever its slide still had to do.
    ball.need<table::FreezeYPosition>().bringBack();
    ball.alpha = 1;
    auto& rigid = body(n);
    rigid.collider().setMaterial(materials_.at(std::size_t(n)));
    // The y of the 2D point is the table's z; the height is fixed.
    rigid.setPosition({where.x, table::kTableHeight, where.y});
    rigid.setVelocity(Vec3{0});
    rigid.setAngularVelocity(Vec3{0});
    rigid.sleep();
}

int TableLab::aim(Vec2 direction) {
    auto& controller = cue();
    // The direction must not be zero, as normalizing divides by its length.
    controller.vec3_shotDirection = glm::normalize(Vec3{direction.x, 0, direction.y});
    // The balls may have been moved: the lines are drawn afresh.
    controller.lastShotDirection = Vec3{0};
    // The ball met is only known for the new direction once a frame has run.
    driver.frame();
    return controller.m_nPlayerAimBallID;
}

float TableLab::fullStroke() const {
    const auto& root = table::UIManager::Instance();
    return root && root->slider() ? root->slider()->maxCueFouce : 0;
}

void TableLab::strike(float power, Vec2 spin) {
    auto& state = game();
    auto& controller = cue();
    const float strength = glm::length(spin);
    // Spin is split into direction and strength: (0.3, 0.4) gives (0.6, 0.8) and 0.5. Without spin
    // the division would be by zero.
    state.m_vec3SidePlus = strength > 0 ? Vec3{spin.x / strength, spin.y / strength, 0} : Vec3{0};
    state.m_fSidePlusPercent = std::min(strength, 1.f);
    state.m_fLowShotPercent = spin.y;
    state.m_fPowerPercent = power;
    // What the power slider's stroke does besides loading the strength.
    state.g_bNeedMinusSpeed = true;
    state.g_bCueBallInHole = false;
    state.hasCueInMyHand = false;
    controller.m_fCueMoveDistance = fullStroke() * power;
    controller.m_bCanShoot = true;
    try {
        // The controller clears the flag when it strikes. If it doesn't in time, the error carries
        // the state that may have held it back.
        driver.waitUntil([&] { return !controller.m_bCanShoot; }, 2);
    } catch (const drive::CommandError&) {
        throw drive::CommandError(fmt::format("no strike: my turn {}, clock stopped {}, loaded {}, decided {}",
                                              controller.m_bIsMyTurn, state.g_bNeedStopTimeCount,
                                              controller.m_bCanShoot, state.gameDecided()));
    }
}

std::optional<double> TableLab::finish(double limit) {
    double waited = 0;
    // Looked up every frame: a shot that decides the game closes the table, and its controller with it.
    for (; game().m_cueBallController && cue().m_bShootSendMsg; waited += engine::kFrameSeconds) {
        if (waited > limit)
            return std::nullopt;
        driver.frame();
    }
    return waited;
}

} // namespace support
