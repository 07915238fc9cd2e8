/*
 * Builds convex solids and answers two kinds of question about them and about spheres: which
 * surface point is closest, and when a moving sphere first touches. A solid is a set of corners,
 * edges and faces, each face with an outward normal and an offset, so that dot(normal, p) - offset
 * is the height of p above its plane. box() and prism() fill in the shape and leave bounds and
 * offsets to finish(). The queries rely on outward unit normals and on loops that run
 * counter-clockwise seen from outside. Sweep times count in lengths of the direction vector, so
 * they are distances when it has length one.
 */
#include "engine/physics/geometry.h"

namespace engine::physics {
namespace {

// Leaves room for rounding, so that a point on an edge counts as inside.
constexpr float kInsideFace = 1e-6f;

// Needs at least one corner, or at() throws, and at least one in each face's loop. Any corner of a
// face would do for the offset, as they share a plane.
void finish(Convex& convex) {
    convex.lower = convex.upper = convex.corners.at(0);
    for (const Vec3& corner : convex.corners) {
        convex.lower = glm::min(convex.lower, corner);
        convex.upper = glm::max(convex.upper, corner);
    }
    for (Convex::Face& face : convex.faces)
        face.offset = glm::dot(face.normal, convex.corners[face.loop[0]]);
}

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 <= 0)
        return a;
    // The clamp holds the result between the ends: from (0,0,0) to (4,0,0), the point (6,1,0)
    // gives 24 / 16 = 1.5, cut to 1, which is b.
    return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f);
}

bool insideFace(const Convex& convex, const Convex::Face& face, Vec3 p) {
    // Each edge from the corner before to the next, the last back to the first.
    Vec3 a = convex.corners[face.loop.back()];
    for (const int next : face.loop) {
        const Vec3 b = convex.corners[next];
        // With a counter-clockwise loop the inside lies to the left of each edge, where the cross
        // product points along the normal. Only the position across the face counts; height above
        // it changes nothing.
        if (glm::dot(glm::cross(b - a, p - a), face.normal) < -kInsideFace)
            return false;
        a = b;
    }
    return true;
}

// The smaller root of |m + t d|² = r², for a start outside (|m| > r).
std::optional<float> enterSphere(Vec3 m, Vec3 d, float r) {
    // Here b is half the usual linear term, hence the short formula. For m = (-5,0,0), d = (1,0,0)
    // and r = 2, b is -5, c is 21 and disc is 4, so t = 3. A start inside or on the sphere, or a
    // direction that doesn't approach the centre, gives nothing.
    const float b = glm::dot(m, d), c = glm::dot(m, m) - r * r;
    if (c <= 0 || b >= 0)
        return std::nullopt;
    const float a = glm::dot(d, d), disc = b * b - a * c;
    if (disc < 0 || a <= 0)
        return std::nullopt;
    return (-b - std::sqrt(disc)) / a;
}

// Keeps the earliest touch offered so far. The distance starts as the sweep's reach, so later
// touches drop out by the same comparison; of two equal ones the last offered wins.
struct Best {
    float distance;
    std::optional<Sweep> sweep;

    void offer(float t, Vec3 normal) {
        if (t >= 0 && t <= distance) {
            distance = t;
            sweep = Sweep{t, normal};
        }
    }
};

} // namespace

// The axes must be of unit length, at right angles and right-handed, or the normals and the
// turning sense of the loops no longer agree.
Convex Convex::box(Vec3 center, Vec3 half, const std::array<Vec3, 3>& axes) {
    Convex convex;
    // The bits of a corner's number choose its side on each axis: corner 5 is 1 + 4, so it lies at
    // +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        convex.corners.push_back(center + axes[0] * (i & 1 ? half.x : -half.x) +
                                 axes[1] * (i & 2 ? half.y : -half.y) + axes[2] * (i & 4 ? half.z : -half.z));
    // Corners whose numbers differ in one bit share an edge. Going only from the clear bit to the
    // set one lists each of the twelve once.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit))
                convex.edges.push_back({i, i | bit});
    // Each face lists its corners counter-clockwise seen from outside.
    convex.faces = {{-axes[0], 0, {0, 4, 6, 2}}, {axes[0], 0, {1, 3, 7, 5}},  {-axes[1], 0, {0, 1, 5, 4}},
                    {axes[1], 0, {2, 6, 7, 3}},  {-axes[2], 0, {0, 2, 3, 1}}, {axes[2], 0, {4, 5, 7, 6}}};
    finish(convex);
    return convex;
}

Convex Convex::prism(std::span<const Vec2> outline, float bottom, float top) {
    const int n = int(outline.size());
    if (n < 3)
        throw std::invalid_argument("an upright prism needs at least three corners");
    // Counter-clockwise seen from above (+y), where +x turns towards -z.
    float area = 0;
    // Sums twice the signed area. The outline (0,0), (1,0), (0,1) gives -1, so it runs clockwise
    // and is turned round below.
    for (int i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        area += a.y * b.x - a.x * b.y;
    }
    std::vector<Vec2> points(outline.begin(), outline.end());
    if (area < 0)
        std::ranges::reverse(points);
    Convex convex;
    // The lower ring takes the numbers 0 to n - 1 and the upper ring n to 2n - 1 in the same
    // order, so corner n + i stands above corner i.
    for (const Vec2& p : points)
        convex.corners.push_back({p.x, bottom, p.y});
    for (const Vec2& p : points)
        convex.corners.push_back({p.x, top, p.y});
    Face lower{{0, -1, 0}, 0, {}}, upper{{0, 1, 0}, 0, {}};
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        convex.edges.push_back({i, j});
        convex.edges.push_back({n + i, n + j});
        convex.edges.push_back({i, n + i});
        const Vec3 along = convex.corners[j] - convex.corners[i];
        // Turning the edge a quarter about the vertical gives the outward normal, which holds only
        // because the outline is now counter-clockwise.
        convex.faces.push_back({glm::normalize(Vec3{-along.z, 0, along.x}), 0, {i, j, n + j, n + i}});
        upper.loop.push_back(n + i);
        // Put in front, so the loop runs backwards: seen from below, that is counter-clockwise.
        lower.loop.insert(lower.loop.begin(), i);
    }
    convex.faces.push_back(lower);
    convex.faces.push_back(upper);
    finish(convex);
    // In a convex solid no corner lies in front of any face. A dent in the outline breaks this,
    // and so does a bottom higher than the top; the small allowance covers rounding.
    for (const Face& face : convex.faces)
        for (const Vec3& corner : convex.corners)
            if (glm::dot(face.normal, corner) > face.offset + 1e-4f)
                throw std::invalid_argument("an upright prism's outline must be convex");
    return convex;
}

Closest closestOnSphere(Vec3 center, float radius, Vec3 point) {
    const Vec3 away = point - center;
    const float length = glm::length(away);
    // At the exact centre all directions are equally near, so up is chosen instead of dividing by
    // zero.
    const Vec3 normal = length > 0 ? away / length : Vec3{0, 1, 0};
    return {center + normal * radius, length - radius, normal};
}

// A cheap early test: the solid lies behind each of its faces, so a point too far in front of one
// is too far from all of it. False proves nothing, since near a corner the true distance can
// exceed each single height.
bool beyondConvex(const Convex& convex, Vec3 point, float distance) {
    for (const Convex::Face& face : convex.faces)
        if (glm::dot(face.normal, point) - face.offset > distance)
            return true;
    return false;
}

// Outside, the closest point is sought on the faces that have the point in front of them. Inside,
// the face with the smallest depth gives the way out, and the distance is negative. The solid must
// have at least one face.
Closest closestOnConvex(const Convex& convex, Vec3 point) {
    const Convex::Face* nearest = nullptr;
    float deepest = -INFINITY;
    std::optional<Closest> best;
    for (const Convex::Face& face : convex.faces) {
        const float height = glm::dot(face.normal, point) - face.offset;
        if (height > deepest) {
            deepest = height;
            nearest = &face;
        }
        if (height <= 0)
            continue;
        // Outside this face: the closest point lies on the face itself.
        Vec3 onFace = point - face.normal * height;
        if (!insideFace(convex, face, onFace)) {
            float shortest = INFINITY;
            const std::size_t n = face.loop.size();
            for (std::size_t i = 0; i < n; ++i) {
                const Vec3 q = closestOnSegment(convex.corners[face.loop[i]],
                                                convex.corners[face.loop[i + 1 < n ? i + 1 : 0]], point);
                const float d = glm::distance(q, point);
                if (d < shortest) {
                    shortest = d;
                    onFace = q;
                }
            }
        }
        const float distance = glm::distance(onFace, point);
        // A distance that rounds to zero gives no direction, so the face's normal stands in.
        if (!best || distance < best->distance)
            best = Closest{onFace, distance, distance > 0 ? (point - onFace) / distance : face.normal};
    }
    if (best)
        return *best;
    // In a box reaching from -1 to 1, the point (0.8,0,0) has its greatest height, -0.2, at the +x
    // face; the result is (1,0,0) with distance -0.2.
    return {point - nearest->normal * deepest, deepest, nearest->normal};
}

// Treats the moving sphere as a point and the other as a sphere with both radii added. Spheres
// that already overlap give no touch, and the normal points towards the moving one.
std::optional<Sweep> sweepSphereSphere(Vec3 from, Vec3 direction, float reach, Vec3 center, float radii) {
    const auto t = enterSphere(from - center, direction, radii);
    if (!t || *t > reach)
        return std::nullopt;
    return Sweep{*t, glm::normalize(from + direction * *t - center)};
}

std::optional<Sweep> sweepSphereConvex(Vec3 from, Vec3 direction, float reach, float radius, const Convex& convex) {
    // Quick rejection by the boxes around the path and the shape.
    const Vec3 to = from + direction * reach;
    if (glm::any(glm::lessThan(glm::max(from, to) + radius, convex.lower)) ||
        glm::any(glm::greaterThan(glm::min(from, to) - radius, convex.upper)))
        return std::nullopt;
    // The first touch is the first entry into the shape grown by the radius: its faces moved out, its
    // edges grown into cylinders and its corners into spheres.
    Best best{reach, std::nullopt};
    for (const Convex::Face& face : convex.faces) {
        const float approach = glm::dot(face.normal, direction);
        if (approach >= 0)
            continue;
        // Solves for the centre being one radius above the plane: with offset 1, radius 0.5, a
        // start at height 5 and an approach of -1, t = (1.5 - 5) / -1 = 3.5. The touching point,
        // one radius back along the normal, must then lie within the face.
        const float t = (face.offset + radius - glm::dot(face.normal, from)) / approach;
        if (t >= 0 && t <= best.distance && insideFace(convex, face, from + direction * t - face.normal * radius))
            best.offer(t, face.normal);
    }
    // Without a radius there is nothing to round off, and the faces alone decide.
    if (radius <= 0)
        return best.sweep;
    for (const auto& [i, j] : convex.edges) {
        const Vec3 a = convex.corners[i], axis = convex.corners[j] - a;
        const float length = glm::length(axis);
        const Vec3 u = axis / length, m = from - a;
        // Removing the parts along the edge turns the endless cylinder into a circle seen end on.
        // A path parallel to the edge has nothing left across it and finds no entry.
        const Vec3 mAcross = m - u * glm::dot(m, u), dAcross = direction - u * glm::dot(direction, u);
        const auto t = enterSphere(mAcross, dAcross, radius);
        if (!t)
            continue;
        const Vec3 center = from + direction * *t;
        const float s = glm::dot(center - a, u);
        // Entries beyond the edge's ends are left to the corner spheres below.
        if (s >= 0 && s <= length)
            best.offer(*t, glm::normalize(center - (a + u * s)));
    }
    for (const Vec3& corner : convex.corners)
        if (const auto t = enterSphere(from - corner, direction, radius))
            best.offer(*t, glm::normalize(from + direction * *t - corner));
    return best.sweep;
}

} // namespace engine::physics
