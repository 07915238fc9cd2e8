#pragma once

#include "engine/render/resources.h"
#include "engine/ui/input.h"

namespace engine {

// Dips while it is pressed. One that is not interactable still blocks the pointer, and turns grey or, like
// a chosen tab, shows its `disabledPicture`.
class Button : public PointerHandler {
public:
    Signal<> clicked;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);

    void configure(const Data& values) override;
    void onPointerDown(Vec2) override { showState(true); }
    void onPointerUp(Vec2) override { showState(false); }
    void onTap() override;
    bool accepts() const override { return enabled && interactable_; }

private:
    void showState(bool down);

    PictureRef disabledPicture_;
    bool interactable_ = true;
    bool dips_ = true, greys_ = true;
};

// A button that switches its `mark` child on and off. Of sibling toggles that are `exclusive`, one is on.
class Toggle : public Button {
public:
    bool isOn() const { return on_; }
    void setOn(bool on);

    void configure(const Data& values) override;
    void onCreate() override { showMark(); }
    void onTap() override;

private:
    void showMark();

    std::string mark_;
    bool on_ = false, exclusive_ = false;
};

} // namespace engine
