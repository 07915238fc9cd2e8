/*
 * Gives the lobby tests a package folder of their own, a game brought as far as the lobby, and the
 * taps they share. A Package has to exist before a Lobby, which passes its folder to the game.
 */
#include "lobby_fixture.h"

#include "app/game.h"
#include "engine/store/files.h"

namespace lobby_test {

Package::Package() {
    namespace fs = std::filesystem;
    const fs::path game = app::findPackage();
    // The baked files are linked, but the data is copied, because files may be added to it below.
    fs::create_directory_symlink(fs::canonical(game / "baked"), folder() / "baked");
    fs::copy(fs::canonical(game / "data"), folder() / "data", fs::copy_options::recursive);
    const fs::path table = folder() / "data/scenes/myGamePlayScene.yaml";
    if (!fs::exists(table))
        engine::writeFileAtomically(table, "children:\n  - use: Services/Managers\n  - name: Table\n");
    if (!fs::exists(folder() / "data/Challenge.txt"))
        engine::writeFileAtomically(folder() / "data/Challenge.txt", "");
}

Lobby::Lobby(const Package& package, const std::filesystem::path& data, const std::string& now,
             std::vector<std::string> settings)
    : game({.settings = std::move(settings), .now = now, .dataFolder = data, .packageFolder = package.folder()}) {
    game.reachLobby();
}

void doubleTap(support::TestGame& game, std::string_view name) {
    // The point is found once, so the second tap lands there even if the first removed the button.
    const auto point = game.tapPoint(game.node(name));
    ASSERT_TRUE(point) << name << " can't be tapped";
    game.tapAt(*point);
    game.tapAt(*point);
}

void dismissPopups(support::TestGame& game) {
    // Closes at most four popups, waiting a second before each look because one may follow
    // another.
    for (int i = 0; i < 4; ++i) {
        game.wait(1);
        if (game.shows("btn_normalReward"))
            game.tap("btn_normalReward");
        else if (game.shows("tapArea"))
            game.tap("tapArea");
        else if (game.shows("panel_dailySign"))
            game.tap("panel_dailySign/frame/btn_close");
        else
            return;
    }
}

} // namespace lobby_test
