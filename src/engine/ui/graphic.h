#pragma once

#include "engine/render/painter.h"
#include "engine/scene/behaviour.h"

namespace engine {

// A behaviour that draws. Drawing happens only when there is a window, so it must not change the game.
class Graphic : public Behaviour {
public:
    Color color;

    virtual void draw(Painter& painter) = 0;
    // The part of the node's plane that it may touch, so that it can be skipped when that is out of view.
    virtual std::optional<Rect> reach() const { return node().rect(); }
    // Whether it hides all that lies behind the node's rectangle.
    virtual bool opaque() const { return false; }
};

} // namespace engine
