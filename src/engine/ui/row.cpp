#include "engine/ui/row.h"

#include "engine/ui/text.h"

namespace engine {
namespace {

// The stretch of x that the node fills, around its pivot.
Vec2 span(const Node& node) {
    const Rect box = node.rect();
    const Text* text = node.get<Text>();
    const float width = text ? text->extent().x : box.size().x;
    const float left = box.min.x + (box.size().x - width) * (text ? text->style.align.x : 0);
    return Vec2{left, left + width} * node.scale.x;
}

} // namespace

void Row::configure(const Data& values) {
    values.allowKeys({"spacing", "align"});
    spacing_ = values["spacing"].number(10);
    align_ = float(values["align"].choice({"left", "center", "right"}, 1)) / 2;
    // The template has placed the node before its behaviours read their values.
    placedX_ = node().anchoredPosition.x;
}

void Row::onLateUpdate() {
    std::vector<Node*> shown = node().children();
    std::erase_if(shown, [](Node* each) { return !each->activeSelf(); });
    float total = -spacing_;
    for (const Node* each : shown)
        total += span(*each).y - span(*each).x + spacing_;
    const Rect box = node().rect();
    float x = box.min.x + (box.size().x - total) * align_;
    for (Node* each : shown) {
        const Vec2 filled = span(*each);
        each->setLocalPosition(x - filled.x, each->localPosition().y);
        x += filled.y - filled.x + spacing_;
    }
}

} // namespace engine
