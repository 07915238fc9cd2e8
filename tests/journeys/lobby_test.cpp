// The lobby and the panels it opens, reached by taps.
#include "core/game_manager.h"
#include "journeys/looks.h"

namespace journeys {
namespace {

using core::game;

// One long session: each panel is closed before the next is opened, because the taps that follow
// look for the lobby's own buttons. A step that leaves a panel open upsets the steps after it.
TEST_P(Tour, Lobby) {
    start({"host.videos=true"});
    game().reachLobby();
    see("daily-sign");
    tapTo("slot0/btn_slot", "daily-sign-reward");
    closeStartUpPopups();
    see("lobby");

    tapTo("btn_dailySign", "daily-sign-again");
    tap("panel_dailySign/frame/btn_close");

    tapTo("btn_luckyTurn", "wheel");
    tapTo("btn_showPercent", "wheel-odds");
    tap("btn_hidePercent");
    tap("panel_luckyTurn/frame/btn_close");

    tapTo("btn_showLevelReward", "level-rewards");
    tap("panel_levelReward/frame/btnGoHome");

    tapTo("btnHead", "profile");
    tapTo("btn_moreInfo", "profile-cue-info");
    tap("panel_moreInfo/close");
    tapTo("btn_bonusInfo", "profile-bonuses");
    tap("btn_closeInfo");
    tapTo("spr_head", "avatars");
    tap("btn_sure");
    tap("panel_playerInfo/frame/btnGoHome");

    tapTo("btnSetting", "settings");
    tapTo("btn_selectLanguage", "languages");
    // The button must name a language other than the one in use: btn_sample for English,
    // btn_english for both Chinese looks. The dialog is then left by btn_cancle, not confirmed.
    tapTo(GetParam().language == "English" ? "btn_sample" : "btn_english", "switch-language");
    tap("DialogSwitchLanguage/frame/buttons/btn_cancle");
    tap("panel_setting/frame/btnGoHome");
    tap("btnSetting");
    tapTo("btn_gameInfo", "settings-help");
    tap("panel_help/frame/btn_close");
    // Closing the help may or may not leave the settings open, so they are closed only if shown.
    if (game().shows("panel_setting"))
        tap("panel_setting/frame/btnGoHome");

    tapTo("btn_activite", "help");
    // Tabs 1 to 3 give help-1 to help-3; the page that the help opened on is already pictured.
    for (int tab = 1; tab < 4; ++tab)
        tapTo(fmt::format("tabs/btn_mode{}", tab), fmt::format("help-{}", tab));
    tap("panel_help/frame/btn_close");

    tapTo("btnExchange", "exchange-code");
    tapTo("btn_exchangeCode", "exchange-code-empty");
    tap("DialogPrompt/frame/buttons/btn_sure");
    tap("DialogChangeCode/frame/btn_close");

    tapTo("btnRank", "rank-wait");
    tapTo("btn_Guide", "rank-wait-help");
    tap("panel_help/frame/btn_close");
    tap("panel_rankWait/frame/btn_close");
    tapTo("btnVsAI", "ai-rooms");
    tap("btnGoHome");
    tapTo("btnVsPlayer", "match-rooms");
    tap("btn_matchClose");

    // Too little gold for a room: the cheap one offers a video.
    game().setGold(0);
    game().wait(0.2);
    tap("btnVsAI");
    tapTo("btnLevel0", "room-video-offer");
    tap("DialogVideoPlay/frame/btn_cancle");
    tap("btnGoHome");

    // Back after hours away, the room's takings can be doubled by a video.
    game().moveClock(4 * 3600);
    // The clock has moved 4 * 3600 seconds, four hours, before the restart, so the new session
    // starts at the later time and its start-up popups need closing again.
    game().restart();
    game().reachLobby();
    closeStartUpPopups();
    tapTo("OutputMeney/BuddyOut", "collect-video-offer");
    tap("DialogVideoBill/frame/btn_close");

    game().back();
    see("exit");
    tap("Exit/sheet/buttons/btn_close");
    see("lobby-again");
}

// Without videos a reward is simply taken; with platform 5 the settings offer to close the account.
TEST_P(Tour, NoVideosAndLogOff) {
    // Both settings must be there from the start; Lobby runs the same tap on slot0 with videos on.
    start({"host.platform=5", "host.videos=false"});
    game().reachLobby();
    tapTo("slot0/btn_slot", "daily-sign-reward-without-video");
    closeStartUpPopups();
    tap("btnSetting");
    tapTo("btn_logOff", "log-off");
    tap("DialogLogOff/frame/btn_close");
}

} // namespace
} // namespace journeys
