/*
 * Holds the longer parts of Color and Affine: parsing a colour, and building, inverting and
 * bounding a mapping.
 */
#include "engine/base/math.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    unsigned value = 0;
    const char* last = text.data() + text.size();
    // A stray character stops from_chars before last, so "#12G456" is refused.
    if (std::from_chars(text.data() + 1, last, value, 16).ptr != last)
        return std::nullopt;
    return text.size() == 7 ? hex(value) : hex(value >> 8, float(value & 255) / 255);
}

Affine Affine::of(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 axis = degrees == 0 ? Vec2{1, 0} : direction(degrees);
    // The y axis is x turned a quarter: 90 degrees with scale (2, 1) gives x (0, 2) and y (-1, 0).
    return {axis * scale.x, Vec2{-axis.y, axis.x} * scale.y, position};
}

std::optional<Affine> Affine::inverse() const {
    const float determinant = x.x * y.y - y.x * x.y;
    if (std::abs(determinant) < 1e-12f)
        return std::nullopt;
    Affine result{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, Vec2{0}};
    // result.origin is still zero here, so this applies the linear part alone.
    result.origin = -result(origin);
    return result;
}

Rect Affine::bounds(const Rect& rect) const {
    const Vec2 half = rect.size() * 0.5f;
    // The absolute values give the reach of the farthest corner.
    const Vec2 reach = glm::abs(x * half.x) + glm::abs(y * half.y);
    const Vec2 middle = (*this)(rect.center());
    return {middle - reach, middle + reach};
}

} // namespace engine
