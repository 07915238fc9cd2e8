// Full-power breaks on a bare table, with the game's drags and stop rule: how far the rack spreads, what it
// pots, how long it runs and how long one frame of physics takes. Its claim: a straight shot at each of the
// six pockets goes in; it exits with 1 when that breaks.
#include "engine/physics/world.h"
#include "figures.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

using engine::Vec2;
using engine::Vec3;
namespace physics = engine::physics;

constexpr float kRadius = 0.1647f, kMass = 0.1f, kHeight = -9.92f, kStep = 0.007f, kBreakSpeed = 27;
// The cushion faces lie one radius outside the farthest points a ball's centre reaches: a ball
// touching the left cushion has its centre at x = -5.255, the face at -5.4197.
constexpr float kLeft = -5.255f - kRadius, kRight = 5.28f + kRadius, kBottom = -3.08f - kRadius,
                kTop = 2.006f + kRadius;
// Corner cushions stop 0.52 short of the corner. The middle gap is 0.74 wide at the face and
// narrows to 0.56 at the back, 0.4 deeper; a ball is 0.3294 across.
constexpr float kCornerJaw = 0.52f, kMiddleMouth = 0.37f, kMiddleThroat = 0.28f, kDepth = 0.4f;
constexpr Vec2 kApex{2.6f, -0.537f}, kCueBall{-3.23f, -0.537f};
constexpr Vec2 kPockets[] = {{5.570477f, 2.308813f},  {-0.001523435f, 2.497813f},  {-5.581523f, 2.307812f},
                             {5.570477f, -3.392188f}, {-0.001523435f, -3.572188f}, {-5.581523f, -3.392188f}};
constexpr int kBreaks = 100;

// One table, built afresh for each shot. Flat points are Vec2 whose y is the world's z. balls[0]
// is the cue ball and 1 to 15 the rack; rolling and the callers' down lists use the same indices.
struct Table {
    physics::World world;
    std::vector<physics::ColliderId> balls, pockets;
    std::vector<bool> rolling;

    void cushion(std::vector<Vec2> outline) {
        const auto id =
            world.addStaticConvex(physics::Convex::prism(outline, kHeight - 0.3f, kHeight + 0.3f), false);
        world.setMaterial(id, {0.88f, 0.2f});
    }

    Table() {
        // Long cushions, each in two halves around the middle pocket, and the two short ones; the jaws lean
        // towards the pockets.
        const float m = kMiddleMouth, t = kMiddleThroat, c = kCornerJaw, d = kDepth;
        for (const float sign : {1.f, -1.f}) {
            // The sign mirrors the depth: the top cushions run from 2.1707 back to 2.5707, the
            // bottom ones from -3.2447 to -3.6447.
            const float face = sign > 0 ? kTop : kBottom, back = face + sign * d;
            cushion({{kLeft + c, face}, {-m, face}, {-t, back}, {kLeft + c - d, back}});
            cushion({{m, face}, {kRight - c, face}, {kRight - c + d, back}, {t, back}});
        }
        cushion({{kLeft, kBottom + c}, {kLeft, kTop - c}, {kLeft - d, kTop - c + d}, {kLeft - d, kBottom + c - d}});
        cushion(
            {{kRight, kBottom + c}, {kRight + d, kBottom + c - d}, {kRight + d, kTop - c + d}, {kRight, kTop - c}});
        // Back walls behind the pockets.
        for (const Vec2 pocket : kPockets) {
            // Outwards from the table's middle, (0, -0.537). The middle pockets' tiny x is
            // dropped, so their walls stand exactly parallel to the long cushions.
            const Vec2 out = glm::normalize(Vec2{std::abs(pocket.x) > 1 ? pocket.x : 0, pocket.y + 0.537f});
            // The wall's front is 0.3647 beyond the pocket's centre, so a ball reaches the centre
            // before it touches the wall.
            const Vec2 across{-out.y, out.x}, wall = pocket + out * (kRadius + 0.2f);
            cushion({wall - across, wall + across, wall + across + out * 0.3f, wall - across + out * 0.3f});
            pockets.push_back(world.addStaticSphere({pocket.x, kHeight, pocket.y}, 0.12f, true));
        }
        // The rack: row r, place k.
        balls.push_back(ball(kCueBall, 0.2f, 50));
        // Places in a row are 0.33 apart and neighbours in adjoining rows about 0.331, just over
        // the 0.3294 diameter, so the 15 balls start close together without overlapping.
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k <= r; ++k)
                balls.push_back(ball(kApex + Vec2{0.287f * r, 0.165f * r - 0.33f * k}, 0.12f, 350));
    }

    physics::ColliderId ball(Vec2 at, float drag, float maxSpin) {
        const auto id = world.addSphereBody({at.x, kHeight, at.y}, kRadius, kMass);
        world.lockHeight(id, true);
        world.setDrag(id, drag);
        world.setMaxAngularVelocity(id, maxSpin);
        world.setMaterial(id, {0.98f, 0.2f});
        return id;
    }

    // The game's own drags and stop rule, once a frame: object balls get more drag when slow, and a slow
    // ball is put to sleep.
    void followGameRules(const std::vector<bool>& down) {
        // Only the first call adds entries, all false: no ball counts as rolling until the check
        // at the end of the loop has seen it move.
        rolling.resize(balls.size());
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const auto id = balls[i];
            const float speed = glm::length(world.velocity(id)), spin = glm::length(world.angularVelocity(id));
            if (down[i])
                continue;
            // Drag rises one stage a call: 0.12 to 0.6 below 1.3 units/s, then 0.6 to 1.2 once the
            // spin is under 0.7. The cue ball, index 0, keeps its 0.2 throughout.
            if (i > 0 && rolling[i]) {
                if (world.drag(id) < 0.6f && speed < 1.3f)
                    world.setDrag(id, 0.6f);
                else if (world.drag(id) == 0.6f && spin < 0.7f)
                    world.setDrag(id, 1.2f);
            } else if (i > 0 && world.drag(id) > 0.12f) {
                // A ball that was put to sleep gets its light drag back on a later call, ready for
                // the next hit.
                world.setDrag(id, 0.12f);
            }
            // The speed limit is about 0.224 units/s. Both conditions must hold, so a ball still
            // spinning on the spot stays awake.
            if (speed * speed < 0.05f && spin < 0.35f) {
                world.sleep(id);
                rolling[i] = false;
            }
            // Asked after the sleep above, so a ball just stopped isn't marked rolling again from
            // the speed read earlier.
            if (!world.sleeping(id) && speed > 0 && spin > 0)
                rolling[i] = true;
        }
    }

    // Tests for exact zero, so a ball creeping along still counts as moving. Potted balls are
    // skipped, and whatever velocity they have left can't prolong a break.
    bool moving(const std::vector<bool>& down) const {
        for (std::size_t i = 0; i < balls.size(); ++i)
            if (const auto id = balls[i];
                !down[i] && (glm::length(world.velocity(id)) > 0 || glm::length(world.angularVelocity(id)) > 0))
                return true;
        return false;
    }
};

} // namespace

// Straight shots from the middle of the table at each pocket: how many of the six go in.
int straightPots() {
    int in = 0;
    for (const Vec2 pocket : kPockets) {
        Table table;
        // Only the cue ball stays enabled, so the rack can't block the shot.
        for (std::size_t i = 0; i < table.balls.size(); ++i)
            table.world.setEnabled(table.balls[i], i == 0);
        const Vec3 from{0, kHeight, -0.537f};
        table.world.setPosition(table.balls[0], from);
        table.world.setVelocity(table.balls[0], glm::normalize(Vec3{pocket.x, kHeight, pocket.y} - from) * 6.f);
        bool down = false;
        // At most 1000 steps, 7 simulated seconds; a ball not in by then counts as a miss.
        for (int step = 0; step < 1000 && !down; ++step) {
            table.world.step(kStep);
            for (const physics::Event& event : table.world.events())
                down = down || event.kind == physics::Event::TriggerEnter;
        }
        in += down;
    }
    return in;
}

int main() {
    bench::Claims claims;
    const int pots = straightPots();
    std::printf("straight shots at the six pockets that go in: %d\n", pots);
    claims.check(pots == 6, "a straight shot at each of the six pockets goes in");
    // The fixed seed repeats the same aims on each run, so figures can be compared. An offset of
    // 0.03 at the apex, 5.83 units away, turns the shot by about 0.3 degrees.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> offset(-0.03f, 0.03f);
    std::vector<double> frames;
    double far = 0, potted = 0, rest = 0, events = 0;
    for (int shot = 0; shot < kBreaks; ++shot) {
        Table table;
        std::vector<Vec3> spots;
        for (const auto id : table.balls)
            spots.push_back(table.world.position(id));
        const Vec3 aim = Vec3{kApex.x, kHeight, kApex.y + offset(random)} - spots[0];
        // Impulse is speed times mass: 27 * 0.1 = 2.7 sends the ball off at 27 units/s.
        table.world.addImpulse(table.balls[0], glm::normalize(aim) * (kBreakSpeed * kMass));
        std::vector<bool> down(table.balls.size());
        double time = 0, unstepped = 0;
        while (table.moving(down) && time < 60) {
            const auto start = std::chrono::steady_clock::now();
            // The remainder carries over between frames: 0.01667 s gives two steps and leaves
            // 0.00267, the next frame two and 0.00533, the third three and 0.001.
            for (unstepped += 1.0 / 60; unstepped >= kStep; unstepped -= kStep) {
                table.world.step(kStep);
                time += kStep;
                for (const physics::Event& event : table.world.events()) {
                    events += 1;
                    if (event.kind == physics::Event::TriggerEnter) {
                        table.world.setEnabled(event.a, false);
                        // The index comes from finding event.a among the balls, so event.a has to
                        // be the ball and not the pocket.
                        down[std::ranges::find(table.balls, event.a) - table.balls.begin()] = true;
                    }
                }
            }
            // Covers the frame's steps and the handling of their events, but not the drag and stop
            // rules below.
            frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            table.followGameRules(down);
        }
        rest += time;
        for (std::size_t i = 1; i < table.balls.size(); ++i) {
            potted += down[i];
            // A potted ball counts as far wherever its body was left.
            far += down[i] || glm::distance(table.world.position(table.balls[i]), spots[i]) > 1;
        }
    }
    // The median, percentile and worst below are read by position, so the times must be in order.
    std::ranges::sort(frames);
    std::printf("%d breaks at %.0f units/s\n", kBreaks, double(kBreakSpeed));
    std::printf("object balls over 1 unit from their spots (potted included): %.2f of 15\n", far / kBreaks);
    std::printf("balls potted: %.2f\n", potted / kBreaks);
    std::printf("time to rest: %.2f s\n", rest / kBreaks);
    std::printf("events a break: %.0f\n", events / kBreaks);
    std::printf("physics of one 1/60 s frame: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
                frames[frames.size() / 2] * 1e3, frames[frames.size() * 99 / 100] * 1e3, frames.back() * 1e3);
    return claims.status();
}
