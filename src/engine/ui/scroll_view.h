#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

// A window on a larger `content` node, moved by dragging, by the wheel and by its own momentum. Content
// that is smaller than the window stays where it was put.
class ScrollView : public Behaviour {
public:
    // The nearest scroll view at or above the node.
    static ScrollView* around(const Node* node);

    Node& content() const { return child(contentName_); }
    // Scrolls no further than it takes to show all of the node.
    void reveal(const Node& target);
    // To the top or the left end.
    void rewind();
    void stop() { velocity_ = 0; }

    void beginDrag(Vec2 screenPoint);
    void dragTo(Vec2 screenPoint);
    void endDrag() { dragging_ = false; }
    void wheel(float notches);

    void configure(const Data& values) override;
    void onLateUpdate() override;

private:
    Rect inWindow(const Node& target) const;
    float along(Vec2 screenPoint) const;
    // Moves the content as far as its edges allow; false when they stopped it.
    bool scrollBy(float distance);

    std::string contentName_;
    int axis_ = 1;
    bool dragging_ = false;
    float grip_ = 0, dragged_ = 0, velocity_ = 0;
};

} // namespace engine
