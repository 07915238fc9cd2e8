#include "core/game_manager.h"
#include "shop/cards.h"
#include "shop/my_shop.h"
#include "shop_fixture.h"

namespace {

using namespace shop_test;
using namespace lobby_test;
using core::game;
using core::Ownership;

class Purchases : public LobbyTest {
protected:
    TestGame& open(std::vector<std::string> settings = {}) { return openLobby(std::move(settings)); }
};

// Every item the shop sells: one short of its price is refused, the exact price buys it once even when the
// finger taps twice, it is still owned after a restart, and put in use from the bag it is the one the
// table takes.
TEST_F(Purchases, EveryItemIsBoughtOnceAtItsPriceKeptAcrossARestartAndUsedWhenEquipped) {
    TestGame& g = open();
    const std::vector<Item> onSale = itemsOnSale();
    ASSERT_GT(onSale.size(), 30u);
    for (const Item item : onSale) {
        SCOPED_TRACE(shop::cardName(item));
        const int type = item.priceType(), price = std::stoi(item.priceText());
        showPageOf(g, item);
        const std::string buy = shop::cardName(item) + "/btn_buy";
        setBalance(g, type, price - 1);
        g.tap(buy);
        EXPECT_EQ(item.state(), Ownership::None);
        EXPECT_EQ(balance(g, type), std::to_string(price - 1));
        EXPECT_TRUE(g.shows("text_toast"));
        setBalance(g, type, price);
        doubleTap(g, buy);
        EXPECT_EQ(item.state(), Ownership::Owned);
        EXPECT_EQ(balance(g, type), "0");
        EXPECT_THAT(g.text("gongxihuode//title"), testing::Not(testing::HasSubstr("won"))) << "bought, not won";
        dismissPopups(g);
        // The shop is built again on the same page, without the item.
        ASSERT_TRUE(g.shows("panel_shop"));
        EXPECT_FALSE(g.shows(buy));
        EXPECT_EQ(balance(g, type), "0");
    }
    g.tap("panel_shop/bar/btnGoHome");

    TestGame& again = open();
    for (const Item item : onSale)
        EXPECT_EQ(item.state(), Ownership::Owned) << shop::cardName(item);

    // Equipping from the bag: the item goes in use and stays the only one of its kind.
    again.tap("btn_cueBag");
    again.wait(0.3);
    for (const Item item : onSale) {
        SCOPED_TRACE(shop::cardName(item));
        if (item.kind == ItemKind::Cue) {
            choose(again, "btn_cue");
            choose(again, "btn_totalCue");
            again.tap(shop::cardName(item) + "/btn_use");
        } else {
            choose(again, "btn_decotory");
            constexpr const char* kPages[] = {"", "btn_goldDecotory", "btn_diamondDecotory", "btn_table"};
            choose(again, kPages[int(item.kind)]);
            again.tap(shop::cardName(item) + "/btn_buy");
        }
        EXPECT_EQ(Item::inUse(item.kind), item);
        EXPECT_EQ(item.state(), Ownership::InUse);
        for (const ItemKind kind : core::kItemKinds)
            EXPECT_EQ(inUseCount(kind), 1);
    }
    EXPECT_EQ(game().m_nCuePower, game().cueInUse().nStrength);
    const int cue = game().m_nUseCueIndex, table = game().m_nUseTableIndex;
    open();
    EXPECT_EQ(game().m_nUseCueIndex, cue);
    EXPECT_EQ(game().m_nUseTableIndex, table);
}

// The shop reopens where the player bought: the page of the cue, the table page of the decorations.
TEST_F(Purchases, TheRebuiltShopOpensOnThePageOfThePurchase) {
    TestGame& g = open();
    const Item cue = *Item::fromIndexText(ItemKind::Cue, "2-2");
    setBalance(g, cue.priceType(), 100000000);
    showPageOf(g, cue);
    g.tap(shop::cardName(cue) + "/btn_buy");
    dismissPopups(g);
    EXPECT_FALSE(g.node("btn_diamondCue").need<Button>().interactable());
    EXPECT_TRUE(g.shows("Content_diamond"));
    EXPECT_EQ(game().m_nRefureshShopIndex, 0);
    EXPECT_EQ(game().m_nRefureshShopPage, 0);

    // The table page chosen, then back to the cue tab's first page without a series button: the record
    // keeps the table page's number, and the rebuilt shop opens the third series page.
    g.tap("panel_shop/bar/btnGoHome");
    g.tap("btnShop");
    g.wait(0.2);
    choose(g, "list_btnShopMode1");
    choose(g, "btn_table");
    g.tap("list_btnShopMode0");
    game().myDiamond = 0;
    g.setGold(100000000);
    const Item first = itemsOnSale().front();
    ASSERT_EQ(first.kind, ItemKind::Cue);
    g.tap(shop::cardName(first) + "/btn_buy");
    EXPECT_EQ(game().m_nRefureshShopPage, 2);
    dismissPopups(g);
    EXPECT_TRUE(g.shows("Content_bill"));
}

} // namespace
