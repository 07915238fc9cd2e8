#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// Music, sound, vibration, the power slider's side, the language, help and the two web pages. In a match
// it also offers to leave or replay, and keeps the language and log-off entries hidden.
class MySetting : public Behaviour {
public:
    static constexpr float kKnobOn = 55;

    void OnOpenMusicClick();
    void OnOpenSoundClick();
    void OnOpenVibrateClick();
    void OnLeftClick();
    void OnSetLanguageClick();
    void SetLanguageByIndex(int nIndex);
    void MakeSureLanguage();
    void OnGameInfoClick();
    void OnLogOffClick();
    void OnGoHomeClick();
    void setInGame();
    void OnGoHallClick();
    void OnRestartClick();

    void onCreate() override;

private:
    // Shows a switch row as on or off.
    void showSwitch(const std::string& row, bool on);
    void markLanguage(int language);

    bool m_bIsInGame = false;
};

} // namespace lobby
