#pragma once

#include "engine/ui/graphic.h"

namespace engine {

// A straight line between two points of the world, wherever its node stands. Its picture is stretched
// along it, and its colour runs from `color` at the start to `endColor`, if it has one.
class Line : public Graphic {
public:
    Vec3 start{0}, end{0};
    float width = 0.03f;
    std::optional<Color> endColor;

    void setPoints(Vec3 from, Vec3 to) {
        start = from;
        end = to;
    }

    void configure(const Data& values) override;
    void draw(Painter& painter) override;
    std::optional<Rect> reach() const override { return std::nullopt; }

private:
    PictureRef picture_;
};

} // namespace engine
