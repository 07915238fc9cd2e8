#pragma once

#include "engine/base/math.h"

#include <array>
#include <span>
#include <vector>

// The shapes that the solver and the casts share, and the two questions asked of them: where is the closest
// point, and how far can a sphere travel before it touches. Every function here is plain float arithmetic
// (no pow, exp or trigonometry), so it gives the same bits on every machine.
namespace engine::physics {

// A convex solid given by its corners, edges and outward faces.
struct Convex {
    struct Face {
        Vec3 normal{0};        // outward, unit length
        float offset = 0;      // normal · p = offset on the face
        std::vector<int> loop; // corners in order around the face
    };

    std::vector<Vec3> corners;
    std::vector<std::array<int, 2>> edges;
    std::vector<Face> faces;
    Vec3 lower{0}, upper{0}; // the box around it

    // A box of half sizes `half` around `center`, turned by `axes` (the columns are its local x, y and z).
    static Convex box(Vec3 center, Vec3 half, const std::array<Vec3, 3>& axes);
    // A convex polygon of (x, z) points in either order, standing upright from `bottom` to `top`.
    static Convex prism(std::span<const Vec2> outline, float bottom, float top);
};

struct Closest {
    Vec3 point{0};
    float distance = 0; // negative inside
    Vec3 normal{0};     // from the shape towards the point; the nearest face's outward normal inside
};

Closest closestOnConvex(const Convex& convex, Vec3 point);
// Whether the point lies more than `distance` above the plane of one of the faces, and so at least that far
// from the solid: a quick answer where closestOnConvex() would be wasted.
bool beyondConvex(const Convex& convex, Vec3 point, float distance);
Closest closestOnSphere(Vec3 center, float radius, Vec3 point);

// A sphere's travel along a unit direction until its surface first touches an obstacle.
struct Sweep {
    float distance = 0;
    Vec3 normal{0}; // from the obstacle towards the sphere's centre at the touch
};

// The sphere starts apart from the obstacle; nothing is found when it already overlaps.
std::optional<Sweep> sweepSphereSphere(Vec3 from, Vec3 direction, float reach, Vec3 center, float radii);
std::optional<Sweep> sweepSphereConvex(Vec3 from, Vec3 direction, float reach, float radius, const Convex& convex);

} // namespace engine::physics
