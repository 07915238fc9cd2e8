#pragma once

#include "core/prelude.h"

namespace core {

// What the core and the bridge tell the screens above them. A screen connects when it is created.
struct Events {
    Signal<> goldChanged;
    // While the lobby is loaded; otherwise the lobby finds `g_bNeedShowLevelUp` set.
    Signal<> accountLevelChanged;
    // The store was cleared for another account.
    Signal<> accountChanged;

    // A prompt was closed by its close, return or sure button.
    Signal<> promptDismissed;
    // The under-age notice opened.
    Signal<> exitPromptShown;

    // For the table: the match record was reset; the developer panel changed `m_nCuePower`.
    Signal<> gameDataReset;
    Signal<> cuePowerChanged;
};

inline Events& events() {
    return Engine::current().shared<Events>();
}

} // namespace core
