// The tour's checks find what they look for: a screen with a fault is not passed as clean.
#include "core/language_manager.h"
#include "support/test_game.h"

namespace {

using namespace prelude;

TEST(TourChecks, ATextTooLongForItsBoxAndAMissingTextKeyAreProblems) {
    support::TestGame game;
    game.reachLobby();
    game.expectProblem("text outside its box");
    game.expectProblem("lobby.no.such.key");
    const std::size_t before = game.problems().size();
    game.node("btn_showLevelReward/lv").need<Text>().setText("Level Level Level Level");
    game.wait(0.1);
    ASSERT_EQ(game.problems().size(), before + 1);
    EXPECT_THAT(game.problems().back(), testing::HasSubstr("btn_showLevelReward/lv"));
    game.node("btn_showLevelReward/lv").need<Text>().setText(core::tr("lobby.no.such.key"));
    game.wait(0.1);
    EXPECT_THAT(game.problems(), testing::Contains(testing::HasSubstr("lobby.no.such.key")));
}

} // namespace
