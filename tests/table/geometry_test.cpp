// The table's one geometry file, which gives both the colliders and the pictures: its shapes must be what the
// physics can take, and every pocket must take a ball.
#include "app/game.h"
#include "engine/base/data.h"

#include <gtest/gtest.h>

namespace {

using engine::Data;
using engine::Vec2;
using Polygon = std::vector<Vec2>;

const Data& geometry() {
    static const Data data = Data::load(app::findPackage() / "data/table/geometry.yaml");
    return data;
}

Polygon polygon(const Data& points) {
    Polygon corners;
    for (const Data& point : points.items())
        corners.push_back(point.vec2());
    return corners;
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Every turn goes left, and no corner repeats: convex and anticlockwise as seen from above.
bool convexAnticlockwise(const Polygon& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()], c = corners[(i + 2) % corners.size()];
        if (cross(b - a, c - b) <= 1e-6f)
            return false;
    }
    return corners.size() >= 3;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
    return glm::length(p - (a + t * (b - a)));
}

bool inside(Vec2 p, const Polygon& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (cross(corners[(i + 1) % corners.size()] - corners[i], p - corners[i]) < 0)
            return false;
    return true;
}

// How far a point is from a solid convex shape; 0 inside it.
float distance(Vec2 p, const Polygon& corners) {
    if (inside(p, corners))
        return 0;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < corners.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(p, corners[i], corners[(i + 1) % corners.size()]));
    return nearest;
}

// The gap between two convex shapes that don't overlap.
float gap(const Polygon& a, const Polygon& b) {
    float nearest = 1e9f;
    for (const Vec2 corner : a)
        nearest = std::min(nearest, distance(corner, b));
    for (const Vec2 corner : b)
        nearest = std::min(nearest, distance(corner, a));
    return nearest;
}

// The solid pieces at the balls' height.
std::vector<Polygon> tablePieces() {
    std::vector<Polygon> pieces;
    for (const Data& cushion : geometry()["cushions"].items())
        pieces.push_back(polygon(cushion["points"]));
    for (const Data& pocket : geometry()["pockets"].items()) {
        for (const Data& jaw : pocket["jaws"].items())
            pieces.push_back(polygon(jaw));
        pieces.push_back(polygon(pocket["backWall"]));
    }
    return pieces;
}

float radius() {
    return geometry()["ball"]["radius"].number();
}

TEST(TableGeometry, EveryShapeIsConvex) {
    std::vector<Polygon> all = tablePieces();
    for (const char* kind : {"walls", "floors"})
        for (const Data& piece : geometry()["slide"][kind].items())
            all.push_back(polygon(piece));
    ASSERT_EQ(all.size(), 6u + 6 * 3 + 6 + 2);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_TRUE(convexAnticlockwise(all[i])) << "shape " << i;
}

TEST(TableGeometry, CushionFacesLieOneRadiusOutsideTheLines) {
    const Data& lines = geometry()["lines"];
    const float left = lines["left"].number(), right = lines["right"].number();
    const float bottom = lines["bottom"].number(), top = lines["top"].number();
    // A ball resting on a line just touches a face; one a hair inside the lines touches nothing.
    for (const Polygon& piece : tablePieces())
        for (const Vec2 centre :
             {Vec2{left + 1e-3f, -0.5f}, Vec2{right - 1e-3f, -0.5f}, Vec2{-2.6f, bottom + 1e-3f},
              Vec2{2.6f, top - 1e-3f}, Vec2{left + 1e-3f, bottom + 0.5f}})
            EXPECT_GT(distance(centre, piece), radius());
    for (const Data& cushion : geometry()["cushions"].items()) {
        const Polygon face = polygon(cushion["points"]);
        const Vec2 middle = (face[0] + face[1]) * 0.5f;
        const float toLine = std::min({std::abs(middle.x - left), std::abs(middle.x - right),
                                       std::abs(middle.y - bottom), std::abs(middle.y - top)});
        EXPECT_NEAR(toLine, radius(), 1e-4f) << cushion["name"].text();
    }
}

TEST(TableGeometry, EveryPocketTakesABall) {
    const Data& lines = geometry()["lines"];
    const std::vector<Polygon> pieces = tablePieces();
    ASSERT_EQ(geometry()["pockets"].size(), 6u);
    for (const Data& pocket : geometry()["pockets"].items()) {
        const int number = pocket["number"].integer();
        const Vec2 point = pocket["point"].vec2();
        // Beyond the lines that ball centres keep to on the table: on the far side of the long cushion's,
        // and for a corner also of the end cushion's.
        EXPECT_TRUE(point.y > lines["top"].number() || point.y < lines["bottom"].number()) << number;
        if (number % 3 != 1) {
            EXPECT_TRUE(point.x > lines["right"].number() || point.x < lines["left"].number()) << number;
        }
        // The trigger reaches into the mouth but no ball inside the lines touches it.
        const Vec2 nearest{std::clamp(point.x, lines["left"].number(), lines["right"].number()),
                           std::clamp(point.y, lines["bottom"].number(), lines["top"].number())};
        EXPECT_GT(glm::length(point - nearest), pocket["triggerRadius"].number() + radius()) << number;
        EXPECT_GE(pocket["triggerRadius"].number(), 0.12f) << number;
        // The jaws leave a throat wider than a ball, all the way to the back wall.
        const Data& jaws = pocket["jaws"];
        ASSERT_EQ(jaws.size(), 2u);
        EXPECT_GT(gap(polygon(jaws.item(0)), polygon(jaws.item(1))), 2 * radius()) << number;
        const Polygon mouth = polygon(pocket["mouth"]);
        EXPECT_GT(glm::length(mouth[1] - mouth[0]), 2 * radius()) << number;
        // A ball fits at the pocket's point, touching nothing, so it can reach the trigger.
        for (const Polygon& piece : pieces)
            EXPECT_GT(distance(point, piece), radius()) << number;
        // A ball in the middle of the mouth is on its way in: it touches no piece either.
        for (const Polygon& piece : pieces)
            EXPECT_GT(distance((mouth[0] + mouth[1]) * 0.5f, piece), radius()) << number;
    }
}

TEST(TableGeometry, NoPiecesOverlap) {
    const std::vector<Polygon> pieces = tablePieces();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            for (const Vec2 corner : pieces[i]) {
                // Shared corners and edges are fine; a corner deep inside another piece is not.
                const float inset = 1e-3f;
                Vec2 centre{0};
                for (const Vec2 c : pieces[i])
                    centre += c / float(pieces[i].size());
                EXPECT_FALSE(inside(corner + glm::normalize(centre - corner) * inset, pieces[j]))
                    << "pieces " << i << " and " << j;
            }
}

TEST(TableGeometry, TheSlideHoldsEveryBall) {
    const Data& trough = geometry()["slide"]["trough"];
    EXPECT_GE(trough["top"].number() - trough["bottom"].number(), 15 * 2 * radius());
    EXPECT_GT(trough["right"].number() - trough["left"].number(), 2 * radius());
    // It lies beyond the right rail, where the camera sees it.
    EXPECT_GT(trough["left"].number(), geometry()["rails"]["right"].number());
    const engine::Vec3 entry = geometry()["slide"]["entry"].vec3();
    for (const Data& wall : geometry()["slide"]["walls"].items())
        EXPECT_GT(distance({entry.x, entry.z}, polygon(wall)), radius());
}

// The table pictures are laid over the picture rectangle; nothing that a ball can touch may fall outside it.
TEST(TableGeometry, ThePictureCoversEveryPiece) {
    const Data& picture = geometry()["picture"];
    std::vector<Polygon> all = tablePieces();
    for (const Data& wall : geometry()["slide"]["walls"].items())
        all.push_back(polygon(wall));
    for (const Polygon& piece : all)
        for (const Vec2 corner : piece) {
            EXPECT_GT(corner.x, picture["left"].number());
            EXPECT_LT(corner.x, picture["right"].number());
            EXPECT_GT(corner.y, picture["bottom"].number());
            EXPECT_LT(corner.y, picture["top"].number());
        }
}

} // namespace
