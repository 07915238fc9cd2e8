// The tour's checks find what they look for: a screen with a fault is not passed as clean.
#include "core/language_manager.h"
#include "engine/ui/row.h"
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

// A row places what it shows about its middle; moved as well, by code of a panel, it takes its buttons off
// the middle with it.
TEST(TourChecks, ARowMovedFromWhereItsTemplatePutItIsAProblem) {
    support::TestGame game;
    game.reachLobby();
    game.expectProblem("row moved");
    EXPECT_THAT(game.problems(), testing::Not(testing::Contains(testing::HasSubstr("row moved"))));
    const auto nodes = game.activeNodes();
    const auto row = std::ranges::find_if(nodes, [](Node* node) { return node->get<engine::Row>() != nullptr; });
    ASSERT_NE(row, nodes.end());
    (*row)->moveBy(175, 0);
    game.wait(0.1);
    EXPECT_THAT(game.problems(), testing::Contains(testing::AllOf(testing::HasSubstr("row moved 175 units"),
                                                                  testing::HasSubstr((*row)->path()))));
}

// Words keep a margin inside the card they are drawn on, framed or not; beside a picture, as a label, they
// are not on it.
TEST(TourChecks, WordsThatRunUpToTheEdgeOfTheirCardAreAProblem) {
    support::TestGame game;
    game.reachLobby();
    game.expectProblem("comes within");
    EXPECT_THAT(game.problems(), testing::Not(testing::Contains(testing::HasSubstr("comes within"))));
    game.node("btnVsAI/caption").setSize({300, 60});
    game.wait(0.1);
    EXPECT_THAT(game.problems(),
                testing::Contains(testing::HasSubstr("btnVsAI/caption comes within 6 units of the edge of")));
}

// Two controls that a tap reaches may not lie over each other; a control within another, a picture's clear
// margin and what a clipping node cuts off are no overlap. The lobby on the shortest screen is clean.
TEST(TourChecks, ControlsThatLieOverEachOtherAreAProblem) {
    support::TestGame game(drive::Options{.size = {1900, 600}});
    game.reachLobby();
    game.tapAndWait("panel_dailySign/frame/btn_close");
    game.expectProblem("lie over each other");
    EXPECT_THAT(game.problems(), testing::Not(testing::Contains(testing::HasSubstr("lie over each other"))));
    const engine::Rect badge = game.node("btn_showLevelReward").screenRect();
    Node& pill = game.node("OutputMeney");
    pill.moveBy(badge.center().x - pill.screenRect().center().x, badge.min.y - pill.screenRect().max.y + 20);
    game.wait(0.1);
    EXPECT_THAT(game.problems(), testing::Contains(testing::AllOf(testing::HasSubstr("btn_showLevelReward and"),
                                                                  testing::HasSubstr("BuddyOut lie over each "
                                                                                     "other by 130 by 20"))));
}

} // namespace
