/*
 * Checks what the gold and exchange tabs take and give, and the energy counter in the shop's bar.
 * The tests set balances and daily counts directly, tap a pack or row, then compare the game's
 * state with the text on screen. Many balances sit exactly at a price or one below it, so a wrong
 * charge or a second purchase shows at once.
 */
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/profile.h"
#include "core/stored.h"
#include "shop/my_shop.h"
#include "shop_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using namespace shop_test;
using namespace lobby_test;
using core::game;

class GoldAndExchange : public LobbyTest {
protected:
    TestGame& open(int tab, std::vector<std::string> settings = {}) {
        openLobby(std::move(settings));
        return reopen(tab);
    }
    // Needs the lobby on screen with the shop closed, so a test can change the state first and
    // open the shop on it afterwards.
    TestGame& reopen(int tab) {
        TestGame& g = lobby->game;
        g.tap("btnShop");
        g.wait(0.2);
        choose(g, "list_btnShopMode" + std::to_string(tab));
        return g;
    }
    static std::string bills() { return core::DefineData::GetSuperMoney.get().get_str(); }
};

TEST_F(GoldAndExchange, GoldPacksCostTheirDiamonds) {
    TestGame& g = open(shop::TabGold);
    g.setGold(0);
    // One diamond pays for pack 0 exactly once: 0 diamonds and 1000 gold are left even after a
    // double tap.
    game().myDiamond = 1;
    doubleTap(g, "btn_gold_0");
    EXPECT_EQ(game().myDiamond, 0);
    EXPECT_EQ(g.gold(), "1000");
    dismissPopups(g);
    EXPECT_TRUE(g.shows("panel_shop")) << "a gold pack leaves the shop open";
    game().myDiamond = 999;
    g.tap("btn_gold_6");
    EXPECT_EQ(game().myDiamond, 999);
    EXPECT_EQ(g.gold(), "1000");
    EXPECT_EQ(g.text("text_toast"), core::tr("100243"));
}

// Five videos a day; the count is spent only by a watched video, also one that ends after the shop closed.
TEST_F(GoldAndExchange, TheFreePackPaysForAWatchedVideoFiveTimesADay) {
    TestGame& g = open(shop::TabGold);
    g.setGold(0);
    // The stored number is the videos still left, so 2 becomes 1 and the label reads 1/5.
    prefs().setInt(shop::kFreeGoldCountKey, 2);
    g.tap("btn_gold_7");
    g.wait(1.5);
    EXPECT_EQ(g.gold(), "10000");
    EXPECT_EQ(g.text("btn_gold_7/spr_buyIt/text_count"), "1/5");
    dismissPopups(g);

    g.tap("btn_gold_7");
    // There is no wait after the tap on the pack: the shop closes while the video is still
    // running, and the gold must come all the same.
    g.tap("panel_shop/bar/btnGoHome");
    g.wait(1.5);
    EXPECT_EQ(g.gold(), "20000");
    // The fallback of 5 keeps a missing key from passing for a used-up day.
    EXPECT_EQ(prefs().getInt(shop::kFreeGoldCountKey, 5), 0);
    dismissPopups(g);

    reopen(shop::TabGold);
    EXPECT_EQ(g.text("btn_gold_7/spr_buyIt/text_count"), "0/5");
    EXPECT_FALSE(g.node("btn_gold_7").need<Button>().enabled);
}

TEST_F(GoldAndExchange, WithoutVideosPackZeroTakesTheFreePacksPlace) {
    TestGame& g = open(shop::TabGold, {"host.videos=false"});
    // The pack is switched off, not removed, so it can still be reached through its panel.
    Node& seven = g.node("panel_shop").child("btn_gold_7");
    EXPECT_FALSE(seven.activeSelf());
    EXPECT_FALSE(g.shows("btn_gold_7"));
    EXPECT_GT(g.node("btn_gold_0").localPosition().x, g.node("btn_gold_6").localPosition().x);
}

// An exchange takes one of the day's ten; with none left the rows are closed until the next day.
TEST_F(GoldAndExchange, ExchangesTakeBillsAndOneOfTheDaysTen) {
    TestGame& g = open(shop::TabExchange);
    const std::string gold = g.gold();
    // One bill short of the 100000 that row 0 costs: no bills are taken and the day's count stays
    // at 10.
    core::DefineData::GetSuperMoney = core::BigInt(99999);
    g.tap("list_btnExchange0");
    EXPECT_EQ(bills(), "99999");
    EXPECT_EQ(g.text("text_toast"), core::tr("100311"));
    EXPECT_EQ(g.text("text_exchangeRefreshInfo"), "10/10");

    core::DefineData::GetSuperMoney = core::BigInt(100000);
    doubleTap(g, "list_btnExchange0");
    EXPECT_EQ(bills(), "0");
    EXPECT_EQ(std::stoll(g.gold()), std::stoll(gold) + 10000);
    EXPECT_EQ(game().myCanExchangeCount, 9);
    dismissPopups(g);
    // Rebuilt on the exchange tab's first page.
    EXPECT_TRUE(g.node("list_btnShopMode4").activeInHierarchy());
    EXPECT_EQ(g.text("text_exchangeRefreshInfo"), "9/10");

    // Energy one below its limit: the row fills it and the bar's energy button closes.
    game().myEnergy = 9;
    core::DefineData::GetSuperMoney = core::BigInt(100000);
    // The last exchange of the day, so one tap checks both the filled energy and the closed rows.
    game().myCanExchangeCount = 1;
    g.tap("list_btnExchange4");
    EXPECT_GE(game().myEnergy, 10);
    EXPECT_FALSE(g.node("panel_shop").child<Button>("btn_energy").interactable());
    dismissPopups(g);
    EXPECT_EQ(g.text("text_exchangeRefreshInfo"), "0/10");
    EXPECT_FALSE(g.node("list_btnExchange0").need<Button>().interactable());
    EXPECT_EQ(g.text("text_toast"), core::tr("shop.exchange.none"));

    // A day passes with the shop open; the rows must open again without the shop being reopened.
    g.run("clock 86400");
    g.frame();
    EXPECT_EQ(g.text("text_exchangeRefreshInfo"), "10/10");
    EXPECT_TRUE(g.node("list_btnExchange0").need<Button>().interactable());
}

TEST_F(GoldAndExchange, TheShopsEnergyCounterFollowsTheEnergyThatComesBack) {
    openLobby();
    game().myEnergy = 7;
    core::storeTime(core::kEnergyRestoreTimeKey, engine::now());
    TestGame& g = reopen(shop::TabGold);
    EXPECT_EQ(g.text("btn_energy/text_limit/text_count"), "7/10");
    // A point comes back after ten minutes. The extra second puts the clock just past that, so 7
    // becomes 8 and not 9.
    g.moveClock(10 * 60 + 1);
    g.wait(1);
    EXPECT_EQ(game().myEnergy, 8);
    EXPECT_EQ(g.text("btn_energy/text_limit/text_count"), "8/10");
}

} // namespace
