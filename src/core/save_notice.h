#pragma once

#include "core/prelude.h"

namespace core {

// The size of the words of the notices that tell of saving: this one and the loading screen's.
inline constexpr int kSaveNoticeFontSize = 40;

// Tells the player, once a run and in their language, that progress can't be saved and why. It lives on a
// root of its own that every scene keeps.
class SaveNotice : public Behaviour {
public:
    static void attach(Engine& engine);
    void onUpdate() override;
    // For a screen that has told of it in its own words already.
    static void told();
};

// Why what the player did is not on the disk yet, as a sentence; empty when everything is saved.
std::string whyUnsaved();

} // namespace core
