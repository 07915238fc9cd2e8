// A payment that the host reports while no shop is open is credited once, and the screen in front says so.
// The under-age notice, which also comes from the host's answers, closes the shop.
#include "core/age_gate.h"
#include "lobby/hall_ui_manager.h"
#include "shop/my_shop.h"
#include "support/lobby_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using support::TestGame;

bool showsText(TestGame& game, const std::string& words) {
    return std::ranges::any_of(game.activeNodes(), [&](const engine::Node* node) {
        const auto* text = node->get<engine::Text>();
        return text && text->text() == words;
    });
}

TEST(MissedOrder, IsCreditedOnceAndShownWhereThePlayerIs) {
    TestGame game;
    // During start-up the diamonds arrive silently.
    game.sendFromHost("getQueryGold", "1");
    EXPECT_EQ(core::game().myDiamond.get(), 10 + 60);
    game.reachLobby();
    lobby_test::dismissPopups(game);

    game.sendFromHost("getQueryGold", "3");
    game.wait(0.5);
    EXPECT_EQ(core::game().myDiamond.get(), 70 + 600);
    EXPECT_TRUE(showsText(game, "Diamonds from an earlier payment were added: 600"));
    EXPECT_TRUE(game.shows("gongxihuode"));
    EXPECT_EQ(game.text("btnDiamond/textDiamond"), "670");

    game.run("start 2");
    game.wait(2);
    game.sendFromHost("getQueryGold", "0");
    game.wait(0.5);
    EXPECT_EQ(core::game().myDiamond.get(), 670 + 10);
    EXPECT_TRUE(showsText(game, "Diamonds from an earlier payment were added: 10"));
}

// Every panel open over the lobby that counts diamonds shows the credited ones at once, as the lobby's bar does.
TEST(MissedOrder, RefreshesTheOpenPanelsCounters) {
    const std::pair<const char*, const char*> panels[] = {
        {"btnShop", "panel_shop/bar/counters/btn_diamond/text_count"},
        {"btn_cueBag", "panel_bag/bar/counters/btn_diamond/text_count"},
        {"btn_luckyTurn", "panel_luckyTurn/frame/side/owned/diamonds/text_diamondCount"},
    };
    TestGame game;
    game.reachLobby();
    lobby_test::dismissPopups(game);
    int diamonds = core::game().myDiamond;
    for (const auto& [button, counter] : panels) {
        SCOPED_TRACE(button);
        game.tapAndWait(button);
        EXPECT_EQ(game.text(counter), std::to_string(diamonds));
        game.sendFromHost("getQueryGold", "3");
        game.wait(0.5);
        diamonds += 600;
        EXPECT_EQ(game.text(counter), std::to_string(diamonds));
        EXPECT_EQ(game.text("btnDiamond/textDiamond"), std::to_string(diamonds));
        for (const char* open : {"panel_shop", "panel_bag", "panel_luckyTurn", "gongxihuode", "DialogPrompt"})
            if (engine::Node* node = game.find(open))
                node->destroy();
        game.wait(0.3);
    }
}

// The under-age notice leaves no shop open beneath it: the player may only quit or switch account.
TEST(UnderAgeNotice, ClosesAnOpenShop) {
    TestGame game;
    game.reachLobby();
    lobby_test::dismissPopups(game);
    game.tapAndWait("btnShop");
    ASSERT_TRUE(game.shows("panel_shop"));
    lobby::hall()->showPrompt("A notice", true, 55, false);
    game.wait(0.2);
    EXPECT_TRUE(game.shows("panel_shop")) << "a plain prompt leaves the shop";
    lobby::hall()->showPrompt(core::underAgeNotice(), true, 55, true);
    game.wait(0.2);
    EXPECT_FALSE(game.shows("panel_shop"));
    EXPECT_FALSE(shop::MyShop::instance);
    EXPECT_TRUE(game.shows("btn_exitGame"));
}

} // namespace
