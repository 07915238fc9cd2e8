/*
 * Keeps a button's look in step with its state and builds an on/off switch on top of it. Presses,
 * releases and changes of interactability all end in showState(), which sets the whole look anew.
 * Taps go through onTap(), where a toggle switches itself before the button emits, so listeners
 * see the new state.
 */
#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace engine {

void Button::configure(const Data& values) {
    values.allowKeys({"interactable", "disabledPicture", "dips", "greys"});
    if (values["disabledPicture"])
        disabledPicture_ = Engine::current().resources.picture(values["disabledPicture"].text());
    dips_ = values["dips"].flag(true);
    // Read after the picture, since a button that has one doesn't grey by default.
    greys_ = values["greys"].flag(!disabledPicture_);
    setInteractable(values["interactable"].flag(true));
}

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    showState(false);
}

void Button::showState(bool down) {
    const bool dipped = down && interactable_ && dips_;
    node().look = {dipped ? 0.95f : 1, dipped ? 0.88f : 1, greys_ && !interactable_};
    if (Image* image = disabledPicture_ ? node().get<Image>() : nullptr)
        image->substitute = interactable_ ? nullptr : disabledPicture_;
}

void Button::onTap() {
    if (interactable_)
        clicked.emit();
}

void Toggle::configure(const Data& values) {
    values.allowKeys({"on", "mark", "exclusive"});
    on_ = values["on"].flag();
    mark_ = values["mark"].text("Checkmark");
    exclusive_ = values["exclusive"].flag();
}

void Toggle::setOn(bool on) {
    // A sibling switched off below comes back here with false, which skips the loop, so the calls
    // go no deeper.
    if (std::exchange(on_, on) == on)
        return;
    showMark();
    if (on && exclusive_ && node().parent())
        for (Node* sibling : node().parent()->children())
            if (auto* other = sibling->get<Toggle>(); other && other != this && other->exclusive_)
                other->setOn(false);
}

void Toggle::showMark() {
    child(mark_).setActive(on_);
}

void Toggle::onTap() {
    // Tapping an exclusive toggle that is on leaves it on.
    if (interactable())
        setOn(exclusive_ || !on_);
    Button::onTap();
}

} // namespace engine
