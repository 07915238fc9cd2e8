/*
 * Test helpers that reach the shop's pages by tapping its buttons, and set or read balances and
 * ownership as the game holds them. itemsOnSale picks the items, showPageOf brings up the page of
 * one, going through choose for each tab, and setBalance and balance work on the currency that the
 * item's price type names. The item queries take no game, so they answer for whatever state is
 * current.
 */
#include "shop_fixture.h"

#include "core/game_manager.h"

namespace shop_test {

using core::game;

// A type that is neither gold nor diamonds goes to GetSuperMoney, here and in balance. Diamonds
// are narrowed to int, so the amount must fit one.
void setBalance(TestGame& g, int priceType, std::int64_t amount) {
    if (priceType == core::PriceInGold)
        g.setGold(amount);
    else if (priceType == core::PriceInDiamonds)
        game().myDiamond = int(amount);
    else
        core::DefineData::GetSuperMoney = core::BigInt(std::to_string(amount));
}

std::string balance(TestGame& g, int priceType) {
    if (priceType == core::PriceInGold)
        return g.gold();
    if (priceType == core::PriceInDiamonds)
        return std::to_string(game().myDiamond.get());
    return core::DefineData::GetSuperMoney.get().get_str();
}

std::vector<Item> itemsOnSale() {
    std::vector<Item> items;
    for (const ItemKind kind : core::kItemKinds)
        for (Item item{kind, 0}; item.index < Item::count(kind); ++item.index)
            if (core::isForSale(item.priceType()) && item.state() == core::Ownership::None)
                items.push_back(item);
    return items;
}

void choose(TestGame& g, std::string_view button) {
    // The button of the page already shown is not interactable.
    if (g.node(button).need<Button>().interactable())
        g.tap(button);
}

void showPageOf(TestGame& g, Item item) {
    if (!g.shows("panel_shop")) {
        g.tap("btnShop");
        g.wait(0.2);
    }
    constexpr const char* kSeries[] = {"btn_normalCue", "btn_diamondCue", "btn_billCue", "btn_exchangeCue",
                                       "btn_missionCue"};
    constexpr const char* kDecorations[] = {"", "btn_goldDecotory", "btn_diamondDecotory", "btn_table"};
    // A price in bills outranks the kind: cues and decorations alike then stand under the exchange
    // tab.
    const bool inBills = item.priceType() == core::PriceInBills;
    if (item.kind == ItemKind::Cue && !inBills) {
        choose(g, "list_btnShopMode0");
        // The first character of the index text picks the series: "2-2" gives '2' - '1' = 1,
        // btn_diamondCue.
        choose(g, kSeries[item.indexText()[0] - '1']);
    } else if (!inBills) {
        choose(g, "list_btnShopMode1");
        choose(g, kDecorations[int(item.kind)]);
    } else {
        choose(g, "list_btnShopMode4");
        choose(g, item.kind == ItemKind::Cue ? "btn_cueExchange" : "btn_decorateExchange");
    }
}

int inUseCount(ItemKind kind) {
    int count = 0;
    // Counts each item's own state, so a second one left in use shows as 2.
    for (Item item{kind, 0}; item.index < Item::count(kind); ++item.index)
        count += item.state() == core::Ownership::InUse;
    return count;
}

} // namespace shop_test
