// Two people play a whole game of 8-ball on one device, from the break to the 8, through the table's own
// controls and physics; the referee decides it and the result screen shows.
#include "support/potting_player.h"
#include "support/test_game.h"
#include "table/cue_ball_controller.h"

#include <nlohmann/json.hpp>

namespace {

using prelude::Vec2;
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

// The plain player who plays the benches' games sinks a ball lying close along a cushion: it sends the ball
// along the cushion into the corner, not at the middle of the mouth, which would meet the cushion first.
TEST(WholeGame, ThePlainPlayerSinksABallRunningCloseAlongACushion) {
    struct Case {
        Vec2 cue, ball;
        int pocket;
    };
    const Case cases[] = {
        {{4.144f, -2.842f}, {1.342f, -2.711f}, 5}, // a long pot down the bottom cushion to the -x corner
        {{-3.0f, -2.75f}, {0.8f, -2.93f}, 3},      // up the bottom cushion to the +x corner
        {{5.05f, 1.2f}, {5.16f, -0.6f}, 3},        // down the +x end cushion
        {{-4.6f, 0.6f}, {-5.12f, -1.2f}, 5},       // down the -x end cushion
    };
    for (const auto& shot : cases) {
        SCOPED_TRACE(testing::Message() << "ball at " << shot.ball.x << ", " << shot.ball.y);
        TestGame game({.seed = 1});
        game.run("start 2 1");
        game.wait(3);
        // The others parked in a row out of the way, along the +z side.
        std::vector<PottingPlayer::Ball> balls{{1, shot.ball}};
        for (int n = 2; n <= 15; ++n) {
            const Vec2 at{-4.6f + 0.4f * float(n - 2), 1.6f};
            game.run(fmt::format("place {} {} {}", n, at.x, at.y));
            balls.push_back({n, at});
        }
        game.run(fmt::format("place 0 {} {}", shot.cue.x, shot.cue.y));
        game.run(fmt::format("place 1 {} {}", shot.ball.x, shot.ball.y));
        const auto pot = PottingPlayer::bestPot(shot.cue, balls, {1});
        ASSERT_EQ(pot.ball, 1);
        EXPECT_EQ(pot.pocket, shot.pocket);
        game.run(fmt::format("aim {} {}", pot.aim.x, pot.aim.y));
        game.run(fmt::format("shoot {}", pot.power));
        game.run("settle");
        EXPECT_FALSE(game.run("table")["balls"][1]["living"].get<bool>()) << "power " << pot.power;
    }
}

} // namespace
