#pragma once

// Small pieces that the cue-ball controller's files and the ball behaviour share.

#include "core/prelude.h"
#include "engine/render/line.h"

namespace table {

using namespace prelude;

inline bool contains(const std::vector<int>& list, int n) {
    return std::ranges::find(list, n) != list.end();
}

// The unit vector of a direction, or zero when it is too short to have one.
inline Vec3 unitOrZero(Vec3 v) {
    const float length = glm::length(v);
    return length <= 1e-5f ? Vec3{0} : v / length;
}

// Shows or hides a ring of the prediction lines by its colour.
inline void setRing(const Ref<Node>& ring, Color color) {
    if (ring)
        if (auto* picture = ring->get<Image>())
            picture->color = color;
}

inline void enable(const Ref<engine::Line>& line, bool on) {
    if (line)
        line->enabled = on;
}

} // namespace table
