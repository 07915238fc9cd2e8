#include "support/test_game.h"

namespace {

using support::TestGame;

TEST(StartUp, WaitsForTheAgeNoticeAndThenOpensTheLobby) {
    TestGame game;
    game.tap("btn_forAgeNotice");
    game.wait(5);
    EXPECT_EQ(game.text("text_percent"), "100%");
    EXPECT_EQ(engine::scene().name(), "myLoadingScene");
    game.tap("btn_return");
    game.wait(0.5);
    EXPECT_EQ(engine::scene().name(), "myHall");
}

} // namespace
