#pragma once

#include "core/prelude.h"

namespace match {

using namespace prelude;

// The developer's buttons on the table, shown only with the `developer` setting: win or lose the game at
// once, switch the speed test of the fixed step, and strike with the slider's preset power.
class DeveloperButtons : public Behaviour {
public:
    void onCreate() override;
    void OnTestWin();
    void OnTestLose();
    void OnTest();
    void ShootForSetPower();
    // In the layout editor: saves the table as it stands, over the level it was loaded from or as a new one.
    void OnSavePosition();
};

} // namespace match
