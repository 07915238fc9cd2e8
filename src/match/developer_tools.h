#pragma once

#include "core/prelude.h"

namespace engine {
class InputField;
}

namespace match {

using namespace prelude;

// The developer's buttons on the table, shown only with the `developer` setting, in a tray that their
// switch opens: win or lose the game at once, switch the speed test of the fixed step, strike with the
// slider's preset power, and open the tuning panel.
class DeveloperButtons : public Behaviour {
public:
    void onCreate() override;
    void OnTestWin();
    void OnTestLose();
    void OnTest();
    void ShootForSetPower();
    void OnTestSet();
};

// What the tuning panel's first line makes of the number typed there: the cue's power that, with the room's
// and the account's bonuses on top, gives the slider that total force.
int cueMaxPowerFor(int totalForce, int roomBonus, int accountBonus);

// The tuning panel: the slider's total force, the two drags of an object ball and the three spacings of the
// rack, each typed on its line and set by the line's confirm button. A value that makes no sense is refused
// with a prompt and changes nothing.
class MyTestSet : public Behaviour {
public:
    static constexpr int kLines = 6;

    std::vector<Ref<engine::InputField>> input_inputField;
    std::vector<Ref<Text>> text_inputInfo;
    std::vector<Ref<Node>> btn_sure;
    std::vector<std::string> str_input;

    void onCreate() override;
    void sureCallBack0();
    void sureCallBack1();
    void sureCallBack2();
    void sureCallBack3();
    void sureCallBack4();
    void sureCallBack5();

private:
    // Sets line `line`'s value, the drags and spacings, when the typed text is a number in range.
    void setTuning(int line, float& value, bool zeroAllowed);
    // The values as they stand, shown where nothing has been typed.
    void showValues();
    void prompt(const std::string& text);
    void OnCloseClick();
};

} // namespace match
