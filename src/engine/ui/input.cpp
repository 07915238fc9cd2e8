/*
 * Takes queued events one at a time and turns them into calls on pointer handlers, scroll views
 * and the focused field. A press picks a target and the scroll view around it, and both wait to
 * see what the pointer does. Once it has moved far enough the view takes the gesture and the
 * target gets an early onPointerUp() with no tap. target_, scrollView_ and scrolling_ carry this
 * state from press() through drag() to release().
 */
#include "engine/ui/input.h"

#include "engine/scene/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"

namespace engine {
namespace {

// Screen pixels from the press point; at exactly 14 the press can still end in a tap.
constexpr float kDragThreshold = 14;

std::vector<PointerHandler*> handlersOf(const Node* node) {
    std::vector<PointerHandler*> handlers;
    if (node)
        for (const auto& behaviour : node->behaviours())
            if (auto* handler = dynamic_cast<PointerHandler*>(behaviour.get()); handler && handler->enabled)
                handlers.push_back(handler);
    return handlers;
}

// Nothing reaches a handler of a game that waits.
template <class F> void notify(const Scene& scene, const Ref<Node>& node, F&& call) {
    // The list is made before the first call, so each handler is checked again just before its
    // turn: an earlier one may have changed the answer.
    for (PointerHandler* handler : handlersOf(node.get()))
        if (handler->alive() && scene.runsNow(*handler))
            guarded([&] { call(*handler); });
}

// Children are tried from last to first and before their parent, so the hit is the deepest node of
// the last sibling that has one.
Node* topmostAt(Node& node, const Affine& parentToScreen, Vec2 point) {
    if (!node.activeSelf())
        return nullptr;
    const Affine toScreen = node.fullScreen ? node.toParent() : parentToScreen * node.toParent();
    // A transform without an inverse, such as a scale of 0, counts as not inside.
    const auto fromScreen = toScreen.inverse();
    const bool inside = fromScreen && node.rect().contains((*fromScreen)(point));
    // Without `clips`, a child that sticks out of its parent can still be hit.
    if (node.clips && !inside)
        return nullptr;
    for (std::size_t i = node.childCount(); i-- > 0;)
        if (Node* hit = topmostAt(node.childAt(i), toScreen, point))
            return hit;
    return inside && (node.blocks || !handlersOf(&node).empty()) ? &node : nullptr;
}

} // namespace

Node* Input::hitTest(Vec2 point) const {
    const auto roots = scene_.roots();
    // Stops at the first world root from the end; roots listed before it are not tested.
    for (auto root = roots.rbegin(); root != roots.rend() && !(*root)->world; ++root)
        if (Node* hit = topmostAt(**root, {}, point))
            return hit;
    return nullptr;
}

InputField* Input::focus() const {
    return focus_ && focus_->activeAndEnabled() ? focus_.get() : nullptr;
}

// focus_ changes before endEditing() runs, so whoever hears editingEnded already sees the new
// focus.
void Input::setFocus(InputField* field) {
    const Ref<InputField> previous = std::exchange(focus_, field);
    if (previous && previous.get() != field)
        guarded([&] { previous->endEditing(); });
}

void Input::dispatch() {
    pressed_ = released_ = back_ = false;
    // With Move, Press and Release queued, one call handles the first two and the next call the
    // third, so pressed() and released() each get a frame.
    while (!queue_.empty() && !pressed_ && !released_) {
        const Event event = std::move(queue_.front());
        queue_.pop_front();
        handle(event);
    }
}

void Input::cancel() {
    queue_.clear();
    release(false);
}

void Input::handle(const Event& event) {
    switch (event.kind) {
    case Event::Press:
        // Ends a press whose release never came, at the old point, before pointer_ changes.
        release(false);
        pointer_ = event.point;
        return press();
    case Event::Move:
    case Event::Release:
        // A release at a new point first counts as a drag there, so the last stretch of the
        // movement is not lost.
        if (std::exchange(pointer_, event.point) != event.point && held_)
            drag();
        if (event.kind == Event::Release)
            release(true);
        return;
    case Event::Wheel:
        if (ScrollView* view = ScrollView::around(hitTest(pointer_)))
            view->wheel(event.amount);
        return;
    case Event::Back: back_ = true; return;
    case Event::Enter: return setFocus(nullptr);
    default:
        if (InputField* field = focus())
            field->edit(event);
    }
}

void Input::press() {
    held_ = pressed_ = true;
    pressPoint_ = pointer_;
    target_ = hitTest(pointer_);
    pressedOnUi_ = bool(target_);
    scrolling_ = false;
    scrollView_ = ScrollView::around(target_.get());
    // Comes before the check below, so pressing a handler that keeps its drags also halts a
    // gliding view.
    if (scrollView_)
        scrollView_->stop();
    if (std::ranges::any_of(handlersOf(target_.get()), &PointerHandler::keepsDrags))
        scrollView_ = nullptr;
    setFocus(target_ ? target_->get<InputField>() : nullptr);
    notify(scene_, target_, [&](PointerHandler& handler) { handler.onPointerDown(pointer_); });
}

void Input::drag() {
    if (scrollView_ && !scrolling_ && glm::distance(pointer_, pressPoint_) > kDragThreshold) {
        scrolling_ = true;
        // With target_ cleared, the later release() has nobody to send a second onPointerUp() or a
        // tap to.
        notify(scene_, std::exchange(target_, nullptr),
               [&](PointerHandler& handler) { handler.onPointerUp(pointer_); });
        // Grips at the press point, not the current one, so the content also makes up the distance
        // spent reaching the threshold.
        if (scrollView_)
            scrollView_->beginDrag(pressPoint_);
    }
    if (scrolling_ && scrollView_)
        scrollView_->dragTo(pointer_);
    notify(scene_, target_, [&](PointerHandler& handler) { handler.onPointerDrag(pointer_); });
}

void Input::release(bool mayTap) {
    if (!std::exchange(held_, false))
        return;
    released_ = true;
    if (scrolling_ && scrollView_)
        scrollView_->endDrag();
    const Ref<Node> target = std::exchange(target_, nullptr);
    // Decided before onPointerUp(), which may move or hide nodes and so change the hit.
    const bool tapped = mayTap && hitTest(pointer_) == target.get();
    notify(scene_, target, [&](PointerHandler& handler) { handler.onPointerUp(pointer_); });
    if (tapped)
        notify(scene_, target, [](PointerHandler& handler) { handler.onTap(); });
}

} // namespace engine
