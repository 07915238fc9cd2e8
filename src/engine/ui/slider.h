#pragma once

#include "engine/ui/input.h"

namespace engine {

// A value from 0 to 1, dragged along the longer side of its node. It fills the image of its child "Fill"
// and moves its child "Handle", where it has them.
class Slider : public PointerHandler {
public:
    float value() const { return value_; }
    void setValue(float value);

    void configure(const Data& values) override;
    void onCreate() override { show(); }
    void onPointerDown(Vec2 point) override { onPointerDrag(point); }
    void onPointerDrag(Vec2 point) override;
    bool keepsDrags() const override { return true; }

private:
    int axis() const { return node().size().y > node().size().x ? 1 : 0; }
    void show();

    float value_ = 0;
};

} // namespace engine
