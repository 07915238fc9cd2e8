#include "core/game_manager.h"
#include "shop/cards.h"
#include "shop/my_shop.h"
#include "shop_fixture.h"

namespace {

using namespace shop_test;
using namespace lobby_test;
using core::game;

class Listings : public LobbyTest {
protected:
    TestGame& open() {
        TestGame& g = openLobby();
        g.tap("btnShop");
        g.wait(0.2);
        return g;
    }
    // The names of the cards on a page, top row first, left to right.
    static std::vector<std::string> cardsOn(Node& page) {
        const auto children = page.children();
        std::vector<Node*> cards(children.begin(), children.end());
        std::ranges::stable_sort(cards, [](const Node* a, const Node* b) {
            return a->anchoredPosition.y != b->anchoredPosition.y ? a->anchoredPosition.y > b->anchoredPosition.y
                                                                  : a->anchoredPosition.x < b->anchoredPosition.x;
        });
        std::vector<std::string> names;
        for (const Node* card : cards)
            names.push_back(card->name);
        return names;
    }
};

// A new player owns only the starting items: each page lists what is for sale in its currency and not owned,
// in catalogue order, and nothing that can't be bought.
TEST_F(Listings, ANewPlayersShopListsWhatIsForSaleOnItsOwnPage) {
    TestGame& g = open();
    Node& shop = g.node("panel_shop");
    const std::string pages = "myscrollView/Viewport/Panel/";
    const struct {
        std::string page;
        std::vector<std::string> cards;
    } expected[] = {
        {"panel_cue/" + pages + "Content_gold", {"card_1-2", "card_1-4"}},
        {"panel_cue/" + pages + "Content_diamond", {"card_2-2", "card_2-3", "card_2-4"}},
        {"panel_cue/" + pages + "Content_bill", {"card_3-1", "card_3-2"}},
        {"panel_cue/" + pages + "Content_exchange", {"card_4-4", "card_4-5"}},
        {"panel_cue/" + pages + "Content_mission", {"card_5-5"}},
        {"panel_exchange/" + pages + "panel_exchange_cue",
         {"card_2-5", "card_3-4", "card_4-2", "card_4-3", "card_5-3"}},
        {"panel_exchange/" + pages + "panel_exchange_decorate",
         {"shot_4", "shot_5", "shot_9", "shot_12", "hole_3", "hole_5", "hole_6", "hole_12", "table_3", "table_7"}},
    };
    for (const auto& [page, cards] : expected) {
        SCOPED_TRACE(page);
        EXPECT_EQ(cardsOn(shop.child(page)), cards);
    }
    // Ten cards in three rows make the page taller than its window.
    EXPECT_FLOAT_EQ(shop.child("panel_exchange/" + pages + "panel_exchange_decorate").size().y, 3 * 410);
}

// The grid of both panels: cue cards one under another, decoration cards four to a row from the top. A page
// is as tall as its cards; up to two rows of decorations, no taller than the view.
TEST(ListingGrid, CardsStandWhereTheirNumberPutsThem) {
    EXPECT_FLOAT_EQ(shop::cueCardY(1, 1), 0);
    for (const auto& [card, y] : {std::pair{1, 410.f}, {2, 0.f}, {3, -410.f}})
        EXPECT_FLOAT_EQ(shop::cueCardY(3, card), y);
    for (const auto& [count, height] : {std::pair{0, 410.f}, {1, 410.f}, {3, 1230.f}})
        EXPECT_FLOAT_EQ(shop::cuePageHeight(count), height) << count;

    const struct {
        int count, card;
        Vec2 at;
        float view, pageHeight;
    } cases[] = {
        {3, 0, {-592.5f, 0}, 810, 410},      {3, 2, {197.5f, 0}, 810, 410},      {6, 0, {-592.5f, 205}, 810, 810},
        {6, 5, {-197.5f, -205}, 810, 810},   {6, 5, {-197.5f, -205}, 1170, 820}, {9, 3, {592.5f, 410}, 810, 1230},
        {9, 8, {-592.5f, -410}, 1170, 1230}, {6, 5, {-197.5f, -205}, 700, 820},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " cards, card " << c.card << ", view " << c.view);
        const Vec2 at = shop::decorCardAt(c.card, shop::decorRows(c.count));
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
        EXPECT_FLOAT_EQ(shop::decorPageHeight(c.count, c.view), c.pageHeight);
    }
}

// On a 16:9 screen the well stays as it is drawn; on a pad's taller screen it grows with the page shown, as
// far as the scroll view reaches, so that no empty well is left under the cards.
TEST(ListingWell, OnAPadTheWellFitsThePageShown) {
    const struct {
        glm::ivec2 size;
        std::vector<std::pair<const char*, float>> tabs;
    } screens[] = {
        {{1920, 1080}, {{"btn_diamondCue", 810}, {"btn_missionCue", 810}, {"btn_normalCue", 810}}},
        {{1024, 768}, {{"btn_diamondCue", 1170}, {"btn_missionCue", 810}, {"btn_normalCue", 820}}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.size.x << "x" << screen.size.y);
        TestGame g({.size = screen.size});
        g.reachLobby();
        if (g.find("panel_dailySign"))
            g.tapAndWait("panel_dailySign/frame/btn_close", 0.5);
        g.tapAndWait("btnShop", 0.5);
        const Node& well = g.node("panel_cue/well");
        const Node& view = g.node("panel_cue/myscrollView");
        for (const auto& [tab, height] : screen.tabs) {
            g.tapAndWait(tab, 0.3);
            EXPECT_FLOAT_EQ(well.size().y, height) << tab;
            // The well starts where the scroll view does, and the page at its top.
            EXPECT_NEAR(well.screenRect().max.y, view.screenRect().max.y, 1) << tab;
            EXPECT_NEAR(g.node("panel_cue/myscrollView/Viewport/Panel").screenRect().max.y, view.screenRect().max.y,
                        1)
                << tab;
        }
    }
}

// One effect sample at a time: the one shown before goes when the next is asked for.
TEST_F(Listings, TheEffectPreviewShowsOneSampleAtATime) {
    TestGame& g = open();
    g.tap("list_btnShopMode1");
    Node& page = g.node("panel_shop/panel_decotory/myscrollView/Viewport/Panel/Content_gold");
    const auto cards = cardsOn(page);
    ASSERT_GE(cards.size(), 2u);
    for (const std::size_t i : {std::size_t(0), std::size_t(1)}) {
        g.tap(cards[i] + "/btn_showSample");
        g.frame();
        Node& holder = g.node("panel_shop/panel_specialSample/obj_special");
        ASSERT_EQ(holder.childCount(), 1u);
        EXPECT_EQ(holder.children().front()->name,
                  "GameAnimations/UseForUI/ShootSpecial" + cards[i].substr(std::string("shot_").size()));
        g.tap("btn_closeSample");
        EXPECT_FALSE(g.shows("panel_specialSample"));
    }
}

} // namespace
