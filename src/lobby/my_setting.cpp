/*
 * Drives the settings panel both in the lobby and at the table. onCreate binds the buttons, shows
 * the stored switches and lays the panel out for the lobby; setInGame then rearranges it for a
 * game and must come after onCreate, whose button handles it uses. Each switch handler writes the
 * new value to the game state and then redraws its row. Leaving or restarting a game goes through
 * the table's own manager, with a question first in the modes that need one.
 */
#include "lobby/my_setting.h"
#include "lobby/indexed.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "core/pool_manager.h"
#include "lobby/hall_ui_manager.h"
#include "table/ui_manager.h"

namespace lobby {
namespace {

using core::game;
using core::GameMode;
using core::tr;

constexpr Color kChosen = Color::hex(0xDA6C43), kOther = Color::hex(0xFFFFFF);

} // namespace

void MySetting::onCreate() {
    // The addresses are filled in only when a site is configured; openPage answers with a tip when
    // its address is empty.
    if (const std::string& site = settings().text("links.privacy"); !site.empty()) {
        userUrl = site + "/games/services.html";
        privacyUrl = site + "/games/privacy.html";
    }
    onClick("userUrlBtn", &MySetting::GotouserURL);
    onClick("privacyUrlBtn", &MySetting::GotrivacyrURL);
    btn_setLanguage = child("btn_selectLanguage");
    onClick(*btn_setLanguage, [this] { OnSetLanguageClick(); });
    onClick("btn_languageBack", &MySetting::OnLanguageBackClick);
    onClick("btn_gameInfo", &MySetting::OnGameInfoClick);
    for (const char* close : {"btnGoHome", "btn_returnGame", "btn_return"})
        onClick(close, &MySetting::OnGoHomeClick);
    onClick("btn_openMusic", &MySetting::OnOpenMusicClick);
    onClick("btn_openSound", &MySetting::OnOpenSoundClick);
    onClick("btn_openVibrate", &MySetting::OnOpenVibrateClick);
    onClick("btn_left", &MySetting::OnLeftClick);
    const auto row = [this](const char* knob, const char* on, const char* off) {
        return SwitchRow{child(knob), child<Text>(on), child<Text>(off)};
    };
    musicRow_ = row("spr_openMusic", "text_openMusic", "text_closeMusic");
    soundRow_ = row("spr_openSound", "text_openSound", "text_closeSound");
    vibrateRow_ = row("spr_openVibrate", "text_openVibrate", "text_closeVibrate");
    // For this row "on" means the right-hand side, matching the stored value, so the right text is
    // passed as the on text.
    sideRow_ = row("spr_left", "text_powerRight", "text_powerLeft");
    showSwitch(musicRow_, game().musicSwitch);
    showSwitch(soundRow_, game().SoundSwitch);
    showSwitch(vibrateRow_, game().VibrateSwitch);
    showSwitch(sideRow_, game().ShootPowerSliderLeft);
    // Only the off state is passed on here; a switch that is on leaves the audio manager as it is.
    if (!game().musicSwitch)
        core::AudioManager::Instance().setBgmCanPlay(false);
    if (!game().SoundSwitch)
        core::AudioManager::Instance().setSoundCanPlay(false);
    if (game().m_strPlatformID == "5") {
        onClick("btn_logOff", &MySetting::OnLogOffClick);
    } else {
        // Without the log-off entry the close buttons stand in the middle.
        child("btn_logOff").setActive(false);
        // Both close buttons get the same place, at the height of btn_return. At the table
        // setInGame hides btn_returnGame, so only btn_return is left there.
        Node &back = child("btn_return"), &returnGame = child("btn_returnGame");
        const float y = back.localPosition().y;
        back.setLocalPosition(0, y);
        returnGame.setLocalPosition(0, y);
    }
    onClick("btn_goHall", &MySetting::OnGoHallClick);
    onClick("btn_restart", &MySetting::OnRestartClick);
    btn_sampleLangeuage = child("btn_sample");
    btn_traditionalLangeuage = child("btn_traditional");
    btn_englishLangeuage = child("btn_english");
    spr_selectSample = child("btn_sample/spr_select");
    spr_selectTraditional = child("btn_traditional/spr_select");
    spr_selectEnglish = child("btn_english/spr_select");
    // The position in this array is the language number: 0 simplified, 1 traditional, 2 English.
    // markLanguage and the device names in MakeSureLanguage rely on the same order, so all three
    // must change together.
    for (const auto& [i, button] :
         indexed(std::array{btn_sampleLangeuage, btn_traditionalLangeuage, btn_englishLangeuage}))
        onClick(*button, [this, i] { SetLanguageByIndex(int(i)); });
    // Needs the three marks found above, since it shows and hides them.
    MakeSureLanguage();
    core::fitLongScreen(child("frame"));
}

void MySetting::showSwitch(SwitchRow& row, bool on) {
    row.knob->setLocalPosition(on ? kKnobOn : -kKnobOn, 0);
    row.textOn->color = on ? kChosen : kOther;
    row.textOff->color = on ? kOther : kChosen;
}

void MySetting::OnOpenMusicClick() {
    const bool on = !game().musicSwitch;
    game().musicSwitch = on;
    core::AudioManager::Instance().setBgmCanPlay(on);
    showSwitch(musicRow_, on);
}

void MySetting::OnOpenSoundClick() {
    const bool on = !game().SoundSwitch;
    game().SoundSwitch = on;
    core::AudioManager::Instance().setSoundCanPlay(on);
    showSwitch(soundRow_, on);
}

void MySetting::OnOpenVibrateClick() {
    const bool on = !game().VibrateSwitch;
    game().VibrateSwitch = on;
    // Unlike music and sound, there is no manager to inform; the stored switch is all that
    // changes.
    showSwitch(vibrateRow_, on);
}

void MySetting::OnLeftClick() {
    // Stored 1 puts the power slider at the right edge.
    const bool right = !game().ShootPowerSliderLeft;
    // Despite the field's name, true means right, while SetPowerShootOnLeft expects true for left,
    // hence the negation below. Tapping with 0 stored saves 1, moves the knob to the right and
    // passes false to the table.
    game().ShootPowerSliderLeft = right;
    showSwitch(sideRow_, right);
    if (m_bIsInGame)
        if (table::UIManager* root = table::UIManager::Instance().get())
            root->SetPowerShootOnLeft(!right);
}

void MySetting::OnSetLanguageClick() {
    child("spr_normalSet").setActive(false);
    child("spr_languageSet").setActive(true);
}

void MySetting::OnLanguageBackClick() {
    child("spr_languageSet").setActive(false);
    child("spr_normalSet").setActive(true);
}

void MySetting::SetLanguageByIndex(int nIndex) {
    // Only the wish is noted, before the dialog opens, so that it is in place when the dialog is
    // created. The language in use and the marks do not change here.
    game().m_nWillChangeLanguage = nIndex;
    core::GetUI("DialogSwitchLanguage", node());
}

void MySetting::markLanguage(int language) {
    // At most one mark is shown; -1 matches none and clears all three.
    for (const auto& [i, mark] : indexed(std::array{spr_selectSample, spr_selectTraditional, spr_selectEnglish}))
        mark->setActive(int(i) == language);
}

void MySetting::MakeSureLanguage() {
    // A stored value outside 0 to 2 counts as no choice, and the device's language decides
    // instead. "English" is found at place 2 and gets that mark; a language not in the list gives
    // -1, so none is marked.
    if (const int stored = game().m_nLanguage; stored >= 0 && stored <= 2)
        return markLanguage(stored);
    const std::string device = Engine::current().device.language();
    const std::array<const char*, 3> names{"ChineseSimplified", "ChineseTraditional", "English"};
    const auto found = std::ranges::find(names, device);
    markLanguage(found == names.end() ? -1 : int(found - names.begin()));
}

void MySetting::OnGameInfoClick() {
    if (Node* parent = node().parent())
        core::GetUI("panel_help", *parent);
}

void MySetting::OnLogOffClick() {
    if (HallUIManager* lobby = hall())
        lobby->LoadPrefebs("UI/DialogLogOff");
}

void MySetting::OnGoHomeClick() {
    // Serves all three close buttons and only closes the panel. At the table the cue is turned
    // back on first; in the lobby that step is skipped.
    if (table::UIManager* root = table::UIManager::Instance().get(); root && m_bIsInGame)
        root->SetCueShow(true);
    destroyNode();
}

void MySetting::setInGame() {
    m_bIsInGame = true;
    btn_setLanguage->setActive(false);
    child("btn_returnGame").setActive(false);
    child("btn_logOff").setActive(false);
    Node &hallButton = child("btn_goHall"), &restart = child("btn_restart"), &back = child("btn_return");
    hallButton.setActive(true);
    restart.setActive(true);
    back.setActive(true);
    const GameMode mode = game().nGameMode;
    const bool paid =
        game().inMode({GameMode::AiRoom, GameMode::MatchRoom, GameMode::Ranked, GameMode::LuckyTarget});
    float x = 0;
    // Practice puts the back button at 360 on every platform, two players and the challenge only
    // where the platform is not "5"; otherwise it stays in the middle.
    if (mode == GameMode::Practice ||
        ((mode == GameMode::TwoPlayers || mode == GameMode::Challenge) && game().m_strPlatformID != "5"))
        x = 360;
    back.setLocalPosition(x, back.localPosition().y);
    // Overrides the place just set. In a ranked game x is 0 at first, then the restart button goes
    // and the two that remain stand evenly at -200 and 200.
    if (paid) {
        restart.setActive(false);
        hallButton.setLocalPosition(-200, hallButton.localPosition().y);
        back.setLocalPosition(200, back.localPosition().y);
    }
}

void MySetting::OnGoHallClick() {
    const GameMode mode = game().nGameMode;
    const char* text = mode == GameMode::Challenge ? "100246" : mode == GameMode::LuckyTarget ? "100247" : "100245";
    if (game().inMode({GameMode::AiRoom, GameMode::MatchRoom, GameMode::Ranked, GameMode::Challenge,
                       GameMode::LuckyTarget})) {
        // The panel closes before the question appears. What follows uses only the local mode and
        // text, not the panel's members, and leaving is then up to the prompt. Practice and two
        // players skip the question and leave at once.
        destroyNode();
        if (table::UIManager* root = table::UIManager::Instance().get())
            root->showExitGamePrompt(tr("100233"), tr(text), tr("100251"),
                                     tr(mode == GameMode::LuckyTarget ? "100252" : "100250"));
        return;
    }
    m_bIsInGame = false;
    game().leaveTable();
}

void MySetting::OnRestartClick() {
    if (game().nGameMode == GameMode::Challenge) {
        destroyNode();
        // The callback captures nothing because this panel is already closed when the player
        // confirms; OnRestartSureClick has to stay static for that.
        if (table::UIManager* root = table::UIManager::Instance().get())
            root->showRestartGamePrompt(tr("100233"), tr("100248"), tr("100249"), tr("100250"),
                                        [] { OnRestartSureClick(); });
        return;
    }
    OnRestartSureClick();
}

void MySetting::OnRestartSureClick() {
    if (table::UIManager* root = table::UIManager::Instance().get())
        root->restartGame();
}

void MySetting::GotouserURL() {
    openPage(userUrl);
}

void MySetting::GotrivacyrURL() {
    openPage(privacyUrl);
}

void MySetting::openPage(const std::string& address) {
    // Tested first so that an empty address never reaches the device; a page that fails to open
    // gets a different tip.
    if (address.empty())
        core::PoolManager::TipsLife(node(), tr("link.unset"));
    else if (!Engine::current().device.openUrl(address))
        core::PoolManager::TipsLife(node(), tr("link.failed"));
}

} // namespace lobby
