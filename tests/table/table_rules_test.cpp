// The table's arithmetic: rack spots, layouts, drags, the first-contact correction, the strike and the lines.
#include "table/freeze_y_position.h"
#include "table/put_balls_for_start.h"
#include "table/shot_rules.h"
#include "table/strike_rules.h"
#include "table/table_world.h"

#include <gmock/gmock.h>

namespace {

using engine::Vec2;
using engine::Vec3;
constexpr float r = 0.1647f;

TEST(Rack, SpotsRunRowByRowFromTheApexAndWidenAcrossTheTable) {
    const auto spots = table::rackSpots({2.6f, -9.92f, -0.537f}, 0.287f, 0.165f, 0.33f);
    ASSERT_EQ(spots.size(), 15u);
    EXPECT_EQ(spots[0], Vec3(2.6f, -9.92f, -0.537f));
    // Row 2 is spots 3 to 5; the black's spot 4 is its middle, on the apex line.
    EXPECT_NEAR(spots[4].x, 2.6f + 2 * 0.287f, 1e-5f);
    EXPECT_NEAR(spots[4].z, -0.537f, 1e-5f);
    EXPECT_NEAR(spots[3].z, -0.537f + 0.33f, 1e-5f);
    // The back row's corners, spots 10 and 14.
    EXPECT_NEAR(spots[10].z, -0.537f + 0.66f, 1e-5f);
    EXPECT_NEAR(spots[14].z, -0.537f - 0.66f, 1e-5f);
    EXPECT_NEAR(spots[14].x, 2.6f + 4 * 0.287f, 1e-5f);
}

TEST(Rack, LayoutLinesKeepTheirWellFormedRecords) {
    const auto balls = table::parseLayoutLine("0,-3.2,-9.92,-0.5|3,1.5,-9.92,0.25|11, 2 ,-9.92,-1\r");
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0].number, 0);
    EXPECT_EQ(balls[1].position, Vec3(1.5f, -9.92f, 0.25f));
    EXPECT_EQ(balls[2].number, 11);
    EXPECT_EQ(balls[2].position.z, -1);
    for (const char* bad : {"", "3,1,2", "x,1,2,3", "16,1,2,3", "2.5,1,2,3", "4,1,2,3,5"})
        EXPECT_TRUE(table::parseLayoutLine(bad).empty()) << bad;
}

TEST(Rack, ABallPutBackTakesTheFirstFreeXAlongTheApexLine) {
    const Vec3 apex{2.6f, -9.92f, -0.537f};
    EXPECT_EQ(table::freeSpotAlongApexLine(apex, {}, r), apex);
    // A ball anywhere across the table near that x blocks it.
    const std::vector<Vec3> one{{2.65f, -9.92f, 1.8f}};
    EXPECT_NEAR(table::freeSpotAlongApexLine(apex, one, r).x, 2.3f, 1e-4f);
    // With every x blocked, even at the head cushion where a ball lies on the line, the ball goes to a spot
    // that is really clear, near the apex, and on the cloth.
    std::vector<Vec3> row;
    for (float x = -5.3f; x < 3; x += 0.2f)
        row.push_back({x, -9.92f, -0.537f});
    const Vec3 spot = table::freeSpotAlongApexLine(apex, row, r);
    for (const Vec3& ball : row)
        EXPECT_GE(glm::distance(ball, spot), 2.1f * r);
    EXPECT_LT(glm::distance(spot, apex), 0.5f);
    EXPECT_GE(spot.z, table::kNearCushionZ);
    EXPECT_LE(spot.z, table::kFarCushionZ);
}

TEST(Ball, TagsGiveBallNumbers) {
    EXPECT_EQ(table::ballNumberOfTag("CueBall"), 0);
    EXPECT_EQ(table::ballNumberOfTag("Ball12"), 12);
    EXPECT_EQ(table::ballNumberOfTag("Ball"), -1);
    EXPECT_EQ(table::ballNumberOfTag("Ball1x"), -1);
    EXPECT_EQ(table::ballNumberOfTag("bumper"), -1);
    EXPECT_TRUE(table::isObjectBallTag("Ball8"));
    EXPECT_FALSE(table::isObjectBallTag("CueBall"));
}

TEST(Ball, DragStepsDownAsTheBallSlowsAndComesBackAtRest) {
    struct Case {
        float drag;
        bool moving;
        float speed, spin, expected;
    };
    for (const Case c :
         {Case{0.12f, true, 1.25f, 3, 0.6f}, Case{0.12f, true, 1.4f, 3, 0.12f}, Case{0.6f, true, 1, 0.69f, 1.2f},
          Case{0.6f, true, 1, 0.71f, 0.6f}, Case{1.2f, false, 0, 0, 0.12f}, Case{0.05f, false, 0, 0, 0.05f}})
        EXPECT_EQ(table::nextDrag(c.drag, c.moving, c.speed, c.spin, 0.12f, 0.6f, 1.3f, 0.35f), c.expected)
            << c.drag << " " << c.speed << " " << c.spin;
}

TEST(Ball, FirstContactCorrectionByTheCueBallsNewAngle) {
    const Vec3 shot{1, 0, 0};
    // Straight on: 20 % of the speed stays.
    EXPECT_NEAR(table::correctedCueVelocity({5, 0, 0}, shot).x, 1, 1e-5f);
    // 40 degrees off, every component along the shot's sign: half of the along-shot part goes.
    const Vec3 off{std::cos(glm::radians(40.f)) * 4, 0, std::sin(glm::radians(40.f)) * 4};
    const Vec3 corrected = table::correctedCueVelocity(off, shot);
    EXPECT_NEAR(corrected.x, off.x * 0.5f, 1e-4f);
    EXPECT_NEAR(corrected.z, off.z, 1e-5f);
    // Across a diagonal shot, a part that would push against the ball's own motion is left out.
    const Vec3 diagonal = glm::normalize(Vec3{1, 0, 1});
    const Vec3 kept = table::correctedCueVelocity({1, 0, -0.2f}, diagonal);
    EXPECT_NEAR(kept.z, -0.2f, 1e-6f);
    EXPECT_LT(kept.x, 1);
    // A draw shot keeps only the motion across the shot.
    const Vec3 drawn = table::drawCueVelocity({3, 0, 2}, shot);
    EXPECT_NEAR(drawn.x, 0, 1e-5f);
    EXPECT_NEAR(drawn.z, 2, 1e-5f);
    for (const auto& [angle, share] : std::vector<std::pair<float, float>>{
             {0, 0.8f}, {5.9f, 0.8f}, {6, 0.7f}, {19, 0.65f}, {25, 0.6f}, {49, 0.5f}, {50, 0.45f}, {170, 0.45f}})
        EXPECT_EQ(table::firstContactSpeedShare(angle), share) << angle;
}

TEST(Strike, FastShotStepsByPowerAndSpin) {
    for (const auto& [power, step] : std::vector<std::pair<int, float>>{{201, 0.004f},
                                                                        {320, 0.002f},
                                                                        {323, 0.004f},
                                                                        {326, 0.003f},
                                                                        {332, 0.002f},
                                                                        {340, 0.006f},
                                                                        {347, 0.004f},
                                                                        {348, 0.002f}})
        EXPECT_EQ(table::fastShotStep(0, true, power), step) << power;
    EXPECT_EQ(table::fastShotStep(0.3f, false, 330), 0.001f);
    EXPECT_EQ(table::fastShotStep(0.3f, true, 330), 0.002f);
}

TEST(Strike, SpinMovesTheCueTipOffTheCentre) {
    const Vec3 d{0, 0, 1};
    // Right of a shot towards +z is +x.
    EXPECT_EQ(table::strikeOffset(d, {1, 0, 0}, 1, r), Vec3(r, 0, 0));
    EXPECT_EQ(table::strikeOffset(d, {0, -1, 0}, 0.5f, r), Vec3(0, -0.5f * r, 0));
    EXPECT_EQ(table::strikeOffset(d, {0, 0, 0}, 1, r), Vec3(0));
    // The impulse runs along the flattened aim, 0.032 to a unit of stroke; no aim, no impulse.
    const Vec3 impulse = table::strikeImpulse({3, 1, 4}, 84);
    EXPECT_NEAR(glm::length(impulse), 84 * 0.032f, 1e-4f);
    EXPECT_EQ(impulse.y, 0);
    EXPECT_EQ(table::strikeImpulse({0, 1, 0}, 84), Vec3(0));
}

TEST(Aim, AnglesYawAndTheCuesTurn) {
    // A positive yaw turns +z towards +x; the signed angle follows the same sense.
    EXPECT_NEAR(table::yaw({0, 0, 1}, 90).x, 1, 1e-6f);
    EXPECT_NEAR(table::signedAngle({0, 0, 1}, {1, 0, 0}), 90, 1e-4f);
    EXPECT_NEAR(table::signedAngle({1, 0, 0}, {0, 0, 1}), -90, 1e-4f);
    EXPECT_EQ(table::signedAngle({0, 0, 0}, {1, 0, 0}), 0);
    EXPECT_NEAR(table::cueRotation({1, 0, 0}), 180, 1e-4f);
    EXPECT_NEAR(table::cueRotation({0, 0, -1}), 90, 1e-4f);
}

TEST(Aim, TheCueBallsPathTurnsAwayFromTheObjectBallsLine) {
    for (const auto& [cut, turn] : std::vector<std::pair<float, float>>{
             {0, 0}, {20, -20}, {-20, 20}, {45, -45}, {60, -30}, {-60, 30}, {80, -10}})
        EXPECT_EQ(table::deflectionTurn(cut), turn) << cut;
    // A full hit gives the longest object-ball line; a thin one tends to 3r + half the line length.
    const Vec3 cue{0, 0, 0}, hit{1, 0, 0}, ghost{1 - 2 * r, 0, 0};
    EXPECT_NEAR(table::objectLineFactor(hit, ghost, cue, r, 1), 3 * r + (2 * r / (4 * r) + 0.5f), 1e-5f);
}

TEST(Geometry, GrowingAnOutlineMovesEveryEdgeOut) {
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto grown = table::grownOutline(square, 0.1f);
    EXPECT_NEAR(grown[0].x, -0.1f, 1e-5f);
    EXPECT_NEAR(grown[0].y, -0.1f, 1e-5f);
    EXPECT_NEAR(grown[2].x, 1.1f, 1e-5f);
}

TEST(Slide, BallsFollowOneAnotherIntoTheReturnSlide) {
    // The first of three balls sent at once enters at once; the others follow at the spacing.
    double last = 0;
    std::vector<double> entries;
    for (int ball = 0; ball < 3; ++ball)
        entries.push_back(last = table::slideEntryTime(10, last, 1.5));
    EXPECT_THAT(entries, testing::ElementsAre(10, 11.5, 13));
    EXPECT_EQ(table::slideEntryTime(20, 13, 1.5), 20);
}

} // namespace
