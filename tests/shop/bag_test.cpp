#include "core/game_manager.h"
#include "core/language_manager.h"
#include "shop/cards.h"
#include "shop_fixture.h"

namespace {

using namespace shop_test;
using namespace lobby_test;
using core::game;
using core::Ownership;

class Bag : public LobbyTest {
protected:
    TestGame& open() {
        openLobby();
        lobby->game.tap("btn_cueBag");
        lobby->game.wait(0.3);
        return lobby->game;
    }
    static std::vector<Node*> cardsOf(TestGame& g, const std::string& name) {
        std::vector<Node*> found;
        std::function<void(Node&)> walk = [&](Node& node) {
            for (Node* child : node.children()) {
                if (child->name == name)
                    found.push_back(child);
                walk(*child);
            }
        };
        walk(g.node("panel_bag"));
        return found;
    }
};

// Bought in the bag, a cue's two cards (all cues, and its grade) both offer to use it; used, both say so,
// and the cue that was in use goes back to offering.
TEST_F(Bag, ACueBoughtInTheBagIsUsedFromEitherOfItsCards) {
    TestGame& g = open();
    const Item cue = *Item::fromIndexText(ItemKind::Cue, "1-2");
    const std::string card = shop::cardName(cue);
    g.setGold(199999);
    g.tap(card + "/btn_buy");
    EXPECT_EQ(cue.state(), Ownership::None);
    EXPECT_EQ(g.text("text_toast"), core::tr("100310"));
    g.setGold(200000);
    doubleTap(g, card + "/btn_buy");
    EXPECT_EQ(cue.state(), Ownership::Owned);
    EXPECT_EQ(g.gold(), "0");
    EXPECT_EQ(game().m_nRefureshShopIndex, 0);
    EXPECT_EQ(game().m_nRefureshShopPage, 0);
    dismissPopups(g);
    ASSERT_TRUE(g.shows("panel_bag")) << "the bag is not rebuilt";
    const auto twins = cardsOf(g, card);
    ASSERT_EQ(twins.size(), 2u);
    for (Node* twin : twins) {
        EXPECT_FALSE(twin->child("btn_buy").activeSelf());
        EXPECT_EQ(twin->child("btn_use/text_use").need<Text>().text(), core::tr("100092"));
    }
    g.tap(card + "/btn_use");
    EXPECT_EQ(Item::inUse(ItemKind::Cue), cue);
    EXPECT_EQ(game().m_nCuePower, game().listCueAttribute[std::size_t(cue.index)].nStrength);
    for (Node* twin : twins)
        EXPECT_EQ(twin->child("btn_use/text_use").need<Text>().text(), core::tr("100093"));
    for (Node* first : cardsOf(g, "card_1-1"))
        EXPECT_TRUE(first->child<Button>("btn_use").interactable());
    EXPECT_EQ(inUseCount(ItemKind::Cue), 1);
}

// A cue bought in a shop opened over the bag: its buy button in the bag turns to use and charges nothing.
TEST_F(Bag, ACueBoughtElsewhereSinceTheBagOpenedIsOfferedForUse) {
    TestGame& g = open();
    const Item cue = *Item::fromIndexText(ItemKind::Cue, "1-2");
    const std::string card = shop::cardName(cue);
    cue.grant();
    g.setGold(200000);
    g.tap(card + "/btn_buy");
    EXPECT_EQ(g.gold(), "200000");
    EXPECT_FALSE(g.shows("GameAnimations/daochu/gongxihuode"));
    for (Node* twin : cardsOf(g, card)) {
        EXPECT_FALSE(twin->child("btn_buy").activeSelf());
        EXPECT_TRUE(twin->child<Button>("btn_use").interactable());
    }
}

// Owned only: the pages hold the owned items alone, and the bag reopens on the layer it showed.
TEST_F(Bag, TheFilterShowsOwnedItemsOnlyAndKeepsTheLayer) {
    TestGame& g = open();
    g.tap("btn_decotory");
    g.tap("btn_onlyShowIHave");
    g.wait(0.2);
    EXPECT_FALSE(game().g_bBagShowAll);
    EXPECT_TRUE(g.node("panel_bag").child("panel_decotory").activeSelf());
    EXPECT_EQ(cardsOf(g, "shot_0").size(), 1u);
    EXPECT_TRUE(cardsOf(g, "shot_1").empty());
    g.tap("btn_cue");
    EXPECT_EQ(cardsOf(g, "card_1-1").size(), 2u);
    EXPECT_TRUE(cardsOf(g, "card_1-2").empty());
    // The lone card fills its page, which starts at the top of the scroll view.
    const engine::Node& lone = *cardsOf(g, "card_1-1").front();
    EXPECT_EQ(lone.anchoredPosition.y, 0);
    EXPECT_NEAR(lone.parent()->screenRect().max.y, g.node("panel_bag/panel_cue/myscrollView").screenRect().max.y,
                1);
    g.tap("btn_showAll");
    g.wait(0.2);
    EXPECT_EQ(cardsOf(g, "card_1-2").size(), 2u);
}

} // namespace
