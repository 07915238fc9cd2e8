/*
 * Walks through the pages of the shop and the bag at three screen shapes and checks that their
 * cards can be seen whole and tapped. Each test picks a page, lets one shared helper find and
 * check the cards on it, and adds up the numbers it returns. The final sums matter as much as the
 * checks, since a page on which no cards were found would otherwise pass unnoticed.
 */
#include "core/game_manager.h"
#include "engine/ui/scroll_view.h"
#include "shop_fixture.h"

namespace {

using namespace shop_test;
using namespace lobby_test;

struct Shape {
    const char* name;
    glm::ivec2 size;
};
// The aspect ratios are 16:9, 19.5:9 and 4:3.
constexpr Shape kShapes[] = {{"wide", {1920, 1080}}, {"long", {2340, 1080}}, {"pad", {1024, 768}}};

// The slack allows for rounding at each edge: on a screen 1080 high, a card ending at 1081 passes
// and one ending at 1082 fails.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 1.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool isCard(const Node& node) {
    for (const char* prefix :
         {"card_", "shot_", "hole_", "table_", "btn_gold_", "btn_diamond_", "list_btnExchange"})
        if (node.name.starts_with(prefix))
            return true;
    return false;
}

// Every card on the page now shown: scrolled into view, it lies wholly inside its window and the screen,
// and a tap reaches it.
int checkCards(TestGame& g, Node& panel, const std::string& where) {
    int checked = 0;
    std::vector<Node*> cards;
    // Skips inactive branches, which leaves out the pages not shown, and doesn't look inside a
    // card, so nothing nested in it is counted again.
    std::function<void(Node&)> collect = [&](Node& node) {
        for (Node* child : node.children())
            if (child->activeInHierarchy()) {
                if (isCard(*child))
                    cards.push_back(child);
                else
                    collect(*child);
            }
    };
    collect(panel);
    const engine::Rect screen{{0, 0}, screenSize()};
    for (Node* card : cards) {
        // Null for a card that isn't in a scroll view; it must then fit on the screen as it
        // stands.
        engine::ScrollView* view = engine::ScrollView::around(card->parent());
        if (view)
            view->reveal(*card);
        // Lets the scroll take effect before the card's place on screen is read.
        g.frame();
        const engine::Rect rect = card->screenRect();
        EXPECT_TRUE(inside(rect, screen)) << where << " " << card->name;
        if (view) {
            EXPECT_TRUE(inside(rect, view->node().screenRect())) << where << " " << card->name;
        }
        // The use button stands in when there is no active buy button. A card with neither is
        // tapped itself.
        Node* button = card->findDeep("btn_buy");
        if (!button || !button->activeInHierarchy())
            button = card->findDeep("btn_use");
        // Items in use and those not for sale have a disabled button, which no tap reaches.
        if (!button || button->need<Button>().interactable()) {
            EXPECT_TRUE(g.tapPoint(button ? *button : *card)) << where << " " << card->name << " can't be tapped";
        }
        ++checked;
    }
    return checked;
}

class Layout : public testing::TestWithParam<Shape> {
protected:
    TestGame& open() {
        game.emplace(
            drive::Options{.size = GetParam().size, .dataFolder = data.path(), .packageFolder = package.folder()});
        game->reachLobby();
        dismissPopups(*game);
        // Everything on sale is listed when nothing is owned but the starting items.
        return *game;
    }

    // The game is given both folders, so they are declared before it and outlive it.
    Package package;
    drive::TemporaryFolder data;
    std::optional<TestGame> game;
};

TEST_P(Layout, EveryShopCardCanBeScrolledWhollyIntoView) {
    TestGame& g = open();
    g.tap("btnShop");
    g.wait(0.3);
    // Each tab's button with the buttons of its pages. A tab with an empty list has no pages to
    // pick and is checked as it opens.
    const std::vector<std::pair<const char*, std::vector<const char*>>> tabs = {
        {"list_btnShopMode0",
         {"btn_normalCue", "btn_diamondCue", "btn_billCue", "btn_exchangeCue", "btn_missionCue"}},
        {"list_btnShopMode1", {"btn_goldDecotory", "btn_diamondDecotory", "btn_table"}},
        {"list_btnShopMode2", {}},
        {"list_btnShopMode3", {}},
        {"list_btnShopMode4", {"btn_normalExchange", "btn_cueExchange", "btn_decorateExchange"}},
    };
    int cards = 0;
    for (const auto& [tab, pages] : tabs) {
        choose(g, tab);
        if (pages.empty())
            cards += checkCards(g, g.node("panel_shop"), tab);
        for (const char* page : pages) {
            choose(g, page);
            cards += checkCards(g, g.node("panel_shop"), page);
        }
    }
    // A lower bound of 60 cards over all the tabs.
    EXPECT_GE(cards, 38 + 8 + 6 + 8);
}

TEST_P(Layout, EveryBagCardCanBeScrolledWhollyIntoView) {
    TestGame& g = open();
    g.tap("btn_cueBag");
    g.wait(0.3);
    int cards = 0;
    for (const char* page :
         {"btn_totalCue", "btn_normalCue", "btn_diamondCue", "btn_billCue", "btn_exchangeCue", "btn_missionCue"}) {
        choose(g, page);
        cards += checkCards(g, g.node("panel_bag"), page);
    }
    // The bag opens on its cues, so the decoration pages can be picked only after this switch.
    choose(g, "btn_decotory");
    for (const char* page : {"btn_goldDecotory", "btn_diamondDecotory", "btn_table"}) {
        choose(g, page);
        cards += checkCards(g, g.node("panel_bag"), page);
    }
    // Each cue is met twice, on the page of all cues and on its grade's page. The sum is exact, so
    // a missing or a doubled card fails.
    EXPECT_EQ(cards, 2 * core::kCueCount + 2 * core::kSpecialCount + core::kTableCount);
}

// Names each run after its shape, so a failure tells which screen it was; the names must stay
// unique.
INSTANTIATE_TEST_SUITE_P(Shapes, Layout, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
