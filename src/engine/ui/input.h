#pragma once

#include "engine/scene/behaviour.h"

#include <deque>

namespace engine {

class InputField;
class Scene;
class ScrollView;

// A behaviour that takes the pointer on its node's rectangle. Points are screen pixels. Whoever gets the
// press gets the drags and the release, wherever they happen.
class PointerHandler : public Behaviour {
public:
    virtual void onPointerDown(Vec2 /*point*/) {}
    virtual void onPointerDrag(Vec2 /*point*/) {}
    virtual void onPointerUp(Vec2 /*point*/) {}
    // After a release over the node that was pressed.
    virtual void onTap() {}
    // Whether a drag stays with this handler inside a scroll view.
    virtual bool keepsDrags() const { return false; }
    virtual bool accepts() const { return enabled; }
};

// The pointer (a mouse or one finger), the back key and typing. Events are queued by the window or the
// driver and handled at the start of a frame, one press or release a frame.
class Input {
public:
    struct Event {
        enum Kind { Press, Move, Release, Wheel, Back, Typed, Composing, Backspace, Enter } kind;
        Vec2 point{0};
        float amount = 0; // wheel notches, positive away from the player
        std::string text = {};
    };

    explicit Input(Scene& scene) : scene_(scene) {}

    void push(Event event) { queue_.push_back(std::move(event)); }

    Vec2 pointer() const { return pointer_; }
    bool held() const { return held_; }
    // In this frame.
    bool pressed() const { return pressed_; }
    bool released() const { return released_; }
    bool backPressed() const { return back_; }
    // The latest press landed on the interface, not on the world behind it.
    bool pressedOnUi() const { return pressedOnUi_; }

    // The topmost node at the point that takes or blocks the pointer.
    Node* hitTest(Vec2 point) const;

    InputField* focus() const;
    // The field that loses the focus ends its editing.
    void setFocus(InputField* field);

private:
    friend class Engine;
    void dispatch();
    // Ends a press without a tap.
    void cancel();
    void handle(const Event& event);
    void press();
    void drag();
    void release(bool mayTap);

    Scene& scene_;
    std::deque<Event> queue_;
    Vec2 pointer_{0}, pressPoint_{0};
    bool held_ = false, pressed_ = false, released_ = false, back_ = false, pressedOnUi_ = false;
    Ref<Node> target_;
    Ref<ScrollView> scrollView_;
    bool scrolling_ = false;
    Ref<InputField> focus_;
};

} // namespace engine
