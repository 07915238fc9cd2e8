/*
 * Maps the pointer's place on the node to a value and shows that value through the fill and the
 * handle.
 */
#include "engine/ui/slider.h"

#include "engine/ui/image.h"

namespace engine {

void Slider::configure(const Data& values) {
    values.allowKeys({"value"});
    value_ = values["value"].number();
}

void Slider::setValue(float value) {
    value = std::clamp(value, 0.f, 1.f);
    if (std::exchange(value_, value) == value)
        return;
    show();
}

void Slider::onPointerDrag(Vec2 point) {
    const Rect track = node().screenRect();
    // On a track from 200 to 600, a point at 500 gives 0.75; setValue() clamps points beyond the
    // ends. An empty track would divide by zero.
    if (!track.empty())
        setValue(((point - track.min) / track.size())[axis()]);
}

void Slider::show() {
    if (Node* fill = node().findDeep("Fill"))
        fill->need<Image>().fillAmount = value_;
    if (Node* handle = node().find("Handle")) {
        Vec2 place{0.5f};
        place[axis()] = value_;
        handle->setAnchors(place);
    }
}

} // namespace engine
