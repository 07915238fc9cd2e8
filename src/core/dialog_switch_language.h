#pragma once

#include "core/prelude.h"

namespace core {

// Asks to switch to the language chosen in the settings (`m_nWillChangeLanguage`). A switch starts the game
// again from the loading scene, so that every screen comes up in the new language.
class DialogSwitchLanguage : public Behaviour {
public:
    void onCreate() override;
    void onSureClick();
    void onCancleClick();
};

} // namespace core
