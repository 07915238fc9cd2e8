// The faces on the name plates: the computer has its own, every other rival the one the game drew.
#include "support/test_game.h"

#include <nlohmann/json.hpp>

namespace {

std::string rivalFace(support::TestGame& game) {
    const engine::PictureRef& picture = game.node("spr_headBg/rivalHead").need<engine::Image>().picture();
    return picture ? picture->path : "";
}

TEST(Avatars, TheComputerShowsItsOwnFaceAndAPlayerRivalHisAvatar) {
    struct Case {
        const char* command;
        std::string face;
    };
    const Case cases[] = {{"start 0", "UserHead/computer"},
                          {"start 1", "UserHead/role_"},
                          {"start 3", "UserHead/role_"},
                          {"start 4", "UserHead/role_"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.command);
        support::TestGame game;
        game.expectProblem("UserHead/"); // the avatars are drawn elsewhere
        game.run(each.command);
        EXPECT_TRUE(rivalFace(game).starts_with(each.face)) << rivalFace(game);
    }
}

} // namespace
