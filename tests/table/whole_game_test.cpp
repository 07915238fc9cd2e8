// Two people play a whole game of 8-ball on one device, from the break to the 8, through the table's own
// controls and physics; the referee decides it and the result screen shows.
#include "support/potting_player.h"
#include "support/test_game.h"
#include "table/cue_ball_controller.h"

#include <nlohmann/json.hpp>

namespace {

using support::PottingPlayer;
using support::TestGame;

TEST(WholeGame, TwoPlayersPlayFromTheBreakToTheEight) {
    for (const std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        TestGame game({.seed = seed});
        game.run("start 3");
        // The table opens with its banner; the breaker gets the cue after it.
        game.wait(2);
        // As a person waits: for the cue in hand, the controls shown and the balls at rest.
        const auto canShoot = [&] {
            const auto* cue = core::game().m_cueBallController.get();
            return core::game().hasCueInMyHand && cue && cue->obj_cue && cue->obj_cue->activeInHierarchy() &&
                   !cue->m_bShootSendMsg && !cue->m_bBallNowMoving;
        };
        PottingPlayer players[2] = {PottingPlayer(game), PottingPlayer(game)};
        players[1].playsFor = 2;
        bool breakShot = true;
        int shots = 0, groupsSetAfter = 0;
        drive::Json table = game.run("table");
        for (; table["winner"].get<int>() == 0 && shots < 150; ++shots) {
            game.waitUntil(canShoot, 10);
            players[game.run("table")["shooter"].get<int>() - 1].play(breakShot);
            breakShot = false;
            game.run("settle");
            game.wait(0.5);
            table = game.run("table");
            if (!groupsSetAfter && table["group"].get<int>() != 0)
                groupsSetAfter = shots + 1;
        }
        const int winner = table["winner"].get<int>();
        ASSERT_NE(winner, 0) << "no winner after " << shots << " shots";
        EXPECT_GT(groupsSetAfter, 0) << "the groups were never assigned";
        // The 8 decides: the winner cleared the group and potted it, or the other player lost on it.
        const bool eightDown = !table["balls"][8]["living"].get<bool>();
        EXPECT_TRUE(eightDown);
        const int winnersGroup = winner == 1 ? table["group"].get<int>() : 3 - table["group"].get<int>();
        int winnersLeft = 0;
        for (const auto& ball : table["balls"]) {
            const int n = ball["n"].get<int>();
            if (ball["living"].get<bool>() && n != 0 && n != 8 && (n < 8) == (winnersGroup == 1))
                ++winnersLeft;
        }
        if (winnersLeft > 0) {
            EXPECT_EQ(table["shooter"].get<int>(), 3 - winner) << "the loser potted the 8 early";
        }
        // The result waits for the last balls to come to rest in the return slide.
        game.wait(10);
        EXPECT_TRUE(std::ranges::any_of(game.activeNodes(),
                                        [](const engine::Node* node) {
                                            return node->path().find("DialogLocalDoubleResult") !=
                                                       std::string::npos &&
                                                   node->get<engine::Button>();
                                        }))
            << "no result screen; winner " << winner << ", shooter " << table["shooter"] << ", left " << winnersLeft
            << ", shots " << shots;
    }
}

} // namespace
