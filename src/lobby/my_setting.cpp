#include "lobby/my_setting.h"
#include "lobby/indexed.h"

#include "core/audio_manager.h"
#include "core/dialog_prompt.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "core/pool_manager.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/lobby_events.h"

namespace lobby {
namespace {

using core::game;
using core::GameMode;
using core::tr;

constexpr Color kChosen = Color::hex(0xDA6C43), kOther = Color::hex(0xFFFFFF);
constexpr std::array<const char*, 3> kLanguageButtons{"btn_sample", "btn_traditional", "btn_english"};

} // namespace

void MySetting::onCreate() {
    onClick("userUrlBtn", [this] { core::openLink(node(), "links.privacy", "/games/services.html"); });
    onClick("privacyUrlBtn", [this] { core::openLink(node(), "links.privacy", "/games/privacy.html"); });
    onClick("btn_selectLanguage", &MySetting::OnSetLanguageClick);
    onClick("btn_gameInfo", &MySetting::OnGameInfoClick);
    for (const char* close : {"btnGoHome", "btn_returnGame", "btn_return"})
        onClick(close, &MySetting::OnGoHomeClick);
    onClick("btn_openMusic", &MySetting::OnOpenMusicClick);
    onClick("btn_openSound", &MySetting::OnOpenSoundClick);
    onClick("btn_openVibrate", &MySetting::OnOpenVibrateClick);
    onClick("btn_left", &MySetting::OnLeftClick);
    showSwitch("Music", game().musicSwitch);
    showSwitch("Sound", game().SoundSwitch);
    showSwitch("Vibrate", game().VibrateSwitch);
    showSwitch("Left", game().ShootPowerSliderLeft);
    if (!game().musicSwitch)
        core::AudioManager::Instance().setBgmCanPlay(false);
    if (!game().SoundSwitch)
        core::AudioManager::Instance().setSoundCanPlay(false);
    if (game().m_strPlatformID == "5") {
        onClick("btn_logOff", &MySetting::OnLogOffClick);
    } else {
        child("btn_logOff").setActive(false);
    }
    onClick("btn_goHall", &MySetting::OnGoHallClick);
    onClick("btn_restart", &MySetting::OnRestartClick);
    for (const auto& [i, name] : indexed(kLanguageButtons))
        onClick(name, [this, i] { SetLanguageByIndex(int(i)); });
    MakeSureLanguage();
    core::fitLongScreen(child("frame"));
}

void MySetting::showSwitch(const std::string& row, bool on) {
    Node& knob = child("spr_open" + row);
    knob.setLocalPosition(on ? kKnobOn : -kKnobOn, 0);
    child<Text>("text_on" + row).color = on ? kChosen : kOther;
    child<Text>("text_off" + row).color = on ? kOther : kChosen;
}

void MySetting::OnOpenMusicClick() {
    const bool on = !game().musicSwitch;
    game().musicSwitch = on;
    core::AudioManager::Instance().setBgmCanPlay(on);
    showSwitch("Music", on);
}

void MySetting::OnOpenSoundClick() {
    const bool on = !game().SoundSwitch;
    game().SoundSwitch = on;
    core::AudioManager::Instance().setSoundCanPlay(on);
    showSwitch("Sound", on);
}

void MySetting::OnOpenVibrateClick() {
    const bool on = !game().VibrateSwitch;
    game().VibrateSwitch = on;
    showSwitch("Vibrate", on);
}

void MySetting::OnLeftClick() {
    // Stored 1 puts the power slider at the right edge.
    const bool right = !game().ShootPowerSliderLeft;
    game().ShootPowerSliderLeft = right;
    showSwitch("Left", right);
    if (m_bIsInGame)
        lobbyEvents().powerSliderSideChanged.emit(!right);
}

void MySetting::OnSetLanguageClick() {
    child("spr_normalSet").setActive(false);
    child("spr_languageSet").setActive(true);
}

void MySetting::SetLanguageByIndex(int nIndex) {
    game().m_nWillChangeLanguage = nIndex;
    core::GetUI("DialogSwitchLanguage", node());
}

void MySetting::markLanguage(int language) {
    for (const auto& [i, name] : indexed(kLanguageButtons))
        child(std::string(name) + "/spr_select").setActive(i == language);
}

void MySetting::MakeSureLanguage() {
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
    if (m_bIsInGame)
        lobbyEvents().cueEffectShown.emit(true);
    destroyNode();
}

void MySetting::setInGame() {
    m_bIsInGame = true;
    child("btn_selectLanguage").setActive(false);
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
    if (mode == GameMode::Practice ||
        ((mode == GameMode::TwoPlayers || mode == GameMode::Challenge) && game().m_strPlatformID != "5"))
        x = 360;
    back.setLocalPosition(x, back.localPosition().y);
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
        Node* parent = node().parent();
        destroyNode();
        if (parent)
            core::DialogPrompt::open(*parent).SetSureExit(tr("100233"), tr(text), tr("100251"),
                                                          tr(mode == GameMode::LuckyTarget ? "100252" : "100250"));
        return;
    }
    m_bIsInGame = false;
    game().leaveTable();
}

void MySetting::OnRestartClick() {
    if (game().nGameMode == GameMode::Challenge) {
        Node* parent = node().parent();
        destroyNode();
        if (parent)
            core::DialogPrompt::open(*parent).SetSureRestart(tr("100233"), tr("100248"), tr("100249"), tr("100250"),
                                                             [] { lobbyEvents().restartAsked.emit(); });
        return;
    }
    lobbyEvents().restartAsked.emit();
}

} // namespace lobby
