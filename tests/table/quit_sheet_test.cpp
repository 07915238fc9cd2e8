// The back key asks whether to quit, and while that question stands the match waits behind it: a player who
// stays finds the table exactly as it was left.
#include "support/test_game.h"
#include "table/cue_ball_controller.h"
#include "table/my_game_controller_script.h"

#include <nlohmann/json.hpp>

namespace {

using prelude::Vec3;
using support::TestGame;

enum class Moment { InHand, Rolling, ComputerThinks };

// What the player could see of the match: the balls, the turn, the clock and the cue.
drive::Json look(TestGame& game) {
    drive::Json seen = game.run("table");
    const auto& cue = *core::game().m_cueBallController;
    seen["clock"] = cue.script_gameController->playerLimitTime;
    seen["clockStopped"] = core::game().g_bNeedStopTimeCount;
    const Vec3 at = cue.obj_cue->worldPosition();
    seen["cue"] = {at.x, at.z, cue.obj_cue->rotation, cue.obj_cue->activeInHierarchy()};
    return seen;
}

// An AI-room match up to the moment, then `away` seconds over the quit sheet, if any, and 25 s of play.
// The back key's frame is a frame of the game; without the sheet a frame stands in for it.
drive::Json play(Moment moment, double away) {
    TestGame game;
    game.run("start 0");
    game.wait(3);
    if (moment == Moment::Rolling) {
        game.run("aim 1 0.05");
        game.run("shoot 0.9");
        game.wait(0.4);
    } else if (moment == Moment::ComputerThinks) {
        // The break pots; a shot that touches no ball gives the computer ball in hand, and it searches.
        game.run("aim 1 0");
        game.run("shoot 1");
        game.run("settle");
        game.run("aim 0 1");
        game.run("shoot 0.2");
        game.waitUntil([] { return core::game().g_nNowShootPlayerID == 2; }, 20);
        game.wait(1.5);
        EXPECT_FALSE(game.run("table")["moving"].get<bool>()) << "the computer has not struck yet";
    }
    if (away > 0) {
        game.back();
        EXPECT_TRUE(game.shows("Exit/sheet"));
        const drive::Json left = look(game);
        game.wait(away);
        EXPECT_EQ(look(game), left) << "the match went on behind the sheet";
        game.back();
        EXPECT_FALSE(game.shows("Exit")) << "the back key cancels the sheet";
    } else {
        game.frame();
    }
    game.wait(25);
    return look(game);
}

struct QuitSheet : testing::TestWithParam<Moment> {};

TEST_P(QuitSheet, TheMatchWaitsAndGoesOnAsIfNeverLeft) {
    EXPECT_EQ(play(GetParam(), 30), play(GetParam(), 0));
}

INSTANTIATE_TEST_SUITE_P(Moments, QuitSheet,
                         testing::Values(Moment::InHand, Moment::Rolling, Moment::ComputerThinks));

} // namespace
