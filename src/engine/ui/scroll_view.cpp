/*
 * Slides a content node along one axis behind a window. Drags, wheel, glide, reveal() and rewind()
 * all move it through scrollBy(), which stops at the content's edges. While a drag lasts, dragTo()
 * moves the content at once and onLateUpdate() turns the distance into velocity_, which carries on
 * as a glide after endDrag().
 */
#include "engine/ui/scroll_view.h"

#include "engine/engine.h"

namespace engine {
namespace {

constexpr float kSpeedKeptPerFrame = 0.94f;
constexpr float kSlowestGlide = 8;
constexpr float kSpeedPerNotch = 750;

} // namespace

ScrollView* ScrollView::around(const Node* node) {
    for (; node; node = node->parent())
        if (auto* view = node->get<ScrollView>())
            return view;
    return nullptr;
}

void ScrollView::configure(const Data& values) {
    values.allowKeys({"content", "direction"});
    contentName_ = values["content"].text("Content");
    axis_ = values["direction"].choice({"horizontal", "vertical"}, 1);
    // Blocking makes a press in a gap between the content's nodes still land on the view, so it
    // can start a drag.
    node().clips = node().blocks = true;
}

Rect ScrollView::inWindow(const Node& target) const {
    Affine toWindow;
    for (const Node* step = &target; step && step != &node(); step = step->parent())
        toWindow = step->toParent() * toWindow;
    return toWindow.bounds(target.rect());
}

float ScrollView::along(Vec2 screenPoint) const {
    return node().toScreen().inverse().value_or(Affine{})(screenPoint)[axis_];
}

bool ScrollView::scrollBy(float distance) {
    Node& moved = content();
    const Rect window = node().rect(), shown = inWindow(moved);
    // For a window from -100 to 100 and content from -100 to 300, the move may be from -200 to 0.
    // Content smaller than the window makes least exceed most.
    const float least = window.max[axis_] - shown.max[axis_], most = window.min[axis_] - shown.min[axis_];
    if (least > most)
        return false;
    const float allowed = std::clamp(distance, least, most);
    // Converts window units to the content's own: a parent in between that doubles the scale
    // halves the step.
    moved.anchoredPosition[axis_] += allowed * moved.size()[axis_] * moved.scale[axis_] / shown.size()[axis_];
    return allowed == distance;
}

void ScrollView::reveal(const Node& target) {
    const Rect window = node().rect(), wanted = inWindow(target);
    stop();
    // A target from 120 to 160 in a window ending at 100 moves by -60; one in full view moves by
    // 0.
    scrollBy(std::max(0.f, window.min[axis_] - wanted.min[axis_]) +
             std::min(0.f, window.max[axis_] - wanted.max[axis_]));
}

void ScrollView::rewind() {
    stop();
    // scrollBy() clamps the infinite distance to the matching end.
    scrollBy(axis_ == 0 ? INFINITY : -INFINITY);
}

void ScrollView::beginDrag(Vec2 screenPoint) {
    dragging_ = true;
    grip_ = along(screenPoint);
}

void ScrollView::dragTo(Vec2 screenPoint) {
    const float distance = along(screenPoint) - grip_;
    grip_ += distance;
    // Counts the pointer's whole movement, even the part that an edge held back.
    dragged_ += distance;
    scrollBy(distance);
}

void ScrollView::wheel(float notches) {
    velocity_ += (axis_ == 0 ? notches : -notches) * kSpeedPerNotch;
}

void ScrollView::onLateUpdate() {
    const float dragged = std::exchange(dragged_, 0);
    if (dragging_) {
        // Each update without movement keeps 0.6 of the speed, so a pause before letting go leaves
        // little glide.
        velocity_ = glm::mix(velocity_, dragged / kFrameSeconds, 0.4f);
        return;
    }
    velocity_ *= kSpeedKeptPerFrame;
    if (!scrollBy(velocity_ * kFrameSeconds) || std::abs(velocity_) < kSlowestGlide)
        stop();
}

} // namespace engine
