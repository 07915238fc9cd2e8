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
    // The language page's own way back to the switches.
    void OnLanguageBackClick();
    void SetLanguageByIndex(int nIndex);
    void MakeSureLanguage();
    void OnGameInfoClick();
    void OnLogOffClick();
    void OnGoHomeClick();
    void setInGame();
    void OnGoHallClick();
    void OnRestartClick();
    // The confirmed replay; the panel has closed by then.
    static void OnRestartSureClick();
    void GotouserURL();
    void GotrivacyrURL();

    void onCreate() override;

    // The service terms and the privacy policy on the maker's site; empty while the site is not set.
    std::string userUrl, privacyUrl;

private:
    // One switch row: its knob and the labels of its two choices.
    struct SwitchRow {
        Ref<Node> knob;
        Ref<Text> textOn, textOff;
    };
    // Shows a switch row as on or off.
    void showSwitch(SwitchRow& row, bool on);
    void markLanguage(int language);
    void openPage(const std::string& address);

    SwitchRow musicRow_, soundRow_, vibrateRow_, sideRow_;
    Ref<Node> btn_setLanguage, btn_sampleLangeuage, btn_traditionalLangeuage, btn_englishLangeuage;
    Ref<Node> spr_selectSample, spr_selectTraditional, spr_selectEnglish;
    bool m_bIsInGame = false;
};

} // namespace lobby
