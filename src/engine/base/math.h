/*
 * Gives the engine its small value types for the plane, colours, rectangles and affine mappings,
 * on top of glm; angles come in as degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <numbers>
#include <optional>
#include <string_view>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

inline constexpr float kPi = std::numbers::pi_v<float>;

// The unit vector at `degrees`, counter-clockwise from +x.
inline Vec2 direction(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

struct Color {
    // Opaque white, which leaves a colour unchanged under operator*.
    float r = 1, g = 1, b = 1, a = 1;

    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> parse(std::string_view text);
    static constexpr Color hex(unsigned rgb, float alpha = 1) {
        // Bits above the low 24 are ignored; 0xFFD76A gives 1, 0.843 and 0.416.
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

// Tween::change calls mix unqualified and finds this overload through Color's namespace, so it has
// to stay in engine.
inline Color mix(const Color& from, const Color& to, float t) {
    return {glm::mix(from.r, to.r, t), glm::mix(from.g, to.g, t), glm::mix(from.b, to.b, t),
            glm::mix(from.a, to.a, t)};
}

struct Rect {
    Vec2 min{0}, max{0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 at(Vec2 fraction) const { return min + size() * fraction; }
    // Also true for the reversed rectangle that intersect gives when two don't meet: 0..1 with
    // 2..3 gives min 2, max 1.
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    // Edges count as inside, so a rectangle of zero size, though empty, still contains its own
    // point.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect grown(float by) const { return {min - by, max + by}; }
    Rect intersect(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    bool operator==(const Rect&) const = default;
};

// A mapping of the plane: p -> x * p.x + y * p.y + origin.
struct Affine {
    Vec2 x{1, 0}, y{0, 1}, origin{0};

    static Affine of(Vec2 position, float degrees, Vec2 scale);
    Vec2 operator()(Vec2 p) const { return x * p.x + y * p.y + origin; }
    // The product applies inner first. The axes are directions and skip the origin; only
    // inner.origin goes through the whole mapping.
    Affine operator*(const Affine& inner) const {
        return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, (*this)(inner.origin)};
    }
    // A mapping that has collapsed to a line or a point has no inverse.
    std::optional<Affine> inverse() const;
    Rect bounds(const Rect& rect) const;
    // The length of the longer axis, so a scale of (2, 3) gives 3 whatever the rotation.
    float magnification() const { return std::max(glm::length(x), glm::length(y)); }
};

} // namespace engine
