// A payment that the host reports while no shop is open is credited once, and the screen in front says so.
#include "lobby/hall_ui_manager.h"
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

} // namespace
