#include "engine/engine.h"
#include "engine/physics/world.h"
#include "support/test_game.h"

#include <bit>
#include <random>

namespace {

using engine::kPi;
using engine::Vec2;
using engine::Vec3;
namespace physics = engine::physics;

constexpr float kRadius = 0.1647f, kMass = 0.1f, kHeight = -9.92f, kStep = 0.007f;
// The lines on which ball centres touch the cushions.
constexpr float kLeft = -5.255f, kRight = 5.28f, kBottom = -3.08f, kTop = 2.006f;

float degreesBetween(Vec3 a, Vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}

// A closed table of four box cushions, with balls on the cloth.
struct Table {
    physics::World world;
    std::vector<physics::ColliderId> balls, cushions;

    // The long cushions are upright prisms with slanted ends, the short ones boxes.
    explicit Table(bool withCushions = true) {
        if (!withCushions)
            return;
        const std::array<Vec3, 3> axes{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
        const float left = kLeft - kRadius, right = kRight + kRadius, bottom = kBottom - kRadius,
                    top = kTop + kRadius;
        for (const float sign : {1.f, -1.f}) {
            const float face = sign > 0 ? top : bottom, back = face + sign * 0.5f;
            const std::vector<Vec2> outline{
                {left - 0.6f, face}, {right + 0.6f, face}, {right + 1.1f, back}, {left - 1.1f, back}};
            cushions.push_back(
                world.addStaticConvex(physics::Convex::prism(outline, kHeight - 0.3f, kHeight + 0.3f), false));
        }
        const Vec3 half{0.5f, 0.3f, (kTop - kBottom) / 2 + 1};
        for (const float x : {left - 0.5f, right + 0.5f})
            cushions.push_back(
                world.addStaticConvex(physics::Convex::box({x, kHeight, (kTop + kBottom) / 2}, half, axes), false));
        for (const auto id : cushions)
            world.setMaterial(id, {0.88f, 0.2f});
    }

    physics::ColliderId ball(float x, float z, Vec3 velocity = Vec3{0}) {
        const auto id = world.addSphereBody({x, kHeight, z}, kRadius, kMass);
        world.lockHeight(id, true);
        world.setMaterial(id, {0.98f, 0.2f});
        world.setVelocity(id, velocity);
        balls.push_back(id);
        return id;
    }

    void rack() {
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k <= r; ++k)
                ball(2.6f + 0.287f * r, -0.537f + 0.165f * r - 0.33f * k);
    }

    // Steps until the first contact between a and b has begun, and gives that beginning.
    std::optional<physics::Event> stepUntilContact(physics::ColliderId a, physics::ColliderId b, int most = 2000) {
        for (int step = 0; step < most; ++step) {
            world.step(kStep);
            for (const physics::Event& event : world.events())
                if (event.kind == physics::Event::ContactBegin && event.a == std::min(a, b) &&
                    event.b == std::max(a, b))
                    return event;
        }
        return std::nullopt;
    }

    float energy() const {
        float total = 0;
        for (const auto id : balls) {
            const Vec3 v = world.velocity(id), w = world.angularVelocity(id);
            total += 0.5f * kMass * glm::dot(v, v) + 0.5f * 0.4f * kMass * kRadius * kRadius * glm::dot(w, w);
        }
        return total;
    }
};

TEST(Physics, ASlidingBallRollsAtFiveSeventhsOfItsSpeed) {
    for (const float speed : {0.5f, 3.f, 12.f, 27.f}) {
        Table table(false);
        table.world.cloth.rolling = 0;
        const auto ball = table.ball(0, 0, {speed, 0, 0});
        for (int step = 0; step < 1000; ++step)
            table.world.step(kStep);
        EXPECT_NEAR(glm::length(table.world.velocity(ball)), speed * 5 / 7, speed * 1e-3f) << speed;
        // Rolling: the lowest point stands still on the cloth.
        EXPECT_NEAR(table.world.angularVelocity(ball).z, -table.world.velocity(ball).x / kRadius, speed * 1e-2f);
    }
}

TEST(Physics, RollingBallsStopAndSideSpinDiesWithinTwoSeconds) {
    Table table(false);
    const auto rolling = table.ball(0, 0, {2, 0, 0});
    table.world.setAngularVelocity(rolling, {0, 0, -2 / kRadius});
    const auto spinning = table.ball(0, 2);
    table.world.setAngularVelocity(spinning, {0, 100, 0});
    for (int step = 0; step < int(2 / kStep); ++step)
        table.world.step(kStep);
    EXPECT_EQ(table.world.angularVelocity(spinning), Vec3(0));
    // 2 units/s against 0.4 units/s² of rolling resistance: a ball that rolls the whole way goes 5 units.
    for (int step = 0; step < int(4 / kStep); ++step)
        table.world.step(kStep);
    EXPECT_EQ(table.world.velocity(rolling), Vec3(0));
    EXPECT_NEAR(table.world.position(rolling).x, 5, 0.05f);
}

// Velocities right after the contact step: the cloth acts at the start of a step, so they are the impulse's.
TEST(Physics, StunShotsPartAtRightAnglesAndTheObjectBallLeavesAlongTheLineOfCentres) {
    for (const float cut : {0.f, 10.f, 30.f, 45.f, 60.f, 80.f}) {
        Table table(false);
        const float offset = 2 * kRadius * std::sin(glm::radians(cut));
        const auto object = table.ball(0, 0);
        const auto cue = table.ball(-1, offset, {6, 0, 0});
        const auto contact = table.stepUntilContact(cue, object);
        ASSERT_TRUE(contact) << cut;
        const Vec3 line = object < cue ? contact->normal : -contact->normal;
        const Vec3 objectVelocity = table.world.velocity(object), cueVelocity = table.world.velocity(cue);
        EXPECT_LT(degreesBetween(objectVelocity, line), 0.05f) << cut;
        EXPECT_NEAR(degreesBetween(line, {1, 0, 0}), cut, 0.5f) << cut;
        if (cut < 5)
            continue;
        // Restitution 0.98 leaves the cue ball (1 - 0.98) / 2 of the speed along the line, which takes a
        // little off the right angle.
        const float cutRadians = glm::radians(degreesBetween(line, {1, 0, 0}));
        const float expected = 90 - glm::degrees(std::atan(0.01f * std::cos(cutRadians) / std::sin(cutRadians)));
        EXPECT_NEAR(degreesBetween(cueVelocity, objectVelocity), expected, 0.05f) << cut;
        EXPECT_LT(expected, 90.f);
    }
}

// Balls that touch are hit together: the far one of a touching row takes nearly all, momentum is kept, and
// each touch of the blow takes its restitution's share of the energy.
TEST(Physics, ARowOfTouchingBallsPassesTheBlowOn) {
    for (const float speed : {0.2f, 3.f, 27.f}) {
        Table table(false);
        table.world.cloth.sliding = table.world.cloth.rolling = 0;
        const auto cue = table.ball(-1, 0, {speed, 0, 0});
        for (int i = 0; i < 3; ++i)
            table.ball(2 * kRadius * float(i), 0);
        const float before = table.energy();
        for (int step = 0; step < int(1.5f / speed / kStep) + 5; ++step)
            table.world.step(kStep);
        Vec3 momentum{0};
        for (const auto id : table.balls)
            momentum += table.world.velocity(id);
        EXPECT_NEAR(momentum.x, speed, speed * 1e-4f);
        EXPECT_GT(table.world.velocity(table.balls.back()).x, 0.9f * speed);
        EXPECT_LT(std::abs(table.world.velocity(cue).x), 0.1f * speed);
        EXPECT_LT(table.energy(), before * 0.99f) << speed;
        EXPECT_GT(table.energy(), before * 0.98f * 0.98f * 0.98f) << speed;
    }
}

// Far from the origin a micro-step moves a slowly pushed ball less than the rounding of its place: balls
// that lie a hair inside the floor there, as in the return slide, must not be charged with speed by a floor
// that can't move them, nor by that hair, when a soft blow comes.
TEST(Physics, BallsLyingAHairInTheFloorFarBelowTakeASoftBlowAsBallsOnIt) {
    physics::World world;
    world.cluster.stiffness = 1e8f;
    world.cluster.microStep = 8e-6f;
    const float floorTop = -15.292f - kRadius + 2.33e-5f;
    const std::array<Vec3, 3> axes{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    world.setMaterial(
        world.addStaticConvex(physics::Convex::box({6.5f, floorTop - 0.5f, 0}, {1, 0.5f, 4}, axes), false),
        {0.5f, 0.2f});
    std::vector<physics::ColliderId> row;
    for (int i = 0; i < 4; ++i) {
        row.push_back(world.addSphereBody({6.53f, -15.292f, 2 * kRadius * float(i)}, kRadius, kMass));
        world.setMaterial(row.back(), {0.98f, 0.2f});
    }
    world.setPosition(row[0], {6.53f, -15.292f, -0.02f});
    world.setVelocity(row[0], {0, 0, 1});
    world.setAngularVelocity(row[0], {1 / kRadius, 0, 0});
    float highest = 0;
    for (int step = 0; step < 300; ++step) {
        world.step(kStep);
        for (const auto id : row)
            highest = std::max(highest, world.velocity(id).y);
    }
    EXPECT_LT(highest, 0.01f) << "thrown up off the floor";
    EXPECT_LT(world.microSteps(), 200u);
    EXPECT_GT(world.velocity(row.back()).z, 0.6f) << "the far ball takes the blow";
}

// A ball glancing off the corners of a post never cuts into it.
TEST(Physics, CornersAndEdgesTurnBallsAway) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    int met = 0;
    for (int shot = 0; shot < 40; ++shot) {
        Table table(false);
        const std::vector<Vec2> outline{{-0.3f, -0.2f}, {0.3f, -0.25f}, {0.1f, 0.3f}};
        const auto post =
            table.world.addStaticConvex(physics::Convex::prism(outline, kHeight - 0.3f, kHeight + 0.3f), false);
        const float a = kPi * unit(random);
        const Vec3 from = Vec3{std::cos(a), 0, std::sin(a)} * 2.f + Vec3{0, kHeight, 0};
        const Vec3 aim = glm::normalize(Vec3{0.5f * unit(random), kHeight, 0.5f * unit(random)} - from);
        const auto ball = table.ball(from.x, from.z, aim * 25.f);
        for (int step = 0; step < 60; ++step) {
            table.world.step(kStep);
            met += !table.world.events().empty();
            const Vec3 at = table.world.position(ball);
            ASSERT_GT(glm::distance(table.world.closestPoint(post, at), at), kRadius - 1e-4f) << shot;
        }
    }
    // Each touch begins and ends: two events for every shot that met the post.
    EXPECT_GT(met, 2 * 25);
}

TEST(Physics, SideSpinTurnsTheReboundFromACushion) {
    const auto rebound = [](float sideSpin) {
        Table table;
        const auto ball = table.ball(0, 0, {0, 0, 4});
        table.world.setAngularVelocity(ball, {4 / kRadius, sideSpin, 0});
        EXPECT_TRUE(table.stepUntilContact(ball, table.cushions[0]));
        return table.world.velocity(ball);
    };
    const Vec3 plain = rebound(0), left = rebound(40), right = rebound(-40);
    EXPECT_NEAR(plain.x, 0, 1e-5f);
    EXPECT_LT(plain.z, -3);
    EXPECT_GT(plain.z, -0.88f * 4);
    EXPECT_LT(left.x * right.x, -0.1f);
    EXPECT_NEAR(left.x, -right.x, 1e-4f);
}

TEST(Physics, RandomShotsNeverGainEnergyNorLeaveBallsOverlapping) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int shot = 0; shot < 12; ++shot) {
        Table table;
        table.rack();
        const auto cue = table.ball(-3.23f + unit(random), -0.537f + 2 * unit(random));
        const float speed = 30 * std::abs(unit(random));
        const Vec3 aim = glm::normalize(Vec3{unit(random), 0, unit(random)});
        table.world.addImpulseAt(cue, aim * (speed * kMass),
                                 table.world.position(cue) + Vec3{unit(random), unit(random), 0} * 0.6f * kRadius);
        float before = table.energy();
        for (int step = 0; step < 1500; ++step) {
            table.world.step(kStep);
            const float now = table.energy();
            ASSERT_LE(now, before * (1 + 1e-5f) + 1e-7f) << shot << " step " << step;
            before = now;
            for (std::size_t i = 0; i < table.balls.size(); ++i) {
                const Vec3 p = table.world.position(table.balls[i]);
                ASSERT_TRUE(p.x > kLeft - 1e-3f && p.x < kRight + 1e-3f && p.z > kBottom - 1e-3f &&
                            p.z < kTop + 1e-3f)
                    << shot << " step " << step;
                for (std::size_t k = i + 1; k < table.balls.size(); ++k)
                    ASSERT_GT(glm::distance(p, table.world.position(table.balls[k])), 2 * kRadius - 1e-3f)
                        << shot << " step " << step;
            }
        }
    }
}

// A slow ball coming back to a rack still standing a hair apart, from any side: the blow spreads through
// the rack and never adds to the energy the ball brought.
TEST(Physics, ASlowBallIntoAStandingRackGainsNoEnergy) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int shot = 0; shot < 60; ++shot) {
        Table table;
        table.rack();
        const float side = 2 * kPi * unit(random), speed = 0.2f + 2 * unit(random);
        const Vec3 centre{3.174f, kHeight, -0.537f}, towards{-std::cos(side), 0, -std::sin(side)};
        // Aimed anywhere across the rack's middle, from just outside it.
        const Vec3 target = centre + glm::cross(towards, Vec3{0, 1, 0}) * (1.2f * (unit(random) - 0.5f));
        Vec3 from = target;
        const auto clear = [&] {
            return std::ranges::all_of(table.balls, [&](physics::ColliderId id) {
                return glm::distance(table.world.position(id), from) > 2 * kRadius + 0.05f;
            });
        };
        while (!clear())
            from -= towards * 0.01f;
        const auto cue = table.ball(from.x, from.z, towards * speed);
        table.world.setAngularVelocity(cue, Vec3{unit(random) - 0.5f, 0, unit(random) - 0.5f} * (speed / kRadius));
        const float given = table.energy();
        float most = given;
        for (int step = 0; step < 600; ++step) {
            table.world.step(kStep);
            most = std::max(most, table.energy());
        }
        EXPECT_LE(most, given * 1.001f) << "shot " << shot;
    }
}

TEST(Physics, AFastBallNeverPassesThroughACushionOrABall) {
    Table table;
    const auto ball = table.ball(kLeft + 0.5f, kBottom + 0.3f, {30, 0, 1.3f});
    const auto far = table.ball(kRight - 0.01f, kBottom + 0.3f + 10 * 1.3f / 30);
    EXPECT_TRUE(table.stepUntilContact(ball, far));
    for (int step = 0; step < 300; ++step) {
        table.world.step(kStep);
        ASSERT_LT(table.world.position(ball).x, kRight + 1e-3f);
        ASSERT_GT(table.world.position(ball).x, kLeft - 1e-3f);
    }
}

// A ball frozen on the cushion, hit along the line that a cast draws: it is that ball that is met, where the
// cast met it, and neither ball ends up in the cushion.
TEST(Physics, ABallFrozenOnACushionIsHitWhereTheCastSays) {
    for (const float side : {0.f, 0.5f, 1.f, -1.f, -1.5f}) {
        Table table;
        table.world.cloth.sliding = table.world.cloth.rolling = 0;
        const auto object = table.ball(1, kTop);
        const auto cue = table.ball(-1, kTop - 1.5f);
        const Vec3 start = table.world.position(cue), target = table.world.position(object);
        const Vec3 line = glm::normalize(target - start), across{-line.z, 0, line.x};
        const Vec3 aim = glm::normalize(target + across * (side * kRadius) - start);
        const auto hit = table.world.sphereCast(start, aim, kRadius, 30, physics::kEveryLayer);
        ASSERT_TRUE(hit);
        ASSERT_EQ(hit->collider, object) << side;
        table.world.setVelocity(cue, aim * 25.f);
        const auto contact = table.stepUntilContact(cue, object);
        ASSERT_TRUE(contact) << side;
        EXPECT_LT(glm::distance(contact->point, hit->point), 1e-3f) << side;
        for (int i = 0; i < 200; ++i) {
            table.world.step(kStep);
            for (const auto id : table.balls)
                ASSERT_LT(table.world.position(id).z, kTop + 1e-3f) << side;
        }
        EXPECT_GT(glm::distance(table.world.position(object), target), 0.5f) << side;
    }
}

// A rack whose balls stand a hair apart takes the break as a tight one: the blow spreads through the rack
// instead of running down its two edges into the back corner balls alone.
TEST(Physics, ARackWithHairlineGapsSpreadsTheBreak) {
    Table table;
    table.world.cluster.stiffness = 3e7f;
    table.world.cluster.microStep = 8e-6f;
    table.rack();
    table.ball(-3.23f, -0.537f, {30, 0, 0});
    for (int step = 0; step < 40; ++step)
        table.world.step(kStep);
    std::vector<float> speeds;
    for (std::size_t i = 0; i + 1 < table.balls.size(); ++i)
        speeds.push_back(glm::length(table.world.velocity(table.balls[i])));
    std::ranges::sort(speeds, std::greater<>());
    float rest = 0;
    for (std::size_t i = 2; i < speeds.size(); ++i)
        rest += speeds[i] * speeds[i];
    // Of the object balls' energy, the thirteen behind the two fastest had an eighth when the gaps held.
    EXPECT_GT(rest / (rest + speeds[0] * speeds[0] + speeds[1] * speeds[1]), 0.22f);
}

// A held ball keeps its place and turn against pushes, spin and blows, alone or in a rack, and the ball
// that runs into it comes back as off a cushion; let go, it stands at rest and takes the next blow as any.
TEST(Physics, AHeldBallStaysPutUntilLetGo) {
    for (const bool inRack : {false, true}) {
        Table table;
        if (inRack)
            table.rack();
        else
            table.ball(2.6f, -0.537f);
        std::vector<Vec3> places;
        for (const auto id : table.balls) {
            table.world.hold(id, true);
            places.push_back(table.world.position(id));
        }
        const auto apex = table.balls[0];
        table.world.addImpulseAt(apex, {1, 0, 0.5f}, table.world.position(apex) + Vec3{0, kRadius, 0});
        table.world.setVelocity(apex, {3, 0, 0});
        table.world.setAngularVelocity(apex, {0, 5, 0});
        const auto cue = table.ball(0, -0.537f, {20, 0, 0});
        ASSERT_TRUE(table.stepUntilContact(cue, apex)) << inRack;
        for (int step = 0; step < 20; ++step)
            table.world.step(kStep);
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(table.world.position(table.balls[i]), places[i]) << inRack << " " << i;
            EXPECT_EQ(table.world.velocity(table.balls[i]), Vec3{0}) << inRack << " " << i;
            EXPECT_EQ(table.world.angularVelocity(table.balls[i]), Vec3{0}) << inRack << " " << i;
        }
        EXPECT_LT(table.world.velocity(cue).x, -15) << inRack << ": the cue ball comes back";

        for (std::size_t i = 0; i < places.size(); ++i)
            table.world.hold(table.balls[i], false);
        table.world.setPosition(cue, {0, kHeight, -0.537f});
        table.world.setVelocity(cue, {20, 0, 0});
        ASSERT_TRUE(table.stepUntilContact(cue, apex)) << inRack;
        EXPECT_LT(table.world.velocity(cue).x, 5) << inRack << ": the blow goes on into the balls";
        EXPECT_NE(table.world.position(apex), places[0]) << inRack;
    }
}

// A ball frozen on the cushion and cut along it leaves along the line of centres of the moment it was met,
// however hard and thin the cut: the cue ball sliding on past it during the blow does not turn it off the
// cushion.
TEST(Physics, ABallFrozenOnACushionLeavesAlongTheLineOfCentres) {
    for (const float speed : {3.f, 27.f})
        for (const float cut : {10.f, 45.f, 75.f}) {
            Table table;
            const auto object = table.ball(1, kTop - 0.0005f);
            const Vec3 ghost = table.world.position(object) - Vec3{2 * kRadius, 0, 0};
            const Vec3 aim{std::cos(glm::radians(cut)), 0, std::sin(glm::radians(cut))};
            const auto cue = table.ball(ghost.x - aim.x * 0.5f, ghost.z - aim.z * 0.5f, aim * speed);
            ASSERT_TRUE(table.stepUntilContact(cue, object)) << speed << " " << cut;
            EXPECT_LT(degreesBetween(table.world.velocity(object), {1, 0, 0}), 0.1f) << speed << " " << cut;
        }
}

// The game lets an aimed cue ball pass through everything on a layer of its own, finds with a cast where it
// first reached a ball, and puts it back there on its usual layer: the hit then comes at once, as drawn.
TEST(Physics, ABallPutBackWhereTheCastMetTheTargetHitsItAsDrawn) {
    for (const bool frozen : {false, true}) {
        Table table;
        table.world.setCollides(11, 0, false);
        const auto object = table.ball(1, frozen ? kTop : 0.5f);
        const Vec3 target = table.world.position(object), aim = glm::normalize(Vec3{1, 0, 0.4f});
        const auto cue = table.ball(0, 0);
        const Vec3 start = target - aim * 1.f + Vec3{-aim.z, 0, aim.x} * (0.5f * kRadius);
        table.world.setPosition(cue, start);
        const auto hit = table.world.sphereCast(start, aim, kRadius, 30, physics::kEveryLayer);
        ASSERT_TRUE(hit && hit->collider == object);
        // A step that carries the cue ball past the ghost position, through the ball.
        table.world.setPosition(cue, hit->center - aim * 0.05f);
        table.world.setLayer(cue, 11);
        table.world.setVelocity(cue, aim * 27.f);
        table.world.step(kStep);
        for (const physics::Event& event : table.world.events())
            EXPECT_TRUE(event.a != cue && event.b != cue) << frozen;
        table.world.setPosition(cue, hit->center);
        table.world.setLayer(cue, 0);
        table.world.step(kStep);
        const auto met = std::ranges::find_if(table.world.events(), [&](const physics::Event& event) {
            return event.kind == physics::Event::ContactBegin && event.a == object && event.b == cue;
        });
        ASSERT_NE(met, table.world.events().end()) << frozen;
        EXPECT_LT(glm::distance(met->point, hit->point), 1e-3f) << frozen;
        if (!frozen) {
            EXPECT_LT(degreesBetween(table.world.velocity(object), target - hit->center), 0.05f);
        }
        for (int step = 0; step < 100; ++step) {
            table.world.step(kStep);
            ASSERT_LT(table.world.position(object).z, kTop + 1e-3f);
        }
        EXPECT_GT(glm::distance(table.world.position(object), target), 0.5f) << frozen;
    }
}

TEST(Physics, CastsMeetWhatTheSolverMeets) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1, 1);
    int balls = 0;
    for (int shot = 0; shot < 40; ++shot) {
        Table table;
        table.rack();
        const auto cue = table.ball(-3, 0.5f);
        const Vec3 from = table.world.position(cue);
        // Half the shots at a ball of the rack, full to thin, half anywhere.
        Vec3 aim{unit(random), 0, unit(random)};
        if (shot % 2 == 0) {
            const Vec3 target = table.world.position(table.balls[std::size_t(7.5f + 7.4f * unit(random))]);
            const Vec3 line = glm::normalize(target - from);
            aim = target + Vec3{-line.z, 0, line.x} * (1.9f * kRadius * unit(random)) - from;
        }
        aim = glm::normalize(aim);
        const auto hit = table.world.sphereCast(from, aim, kRadius, 30, physics::kEveryLayer);
        ASSERT_TRUE(hit);
        EXPECT_NE(hit->collider, cue) << "a cast ignores what it starts in";
        balls += table.world.isBody(hit->collider);
        table.world.cloth.sliding = table.world.cloth.rolling = 0;
        table.world.setVelocity(cue, aim * 20.f);
        // In the step of the cue ball's first touch (a cluster may bring more in the same step), it touches
        // what the cast met, where it met it.
        std::vector<physics::Event> touches;
        for (int step = 0; step < 200 && touches.empty(); ++step) {
            table.world.step(kStep);
            for (const physics::Event& event : table.world.events())
                if (event.kind == physics::Event::ContactBegin && (event.a == cue || event.b == cue))
                    touches.push_back(event);
        }
        const auto met = std::ranges::find_if(touches, [&](const physics::Event& event) {
            return event.a == hit->collider || event.b == hit->collider;
        });
        ASSERT_NE(met, touches.end()) << shot;
        EXPECT_LT(glm::distance(met->point, hit->point), 1e-3f) << shot;
    }
    EXPECT_GE(balls, 20);
}

// Off the cloth, a ball falls, comes to rest on what it lands on, and rolls down a slope at 5/7 of the
// acceleration of a frictionless slide.
TEST(Physics, AFreeBallLandsAndRollsDownASlope) {
    for (const float slope : {0.f, 10.f, 25.f}) {
        Table table(false);
        const float tilt = glm::radians(slope);
        const Vec3 down{0, -std::sin(tilt), -std::cos(tilt)}; // down the slope, along -z
        const std::array<Vec3, 3> axes{Vec3{1, 0, 0}, Vec3{0, std::cos(tilt), -std::sin(tilt)},
                                       Vec3{0, std::sin(tilt), std::cos(tilt)}};
        const auto floor = table.world.addStaticConvex(physics::Convex::box(Vec3{0}, {1, 0.1f, 20}, axes), false);
        table.world.setMaterial(floor, {0.5f, 0.4f});
        const auto ball = table.world.addSphereBody(axes[1] * 1.f, kRadius, kMass);
        table.world.setMaterial(ball, {0.5f, 0.4f});
        float rolledFrom = 0;
        for (int step = 0; step < int(3 / kStep); ++step) {
            table.world.step(kStep);
            const float height = glm::dot(table.world.position(ball), axes[1]);
            ASSERT_GT(height, 0.1f + kRadius - 1e-3f) << slope;
            if (step == int(1.5f / kStep))
                rolledFrom = glm::dot(table.world.velocity(ball), down);
        }
        const float rolled = glm::dot(table.world.velocity(ball), down) - rolledFrom;
        EXPECT_NEAR(rolled / 1.5f, 5.f / 7 * 9.81f * std::sin(tilt), 0.02f) << slope;
        EXPECT_NEAR(glm::dot(table.world.position(ball), axes[1]), 0.1f + kRadius, 1e-3f) << slope;
        EXPECT_NEAR(glm::dot(table.world.velocity(ball), axes[1]), 0, 1e-3f) << slope;
    }
}

TEST(Physics, RaysAndMasks) {
    Table table;
    const auto ball = table.ball(0, 0);
    table.world.setLayer(ball, 8);
    const Vec3 above{0, 0, 0};
    const auto down = table.world.sphereCast(above, {0, -1, 0}, 0, 100, physics::kEveryLayer);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, ball);
    EXPECT_NEAR(down->point.y, kHeight + kRadius, 1e-4f);
    EXPECT_FALSE(table.world.sphereCast(above, {0, -1, 0}, 0, 100, ~(1u << 8)));
    // From inside the ball, the ball is not seen.
    EXPECT_FALSE(table.world.sphereCast({0, kHeight, 0}, {0, 1, 0}, 0, 100, physics::kEveryLayer));
}

TEST(Physics, EachTouchBeginsAndEndsOnceAndTriggersLikewise) {
    Table table;
    table.world.setCollides(11, 0, false);
    const auto hole = table.world.addStaticSphere({3, kHeight, 0}, 0.12f, true);
    const auto target = table.ball(1, 0);
    const auto cue = table.ball(-1, 0, {8, 0, 0});
    // A ball on layer 11 passes through everything of layer 0.
    const auto ghost = table.ball(0, 0.3f, {0, 0, -3});
    table.world.setLayer(ghost, 11);
    std::map<std::pair<physics::ColliderId, physics::ColliderId>, std::vector<std::pair<int, int>>> seen;
    for (int step = 0; step < 1500; ++step) {
        table.world.step(kStep);
        for (const physics::Event& event : table.world.events()) {
            seen[{event.a, event.b}].emplace_back(step, event.kind);
            EXPECT_NE(event.a, ghost);
            EXPECT_NE(event.b, ghost);
        }
    }
    // Every touch: one beginning, then in a later step one ending.
    for (const auto& [pair, events] : seen)
        for (std::size_t i = 0; i < events.size(); ++i) {
            const bool trigger = pair.second == hole;
            const int begin = trigger ? physics::Event::TriggerEnter : physics::Event::ContactBegin;
            const int end = trigger ? physics::Event::TriggerExit : physics::Event::ContactEnd;
            EXPECT_EQ(events[i].second, i % 2 ? end : begin) << pair.first << " " << pair.second << " " << i;
            if (i % 2) {
                EXPECT_GT(events[i].first, events[i - 1].first);
            }
        }
    EXPECT_GE(seen[std::pair(target, cue)].size(), 2u);
    EXPECT_GE(seen[std::pair(target, hole)].size(), 2u);
    EXPECT_GE(seen[std::pair(table.cushions[3], target)].size(), 2u);
}

TEST(Physics, TheSameShotGivesTheSameBits) {
    const auto play = [] {
        Table table;
        table.rack();
        const auto cue = table.ball(-3.23f, -0.537f);
        table.world.addImpulseAt(cue, Vec3{27 * kMass, 0, 0.3f * kMass},
                                 table.world.position(cue) + Vec3{0, 0.05f, 0.02f});
        std::vector<std::uint32_t> bits;
        for (int step = 0; step < 800; ++step) {
            table.world.step(kStep);
            for (const auto id : table.balls)
                for (const float f :
                     {table.world.position(id).x, table.world.position(id).z, table.world.angularVelocity(id).y})
                    bits.push_back(std::bit_cast<std::uint32_t>(f));
        }
        return bits;
    };
    EXPECT_EQ(play(), play());
}

// The quick answer that spares the closest point: whatever it calls beyond a distance is farther than that.
TEST(Physics, APointBeyondAFacePlaneIsAtLeastThatFarFromTheSolid) {
    const float turn = glm::radians(25.f);
    const std::array<Vec3, 3> axes{Vec3{std::cos(turn), 0, std::sin(turn)}, Vec3{0, 1, 0},
                                   Vec3{-std::sin(turn), 0, std::cos(turn)}};
    const std::vector<Vec2> outline{{-1, 0}, {1, 0.2f}, {1.4f, 0.6f}, {-1.3f, 0.5f}};
    const physics::Convex shapes[] = {physics::Convex::box({0.5f, kHeight, -0.2f}, {1, 0.3f, 0.1f}, axes),
                                      physics::Convex::prism(outline, kHeight - 0.3f, kHeight + 0.3f)};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-2, 2), up(-0.6f, 0.6f), reach(0, 0.5f);
    int beyond = 0, near = 0;
    for (const physics::Convex& shape : shapes)
        for (int i = 0; i < 20000; ++i) {
            const Vec3 point{across(random), kHeight + up(random), across(random)};
            const float distance = reach(random);
            if (physics::beyondConvex(shape, point, distance)) {
                ++beyond;
                EXPECT_GT(physics::closestOnConvex(shape, point).distance, distance);
            } else {
                ++near;
            }
        }
    EXPECT_GT(beyond, 1000);
    EXPECT_GT(near, 1000);
}

// Writes down what its node hears.
struct Recorder : engine::Behaviour {
    std::vector<std::string> heard;

    void note(const char* what, const engine::Contact& contact) {
        heard.push_back(std::string(what) + " " + contact.other.name);
    }
    void onContactBegin(const engine::Contact& contact) override { note("begin", contact); }
    void onContactEnd(const engine::Contact& contact) override { note("end", contact); }
    void onTriggerEnter(const engine::Contact& contact) override { note("enter", contact); }
    void onTriggerExit(const engine::Contact& contact) override { note("exit", contact); }
};

// A world node with the behaviours of a template's keys.
engine::Node& place(const std::string& name, Vec3 at, const std::string& yaml, float scale = 1) {
    engine::Node& node = engine::scene().addRoot(name);
    node.keepAcrossScenes();
    node.setActive(false);
    node.world = true;
    node.setWorldPosition(at);
    node.setScale(scale);
    const engine::Data values = engine::Data::parse(yaml, name);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& key = values.keys()[i];
        const auto add = [&]() -> engine::Behaviour& {
            if (key == "body")
                return node.add<engine::RigidBody>();
            if (key == "sphere")
                return node.add<engine::SphereCollider>();
            if (key == "box")
                return node.add<engine::BoxCollider>();
            if (key == "prism")
                return node.add<engine::PrismCollider>();
            return node.add<engine::PhysicsSettings>();
        };
        engine::Behaviour& behaviour = add();
        behaviour.configure(values.item(i));
    }
    node.add<Recorder>();
    node.setActive(true);
    return node;
}

TEST(PhysicsInTheGame, NodesFollowTheirBodiesAndBothSidesHearEachTouch) {
    support::TestGame game;
    const std::string ball = "{sphere: {radius: 0.5, bounce: 0.98}, body: {mass: 0.1, lockHeight: true}}";
    engine::Node& cue = place("cue", {-1, kHeight, 0}, ball, 2 * kRadius);
    engine::Node& target = place("target", {1, kHeight, 0}, ball, 2 * kRadius);
    engine::Node& hole = place("hole", {3, kHeight, 0}, "{sphere: {radius: 0.12, trigger: true}}");
    engine::Node& wall = place("wall", {4, kHeight, 0}, "{box: {size: [0.2, 1, 4], bounce: 0.88}}");
    engine::Node& post =
        place("post", {-1, kHeight, -2}, "{prism: {points: [[-0.1, -0.1], [0.1, -0.1], [0, 0.1]]}}");
    // On layer 9, which meets nothing of layer 0, a ball goes through the post.
    engine::Node& ghost = place("ghost", {-1, kHeight, -1}, ball, 2 * kRadius);
    place("settings", Vec3{0}, "{physics: {ignore: [[9, 0]]}}");
    ghost.layer = 9;
    ghost.need<engine::RigidBody>().setVelocity({0, 0, -3});
    cue.need<engine::RigidBody>().addImpulse({0.8f, 0, 0});
    game.wait(3);

    const auto heard = [](engine::Node& node) { return node.need<Recorder>().heard; };
    using testing::ElementsAre;
    // The cue ball follows through and meets the target again on its way back from the wall.
    EXPECT_THAT(heard(cue), ElementsAre("begin target", "end target", "begin target", "end target"));
    EXPECT_THAT(heard(target),
                testing::IsSupersetOf({"begin cue", "end cue", "enter hole", "exit hole", "begin wall"}));
    EXPECT_THAT(heard(hole), testing::Contains("enter target"));
    EXPECT_THAT(heard(wall), testing::Contains("begin target"));
    EXPECT_THAT(heard(post), ElementsAre());
    EXPECT_LT(ghost.worldPosition().z, -3);
    EXPECT_EQ(target.worldPosition(), target.need<engine::RigidBody>().position());
    EXPECT_GT(target.worldPosition().x, 1.5f);

    // The game may put a body's node anywhere; the body goes with it.
    target.setWorldPosition({-4, kHeight, 1});
    game.frame();
    EXPECT_NEAR(target.need<engine::RigidBody>().position().x, -4, 0.1f);
    const auto hit = game.engine().physics.rayCast({-4, 0, 1}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, &target);
    EXPECT_EQ(hit->collider, &target.need<engine::SphereCollider>());

    // A destroyed ball leaves the world at once; a ball made before the frame ends may take its place.
    target.destroy();
    game.engine().physics.step(kStep);
    EXPECT_FALSE(game.engine().physics.rayCast({-4, 0, 1}, {0, -1, 0}, 20));
    engine::Node& late = place("late", {2, kHeight, 1}, ball, 2 * kRadius);
    late.need<engine::RigidBody>().setVelocity({3, 0, 0});
    game.wait(1);
    EXPECT_THAT(heard(late), testing::Contains("begin wall"));
}

} // namespace
