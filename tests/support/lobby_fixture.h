#pragma once

#include "support/test_game.h"

namespace lobby_test {

using namespace prelude;

// The game's packaged data in a folder of its own, with a bare table scene where the game has none yet,
// so that an entry can load it.
class Package {
public:
    Package();
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    drive::TemporaryFolder folder_;
};

// A game on a lasting data folder, started at `now`, run through start-up to the lobby.
struct Lobby {
    Lobby(const Package& package, const std::filesystem::path& data, const std::string& now,
          std::vector<std::string> settings = {});
    support::TestGame game;
};

// Two taps on the same spot within a few frames, as a hasty finger makes them.
void doubleTap(support::TestGame& game, std::string_view name);

// Closes whatever reward popup is open, and the sign-in panel.
void dismissPopups(support::TestGame& game);

// Tests on one lasting data folder; each openLobby() starts the game on it again, at the same moment, and
// closes the start-up popups.
class LobbyTest : public testing::Test {
protected:
    support::TestGame& openLobby(std::vector<std::string> settings = {}) {
        lobby.emplace(package, data.path(), "2026-03-02T10:00:00", std::move(settings));
        dismissPopups(lobby->game);
        return lobby->game;
    }

    Package package;
    drive::TemporaryFolder data;
    std::optional<Lobby> lobby;
};

inline int gold(support::TestGame& game) {
    return std::stoi(game.gold());
}

} // namespace lobby_test
