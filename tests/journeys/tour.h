#pragma once

#include "support/test_game.h"

namespace journeys {

using namespace prelude;

// One language at one screen size.
struct Look {
    std::string language;
    glm::ivec2 size;
};
std::string lookName(const Look& look);
void PrintTo(const Look& look, std::ostream* out);

// A tour of the game's screens by taps. Each screen reached is looked at: the problems it brings fail
// the test under the screen's name, and with EIGHTBALL_TOUR_SHOTS set its picture is written into that
// folder, as LANGUAGE-WxH/JOURNEY-NN-SCREEN.png.
class Tour : public testing::TestWithParam<Look> {
protected:
    void TearDown() override;

    support::TestGame& start(std::vector<std::string> settings = {});
    support::TestGame& game() { return *game_; }
    // Lets the screen settle, then checks and keeps it.
    void see(const std::string& screen, double settle = 0.6);
    // Taps and looks at what the tap opened.
    void tapTo(std::string_view name, const std::string& screen, double settle = 0.6);
    void tap(std::string_view name, double seconds = 0.5);
    void closeStartUpPopups();
    // With the host asking: agrees to the privacy terms and signs in.
    void signIn();

private:
    std::string journey() const;

    std::unique_ptr<support::TestGame> game_;
    std::size_t problemsSeen_ = 0;
    int shots_ = 0;
};

// Lays the shots of each folder under `folder` out on contact sheets of sixteen, FOLDER-1.png and on.
void writeContactSheets(const std::filesystem::path& folder);

} // namespace journeys
