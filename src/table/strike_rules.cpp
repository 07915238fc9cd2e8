/*
 * Pure arithmetic without shared state: each function works from its arguments alone, and
 * flatUnit() is the common step that drops the height for the impulse and the cue's turn.
 */
#include "table/strike_rules.h"

namespace table {

float fastShotStep(float p, bool ballAimed, int t) {
    if (p > 0.2f)
        return ballAimed ? 0.002f : 0.001f;
    if (t >= 317 && t <= 322)
        return 0.002f;
    if (t == 323)
        return 0.004f;
    if (t >= 324 && t <= 329)
        return 0.003f;
    // Tested before the 330 to 346 range, which would otherwise take 332 and give 0.006.
    if (t == 332)
        return 0.002f;
    if (t >= 330 && t <= 346)
        return 0.006f;
    if (t == 348)
        return 0.002f;
    return 0.004f;
}

Vec3 strikeOffset(Vec3 d, Vec3 side, float p, float r) {
    const Vec3 right{d.z, 0, -d.x};
    return r * p * side.x * right + r * p * side.z * d + Vec3{0, r * p * side.y, 0};
}

Vec3 flatUnit(Vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length <= 1e-5f ? Vec3{0} : v / length;
}

Vec3 strikeImpulse(Vec3 aim, float strength) {
    return flatUnit(aim) * strength * 0.032f;
}

float signedAngle(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f)
        return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f)));
    return a.z * b.x - a.x * b.z >= 0 ? angle : -angle;
}

Vec3 yaw(Vec3 v, float degrees) {
    const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

float cueRotation(Vec3 d) {
    const Vec3 flat = flatUnit(d);
    // A vertical or zero direction gets 180, the same as +x. For +z the result is 270, for -z it
    // is 90.
    if (flat == Vec3{0})
        return 180;
    float phi = glm::degrees(std::acos(std::clamp(flat.x, -1.f, 1.f)));
    if (flat.z < 0)
        phi = -phi;
    return 180 + phi;
}

float objectLineFactor(Vec3 hit, Vec3 ghost, Vec3 cue, float r, float totalLineLength) {
    return 3 * r + ((glm::length(hit - cue) - glm::length(ghost - cue)) / (4 * r) + 0.5f) * totalLineLength;
}

float deflectionTurn(float n) {
    // 30 gives -30, 60 gives -30 and -60 gives 30: the turn is largest at 45 degrees and shrinks
    // again beyond.
    if (n >= -45 && n <= 45)
        return -n;
    return n > 45 ? -(90 - std::abs(n)) : 90 - std::abs(n);
}

} // namespace table
