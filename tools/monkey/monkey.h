#pragma once

#include "drive/driver.h"

#include <fstream>
#include <random>

namespace monkey {

using namespace prelude;

struct Options {
    std::uint64_t seed = 1;
    // Actions before the run ends; a run also ends at its first finding.
    long actions = 1000;
    // Where to run; empty: a fresh temporary folder.
    std::filesystem::path dataFolder = {};
    // Where each action is written before it is carried out, so that a run that dies can be replayed.
    std::filesystem::path journal = {};
    // Off for a profile that was damaged on purpose, whose amounts may read as anything.
    bool checkHoldings = true;
};

// What broke, at which action, with what the screen held then.
struct Finding {
    long action = 0;
    std::string what;
    std::string tree; // for a screen without a way out
};

// The player's stores of value and the things that can't be taken away from them.
struct Holdings {
    std::map<std::string, std::string> amounts; // key: stored text
    std::set<std::string> owned;                // item keys
    // For each facility of the room: (room, level, paid steps), which only grows.
    std::array<std::array<long, 3>, 4> facilities{};
};

// Plays random actions through the driver from a seed and checks after each that the game still holds:
// no amount below zero, nothing owned lost, and no screen that only the back key and its own buttons can't
// leave. Every action is a list of driver command lines (and "restart"), so a run replays exactly.
class Monkey {
public:
    explicit Monkey(Options options);
    ~Monkey();

    // Plays until the count is reached or something is found.
    std::optional<Finding> run();
    // Plays these actions, as actions() wrote them, with the same checks.
    std::optional<Finding> replay(const std::vector<std::string>& actions);

    const std::vector<std::string>& actions() const { return actions_; }
    // Problems the game logged on the way (missing texts, error lines), each once.
    const std::set<std::string>& problems() const { return problems_; }
    drive::Driver& driver() { return *driver_; }

    // What the seed's run would hold, for reading or printing.
    static Holdings holdingsOf(drive::Driver& driver);
    // "" when `later` keeps all that `earlier` held, else what went missing or below zero.
    static std::string lost(const Holdings& earlier, const Holdings& later);

private:
    enum class Kind { TapNode, TapPoint, Drag, Back, Wait, Pause, Host, Clock, Restart };

    std::pair<Kind, std::string> next();
    std::optional<Finding> play(long index, Kind kind, const std::string& action);
    std::string signature();
    std::string tree();
    std::string randomPoint();

    Options options_;
    std::mt19937_64 random_;
    std::optional<drive::TemporaryFolder> temporary_;
    std::unique_ptr<drive::Driver> driver_;
    std::vector<std::string> actions_;
    std::set<std::string> problems_;
    std::size_t problemsSeen_ = 0;
    std::optional<Holdings> holdings_;
    std::string screen_;
    long sameScreen_ = 0, escaping_ = 0;
    std::ofstream journal_;
};

} // namespace monkey
