// The shop, the bag and the billiard room, reached from the lobby by taps.
#include "core/define_data.h"
#include "core/game_manager.h"
#include "journeys/looks.h"

namespace journeys {
namespace {

class ShopTour : public Tour {
protected:
    static bool settingsAsk(const std::vector<std::string>& settings) {
        return std::ranges::find(settings, "host.replies=ask") != settings.end();
    }
    void toLobby(std::vector<std::string> settings = {}) {
        // Asked before `settings` is moved into start, after which the vector's content can't be
        // relied on.
        const bool ask = settingsAsk(settings);
        start(std::move(settings));
        if (ask)
            signIn();
        game().reachLobby();
        closeStartUpPopups();
    }
    // Taps through tabs, looking at each page.
    void pages(const std::string& prefix, std::initializer_list<const char*> tabs) {
        // The tab's node name ends the picture's name: btn_billCue under cues becomes
        // cues-btn_billCue.
        for (const char* tab : tabs)
            tapTo(tab, prefix + "-" + tab, 0.8);
    }
};

TEST_P(ShopTour, Shop) {
    toLobby({"host.replies=ask"});
    tapTo("btnShop", "shop", 1);
    pages("cues", {"btn_diamondCue", "btn_billCue", "btn_exchangeCue", "btn_missionCue"});
    tapTo("list_btnShopMode1", "decorations");
    tapTo("btn_showSample", "effect-sample");
    tap("btn_closeSample");
    tapTo("btn_diamondDecotory", "decorations-diamonds");
    tapTo("btn_table", "tables");
    tapTo("btn_showSample", "table-sample");
    tap("btn_tableSampleReturn");
    tapTo("list_btnShopMode2", "gold");
    tapTo("list_btnShopMode3", "diamonds");
    tapTo("btn_diamond_0", "payment");
    tap("Payment/sheet/buttons/btn_close");
    tapTo("list_btnShopMode4", "exchange");
    tapTo("list_btnExchange0", "exchange-done");
    pages("exchange", {"btn_cueExchange", "btn_decorateExchange"});
    tap("panel_shop/bar/btnGoHome");
    see("lobby-after-shop");
    // Once the tickets are spent, the wheel offers a spin for a video.
    tap("btn_luckyTurn");
    // Three spins at most, so the loop ends even if the video button never shows; popups that a
    // spin brings are closed before the next one.
    for (int spin = 0; spin < 3 && !game().shows("btn_videoStartTurn"); ++spin) {
        tap("btn_startTurn", 6);
        closeStartUpPopups();
    }
    tapTo("btn_videoStartTurn", "video");
    tap("Video/sheet/buttons/btn_close");
}

TEST_P(ShopTour, Bag) {
    toLobby();
    tapTo("btn_cueBag", "bag", 1);
    pages("bag-cues", {"btn_diamondCue", "btn_billCue", "btn_exchangeCue", "btn_missionCue", "btn_normalCue",
                       "btn_onlyShowIHave", "btn_showAll"});
    tapTo("btn_decotory", "bag-decorations");
    pages("bag-decorations", {"btn_diamondDecotory", "btn_table"});
    tap("panel_bag/bar/btnGoHome");
    see("lobby-after-bag");
}

TEST_P(ShopTour, BilliardRoom) {
    toLobby();
    tapTo("btnBilliardRoom", "room", 1.5);
    tapTo("BallRoomList", "room-list");
    tap("RoomList/PanelObj/CloseBtn");
    tapTo("LevelBtn", "room-upgrades");
    for (int tab = 2; tab <= 5; ++tab)
        tapTo("Toggle" + std::to_string(tab), fmt::format("room-upgrades-{}", tab));
    // Without the room's money the upgrade says so.
    core::DefineData::GetSuperMoney = core::BigInt(0);
    tapTo("UpLevelBtn", "room-no-money");
    tap("NotMoney/PanelObj/SureBtn");
    // With it, the upgrades go on until the room levels up and rewards.
    for (int purchase = 0; purchase < 40 && !game().shows("RoomReward"); ++purchase) {
        // Set anew in each round, since the purchases before may have spent it.
        core::DefineData::GetSuperMoney = core::BigInt("1000000000");
        // The upgrade panel is opened again only if it has closed since the last round.
        if (!game().shows("UpLevelPrefab"))
            tap("LevelBtn", 0.3);
        while (game().shows("Progress")) {
            // Pictured in the first round only; up to 39 more rounds may bring the same dialog.
            if (purchase == 0)
                see("room-upgrade-confirm");
            tap("Progress/PanelObj/SureBtn", 0.2);
        }
        tap("UpLevelBtn", 0.3);
        while (game().shows("Progress"))
            tap("Progress/PanelObj/SureBtn", 0.2);
        // DontOnClickPanel is waited out before the next round, for at most 20 waits of 0.5, 10 in
        // all; the reward ends the wait early.
        for (int waited = 0; waited < 20 && game().shows("DontOnClickPanel") && !game().shows("RoomReward");
             ++waited)
            game().wait(0.5);
    }
    // RoomReward can show before its CloseBtn does, so the button gets up to 10 more waits of 0.5
    // before the picture.
    for (int waited = 0; waited < 10 && !game().shows("RoomReward/CloseBtn"); ++waited)
        game().wait(0.5);
    see("room-reward");
    tap("RoomReward/CloseBtn");
    see("room-next-level", 1);
    // The upgrade panel may still be open once the reward is closed, and it has to go before Back
    // is tapped.
    if (game().shows("UpLevelPrefab"))
        tap("PanelObj/CloseBtn");
    tap("Back", 1.5);
    see("lobby-after-room");
}

// The instantiation in looks_test.cpp covers the suite named Tour only; ShopTour is a suite of its
// own, and its tests would not run without this one.
INSTANTIATE_TEST_SUITE_P(Looks, ShopTour, testing::ValuesIn(allLooks()), lookParamName);

} // namespace
} // namespace journeys
