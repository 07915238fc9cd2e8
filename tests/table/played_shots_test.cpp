// The referee judged on staged shots really played: the balls laid out on the table, the cue ball struck
// through the controls, and the physics left to make the events. Each touches the shot's first ball, pots
// the shot's balls and ends in the verdict the same shot gets from its events alone.
#include "core/game_manager.h"
#include "staged_shots.h"
#include "support/table_lab.h"
#include "support/test_game.h"
#include "table/in_hole_ball_ui.h"

#include <gmock/gmock.h>

namespace {

using namespace staged;
using support::TableLab;
using support::TestGame;

// The balls of a group still to pot when `down` of them are: those that went down are the lowest numbers
// not in the layout. An empty list holds the 8.
std::vector<int> stillToPot(bool solids, int down, const Layout& layout) {
    std::vector<int> left;
    for (int n = solids ? 1 : 9; n <= (solids ? 7 : 15); ++n)
        if (down > 0 && std::ranges::none_of(layout.balls, [n](const auto& ball) { return ball.first == n; }))
            --down;
        else
            left.push_back(n);
    if (left.empty())
        left.push_back(table::kBlackBall);
    return left;
}

// The match record and the remaining-ball bars as `before` describes them, on the table that has just opened.
void setUpTable(TableLab& lab, const Before& before, const Layout& layout) {
    staged::setTurn(core::game(), before);
    auto& bars = *lab.cue().m_ballInHoleUIController;
    const bool player1Stripes = before.player1Group == 2;
    const int solidsDown = before.solidsDown, stripesDown = before.stripesDown;
    bars.onTableBallIndexLeft = stillToPot(!player1Stripes, player1Stripes ? stripesDown : solidsDown, layout);
    bars.onTableBallIndexRight = stillToPot(player1Stripes, player1Stripes ? solidsDown : stripesDown, layout);
}

std::vector<Shot> playable() {
    std::vector<Shot> shots;
    std::ranges::copy_if(staged::shots(), std::back_inserter(shots),
                         [](const Shot& s) { return s.layout.has_value(); });
    return shots;
}

struct PlayedShot : testing::TestWithParam<Shot> {};

TEST_P(PlayedShot, EndsInItsVerdict) {
    const Shot& shot = GetParam();
    const Layout& layout = *shot.layout;
    TestGame game;
    TableLab lab(game, int(shot.before.mode));
    // The table's start is over: its last step clears the scratch flag.
    game.wait(1.5);
    auto& state = core::game();
    setUpTable(lab, shot.before, layout);
    lab.clear();
    lab.put(table::kCueBallNumber, layout.cue);
    for (const auto& [n, at] : layout.balls)
        lab.put(n, at);

    // The foul as the judgment leaves it, before the turn change clears the record, and the re-spot.
    Verdict played;
    auto& hooks = lab.cue().hooks;
    const auto judged = hooks.display.allowHighRateAgain.call;
    int firstBall = -1;
    std::vector<int> potted;
    hooks.display.allowHighRateAgain = [&, judged] {
        played.foul = state.g_bHasFault;
        firstBall = state.g_nFirstCollisionNum;
        if (state.g_bCueBallInHole)
            potted.push_back(table::kCueBallNumber);
        if (judged)
            judged();
    };
    const auto respotted = hooks.balls.cueBallRespotted.call;
    hooks.balls.cueBallRespotted = [&, respotted] {
        played.respot = lab.cue().bIsNewPosCenter ? table::Respot::FromCentre : table::Respot::BehindHeadString;
        if (respotted)
            respotted();
    };

    const int aimed = lab.aim(layout.aimAt - layout.cue);
    EXPECT_EQ(aimed, layout.balls.empty() ? 0 : layout.balls.front().first) << "the aim meets the first ball";
    // The stroke takes the ball in hand away, as the power slider's does.
    state.g_bIsCueBallFree = false;
    lab.strike(layout.power, layout.spin);
    ASSERT_TRUE(lab.finish()) << "the shot ends";
    played.decision = state.g_player1Win    ? Verdict::Player1Wins
                      : state.g_player1Lose ? Verdict::Player1Loses
                                            : Verdict::Undecided;
    played.player1Group = state.g_nPlayer1OwnSolid;
    played.nextShooter = state.g_nNowShootPlayerID;
    played.ballInHand = state.g_bIsCueBallFree;
    for (int n = 1; n < 16; ++n)
        if (lab.dropped(n))
            potted.push_back(n);
    // The table made the shot's own events: its first ball and its pots.
    int expectedFirst = -1;
    std::vector<int> expectedPots;
    for (const Event& event : shot.events) {
        if (event.kind == Event::First && expectedFirst < 0)
            expectedFirst = event.ball;
        if (event.kind == Event::Pot)
            expectedPots.push_back(event.ball);
    }
    std::ranges::sort(expectedPots);
    EXPECT_EQ(firstBall, expectedFirst) << "the first ball touched";
    EXPECT_EQ(potted, expectedPots) << "the balls potted";
    std::string where;
    for (int n = 0; n < 16; ++n)
        if (lab.living(n))
            where += fmt::format(" {} ({:.2f}, {:.2f})", n, lab.at(n).x, lab.at(n).z);
    EXPECT_EQ(played, shot.expected) << "balls left:" << where;
}

INSTANTIATE_TEST_SUITE_P(Referee, PlayedShot, testing::ValuesIn(playable()));

} // namespace
