#pragma once

#include "core/game_manager.h"
#include "drive/driver.h"

#include <gmock/gmock.h>

namespace support {

using namespace prelude;

// The real game under the driver. A test fails if it ends with problems that it has not expected.
class TestGame : public drive::Driver {
public:
    using Driver::Driver;
    ~TestGame();

    // Runs through start-up until the lobby has opened.
    void reachLobby();
    // Taps, and lets what the tap set off play for a moment.
    void tapAndWait(std::string_view name, double seconds = 0.5);
    bool shows(std::string_view name) { return find(name) != nullptr; }
    // The topmost active node of that name; throws when there is none.
    Node& node(std::string_view name);
    std::string text(std::string_view name) { return node(name).need<Text>().text(); }
    // The stored gold, in full.
    std::string gold() { return prefs().getText("qv_fesko_gold_str", "50000"); }
    void setGold(std::int64_t amount) { prefs().setText("qv_fesko_gold_str", std::to_string(amount)); }
    // Problems that contain this text don't fail the test.
    void expectProblem(std::string part) { expected_.push_back(std::move(part)); }

private:
    std::vector<std::string> expected_;
};

} // namespace support
