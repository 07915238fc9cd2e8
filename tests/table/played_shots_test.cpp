// The referee judged on staged shots really played: the balls laid out on the table, the cue ball struck
// through the controls, and the physics left to make the events. Each ends in the verdict the same shot gets
// from its events alone.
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

// The balls of a group still to pot when `down` of them are: the lowest numbers went first. An empty list
// holds the 8.
std::vector<int> stillToPot(bool solids, int down) {
    std::vector<int> left;
    for (int n = (solids ? 1 : 9) + down; n <= (solids ? 7 : 15); ++n)
        left.push_back(n);
    if (left.empty())
        left.push_back(table::kBlackBall);
    return left;
}

// The match record and the remaining-ball bars as `before` describes them, on the table that has just opened.
void setUpTable(TableLab& lab, const Before& before) {
    auto& state = core::game();
    state.g_nNowShootPlayerID = before.shooter;
    state.g_nPlayer1OwnSolid = before.player1Group;
    state.playersHaveHitTypes = before.player1Group != 0;
    const bool player1Solids = before.player1Group == 1;
    state.g_bNowShooterSolids = before.shooter == 1 ? player1Solids : !player1Solids;
    state.g_solidInHole = before.solidsDown;
    state.g_stripedInHole = before.stripesDown;
    state.g_bIsCueBallFree = before.isBreak;
    state.m_bIsServeFreeState = before.isBreak;
    state.list_ballTouchCushion.clear();
    if (!before.isBreak)
        state.list_ballTouchCushion = {"Ball4"};
    auto& bars = *lab.cue().m_ballInHoleUIController;
    bars.onTableBallIndexLeft = stillToPot(player1Solids || before.player1Group == 0,
                                           before.player1Group == 2 ? before.stripesDown : before.solidsDown);
    bars.onTableBallIndexRight =
        stillToPot(before.player1Group == 2, before.player1Group == 2 ? before.solidsDown : before.stripesDown);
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
    auto& state = core::game();
    setUpTable(lab, shot.before);
    lab.clear();
    lab.put(table::kCueBallNumber, layout.cue);
    for (const auto& [n, at] : layout.balls)
        lab.put(n, at);

    // The foul as the judgment leaves it, before the turn change clears the record, and the re-spot.
    Verdict played;
    auto& hooks = lab.cue().hooks;
    const auto judged = hooks.display.allowHighRateAgain.call;
    hooks.display.allowHighRateAgain = [&, judged] {
        played.foul = state.g_bHasFault;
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
    std::string where;
    for (int n = 0; n < 16; ++n)
        if (lab.living(n))
            where += fmt::format(" {} ({:.2f}, {:.2f})", n, lab.at(n).x, lab.at(n).z);
    EXPECT_EQ(played, shot.expected) << "balls left:" << where;
}

INSTANTIATE_TEST_SUITE_P(Referee, PlayedShot, testing::ValuesIn(playable()));

} // namespace
