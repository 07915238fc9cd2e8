/*
 * Plays a game through a Driver with random actions and stops at the first that leaves it broken.
 * run() takes actions from next() and replay() takes recorded ones; both pass them to play(),
 * which carries them out and checks the result. An action is one line of text, "name: command;
 * command  # note", so next(), split(), play() and replay() must agree on its form. Between
 * actions, holdings_ keeps the last snapshot of what the player owns, and sameScreen_ tells next()
 * when to try leaving a screen.
 */
#include "monkey/monkey.h"

#include "engine/base/strings.h"
#include "engine/store/files.h"

#include <nlohmann/json.hpp>

namespace monkey {
namespace {

namespace fs = std::filesystem;

// Amounts that must never fall below zero, and the kinds of items that stay owned once bought.
constexpr const char* kAmounts[] = {"qv_fesko_gold_str", "qv_fesko_diamond", "qv_fesko_ticket", "qv_fesko_energy",
                                    "GetSuperMoney"};
// The number is how many indices are looked up, from 0: HasCueIndex0 to HasCueIndex25. An item
// beyond it goes unchecked.
constexpr std::pair<const char*, int> kItems[] = {
    {"HasCueIndex", 26}, {"HasTableIndex", 10}, {"HasShootSpecialIndex", 14}, {"HasInHoleSpecialIndex", 14}};
// The position is the index into Holdings::facilities; the name begins the record's fields, as in
// AimLevel and Aimnumerator.
constexpr const char* kFacilities[] = {"Aim", "Rotate", "Power", "Time"};
// Actions on one screen before the monkey tries only to leave it.
constexpr long kEscapeAfter = 20;
// Written once the holdings are taken: when it is gone, the player started a fresh profile.
constexpr const char* kMark = "monkey.mark";

// What the host may send, with texts it may send along, good and bad.
const std::vector<std::pair<std::string, std::vector<std::string>>> kHostMessages = {
    {"setMyAge", {"18", "8", "15", "40", "-1", "abc", ""}},
    {"getPlatformID", {"1", "7", "8", "x"}},
    {"getPlayerAccount", {"12345678", "", "account with blanks"}},
    {"getHighGradeAccount", {""}},
    {"SetPayPlatIndex", {"1", "2", "0", "junk"}},
    {"SetPayUpMsgToQVService", {""}},
    {"SetNeedShowVideoAd", {"0", "1"}},
    {"huaweiCanTouchLogin", {""}},
    {"playerIsUnderAge", {""}},
    {"watchVideoComplete", {""}},
    {"getBillingGold", {"0", "1", "2", "3", "4", "5", "9", "-1", "x"}},
    {"getQueryGold", {"0", "3", "5", "6", "-2", ""}},
    {"GetParamBack", {"", "{}", "1"}},
    {"GetParamError", {""}},
    {"GetAdGift", {"", "10"}},
    {"RateBlock", {""}},
    {"RateTipOkBlock", {""}},
    {"RateTipCancelBlock", {""}},
    {"BigPicOpen", {""}},
    {"BigPicClose", {""}},
    {"OnFeedBackSuccess", {""}},
    {"OnSecondReviewCallback", {"true", "false", "maybe"}},
    {"SetOutLimit_Android", {"0", "1"}},
    {"OnFeedBackClose", {""}},
    {"QvAd_KAdReceivedEvent", {"video"}},
    {"noSuchMethod", {"1"}},
};

// next() and replay() turn a position here into a Kind, so the order must match the enum. The
// numbers are weights that add up to 100. replay() looks the names up, so renaming one makes older
// journals unusable.
constexpr std::pair<const char*, int> kKinds[] = {
    {"tap-node", 56}, {"tap-point", 8}, {"drag", 7},  {"back", 6},    {"wait", 12},
    {"pause", 2},     {"host", 5},      {"clock", 3}, {"restart", 1},
};

// "press 3 4; release" gives "press 3 4" and "release". After the last separator find() returns
// npos, which min() turns into the text's end, and the next start lies past it.
std::vector<std::string> split(const std::string& commands) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < commands.size();) {
        const std::size_t end = std::min(commands.find("; ", start), commands.size());
        lines.push_back(commands.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Depends on the seed alone, so a replay under the same seed starts alike. Seed 7 gives
// ChineseSimplified (7 % 3 = 1) and asking replies (7 % 4 = 3).
std::vector<std::string> settingsFor(std::uint64_t seed) {
    static const char* kLanguages[] = {"English", "ChineseSimplified", "ChineseTraditional"};
    std::vector<std::string> settings{fmt::format("device.language={}", kLanguages[seed % 3])};
    // Some runs answer the host's sheets by tapping them, as a player would.
    if (seed % 4 == 3)
        settings.push_back("host.replies=ask");
    return settings;
}

} // namespace

// The order of the members matters: options_ comes before random_, which reads the seed from it,
// and temporary_ before driver_, so the folder outlives the driver that uses it.
Monkey::Monkey(Options options) : options_(std::move(options)), random_(options_.seed) {
    if (options_.dataFolder.empty())
        options_.dataFolder = temporary_.emplace().path();
    if (!options_.journal.empty())
        journal_.open(options_.journal);
    driver_ = std::make_unique<drive::Driver>(drive::Options{
        .settings = settingsFor(options_.seed), .seed = options_.seed, .dataFolder = options_.dataFolder});
}

Monkey::~Monkey() = default;

Holdings Monkey::holdingsOf(drive::Driver& driver) {
    Holdings held;
    const engine::Preferences& store = driver.engine().preferences;
    for (const char* key : kAmounts)
        if (const auto* value = store.find(key))
            held.amounts[key] = std::visit(
                [](const auto& stored) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(stored)>, std::string>)
                        return stored;
                    else
                        return fmt::format("{}", stored);
                },
                *value);
    for (const auto& [kind, count] : kItems)
        for (int index = 0; index < count; ++index) {
            const std::string key = kind + std::to_string(index);
            // Only an integer above zero counts as owned, not a key that is absent, 0 or of
            // another type.
            if (const auto* value = store.find(key);
                value && std::holds_alternative<std::int64_t>(*value) && std::get<std::int64_t>(*value) > 0)
                held.owned.insert(key);
        }
    const auto text = engine::readFile(driver.dataFolder() / "BallRoom.json");
    // With exceptions off, a missing or broken file parses to a discarded value, which is no
    // object, and the facilities stay at zero.
    const auto room = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (room.is_object() && room.contains("BallRoom") && room["BallRoom"].is_array() && !room["BallRoom"].empty()) {
        const auto& record = room["BallRoom"][0];
        for (std::size_t facility = 0; facility < 4; ++facility) {
            const std::string name = kFacilities[facility];
            held.facilities[facility] = {record.value("Level", 0L), record.value(name + "Level", 0L),
                                         record.value(name + "numerator", 0L)};
        }
    }
    return held;
}

// Amounts may shrink, as by spending: 500 then 20 passes, while "-5" or "abc" in the later
// snapshot is reported. Empty text passes.
std::string Monkey::lost(const Holdings& earlier, const Holdings& later) {
    for (const auto& [key, amount] : later.amounts) {
        const bool number = !amount.empty() && amount.find_first_not_of("-0123456789") == std::string::npos;
        if (amount.starts_with('-') || (!number && !amount.empty()))
            return fmt::format("{} is {}", key, amount);
    }
    for (const std::string& item : earlier.owned)
        if (!later.owned.contains(item))
            return item + " is no longer owned";
    // Arrays compare from the left: room, level, step. From {1, 5, 3} to {2, 0, 0} is growth, as
    // the room rose; from {2, 1, 4} to {2, 1, 3} is a loss.
    for (std::size_t facility = 0; facility < 4; ++facility)
        if (later.facilities[facility] < earlier.facilities[facility])
            return fmt::format(
                "the {} facility went back from room {} level {} step {} to room {} level {} step {}",
                kFacilities[facility], earlier.facilities[facility][0], earlier.facilities[facility][1],
                earlier.facilities[facility][2], later.facilities[facility][0], later.facilities[facility][1],
                later.facilities[facility][2]);
    return {};
}

std::string Monkey::randomPoint() {
    const Vec2 size = driver_->engine().scene.screenSize();
    return fmt::format("{} {}", std::uniform_int_distribution<int>(0, int(size.x) - 1)(random_),
                       std::uniform_int_distribution<int>(0, int(size.y) - 1)(random_));
}

// The scene and what can be tapped on it.
std::string Monkey::signature() {
    std::vector<std::string> paths{driver_->engine().scene.name()};
    for (const Node* node : driver_->activeNodes())
        if (driver_->tapPoint(*node))
            paths.push_back(node->path());
    // The scene's name stays first, and sorting the rest makes the order in which nodes are listed
    // irrelevant, so the same buttons give the same text.
    std::sort(paths.begin() + 1, paths.end());
    std::string joined;
    for (const std::string& path : paths)
        joined += path + "\n";
    return joined;
}

// Called while a finding is being built, so an error here becomes the text instead of replacing
// the finding.
std::string Monkey::tree() {
    try {
        return driver_->run("tree").dump();
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

std::pair<Monkey::Kind, std::string> Monkey::next() {
    std::size_t chosen = 0;
    // On a screen unchanged for too long only two kinds are drawn: back one time in ten, else
    // tap-node, at position 0.
    if (sameScreen_ > kEscapeAfter) {
        chosen = std::uniform_int_distribution<int>(0, 9)(random_) == 0 ? std::size_t(Kind::Back) : 0;
    } else {
        int total = 0;
        for (const auto& kind : kKinds)
            total += kind.second;
        // The pick walks down the weights: 60 is past tap-node's 56, which leaves 4, and that
        // falls within tap-point's 8.
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random_);
        while (pick >= kKinds[chosen].second)
            pick -= kKinds[chosen++].second;
    }
    const auto kind = Kind(chosen);
    const auto below = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); };
    const std::string name = kKinds[chosen].first;
    switch (kind) {
    case Kind::TapNode: {
        std::vector<std::pair<std::string, Vec2>> targets;
        for (const Node* node : driver_->activeNodes())
            if (const auto point = driver_->tapPoint(*node))
                targets.emplace_back(node->path(), *point);
        // The kind returned is Wait as well, so play() doesn't count this as an attempt to leave
        // the screen.
        if (targets.empty())
            return {Kind::Wait, "wait: wait 0.5"};
        const auto& [path, point] = targets[std::size_t(below(int(targets.size())))];
        return {kind, fmt::format("{}: press {} {}; release; wait 0.2  # {}", name, point.x, point.y, path)};
    }
    case Kind::TapPoint: return {kind, fmt::format("{}: press {}; release; wait 0.2", name, randomPoint())};
    case Kind::Drag: {
        std::string line = fmt::format("{}: press {}", name, randomPoint());
        for (int steps = 2 + below(5); steps > 0; --steps)
            line += "; drag " + randomPoint();
        return {kind, line + "; release; wait 0.2"};
    }
    case Kind::Back: return {kind, name + ": back; wait 0.2"};
    case Kind::Wait:
        return {kind, fmt::format("{}: wait {}", name, std::array{0.1, 0.5, 1.0, 3.0, 8.0}[std::size_t(below(5))])};
    case Kind::Pause: return {kind, fmt::format("{}: pause; wait {}; resume; wait 0.2", name, below(3))};
    case Kind::Host: {
        // The method is drawn before its text, so one with many texts comes up no more often than
        // one with a single text.
        const auto& [method, texts] = kHostMessages[std::size_t(below(int(kHostMessages.size())))];
        return {kind, fmt::format("{}: host {} {}; wait 0.5", name, method,
                                  texts[std::size_t(below(int(texts.size())))])};
    }
    case Kind::Clock: {
        static constexpr int kJumps[] = {-86400 * 3, -86400, -3600, -60,       30,
                                         600,        3600,   86400, 86400 * 2, 86400 * 40};
        return {kind, fmt::format("{}: clock {}; wait 0.5", name, kJumps[below(int(std::size(kJumps)))])};
    }
    case Kind::Restart: return {kind, name + ": restart; wait 1"};
    }
    return {Kind::Wait, "wait: wait 0.5"};
}

std::optional<Finding> Monkey::play(long index, Kind kind, const std::string& action) {
    actions_.push_back(action);
    // std::endl flushes each line, so the journal has the action even if the process dies during
    // it.
    if (journal_.is_open())
        journal_ << action << std::endl;
    // Keeps what stands between the first ": " and the note. Without a note the length comes out
    // huge and substr() stops at the end.
    const std::string commands = action.substr(action.find(": ") + 2, action.find("  #") - action.find(": ") - 2);
    for (const std::string& line : split(commands)) {
        if (line == "restart") {
            driver_->restart();
            continue;
        }
        // A CommandError is dropped and the next line runs; another standard exception ends the
        // action as a finding, before the checks below.
        try {
            driver_->run(line);
        } catch (const drive::CommandError&) {
            // A command that finds nothing to do, as a stray release: the game goes on.
        } catch (const std::exception& failure) {
            return Finding{index, fmt::format("\"{}\" failed: {}", line, failure.what()), {}};
        }
        if (driver_->engine().quitting()) {
            // The player left the game: start it again, as they would.
            driver_->restart();
        }
    }

    // problemsSeen_ marks how far the driver's list has been read, so only new entries are copied.
    const auto& problems = driver_->problems();
    for (; problemsSeen_ < problems.size(); ++problemsSeen_)
        problems_.insert(problems[problemsSeen_]);
    if (problems.size() < problemsSeen_)
        problemsSeen_ = problems.size();

    engine::Preferences& store = driver_->engine().preferences;
    // Compared with the snapshot after the previous action, not with the start of the run.
    Holdings now = holdingsOf(*driver_);
    if (!store.has(kMark)) {
        // A fresh profile, as after a change of account: what it holds is the new measure.
        store.setInt(kMark, 1);
        // Must come before the comparison, or the former profile's items would be reported as
        // lost.
        holdings_.reset();
    }
    if (holdings_ && options_.checkHoldings)
        if (std::string missing = lost(*holdings_, now); !missing.empty())
            return Finding{index, missing, {}};
    holdings_ = std::move(now);

    // A screen that stays the same puts the monkey to leaving it, with only its buttons and the back key.
    const std::string screen = signature();
    // sameScreen_ grows with every kind of action that changes nothing, escaping_ only with node
    // taps and back keys once sameScreen_ is past the limit.
    if (screen != screen_ || kind == Kind::Restart)
        sameScreen_ = escaping_ = 0;
    else if (++sameScreen_ > kEscapeAfter && (kind == Kind::TapNode || kind == Kind::Back))
        ++escaping_;
    screen_ = screen;
    // The signature has one line for the scene's name and one for each tappable node. Three nodes
    // give a limit of max(40, 30) = 40 attempts, six give 60, so a crowded screen gets more tries.
    const long tappable = long(std::count(screen.begin(), screen.end(), '\n')) - 1;
    if (escaping_ >= std::max(40L, 10 * tappable))
        return Finding{index, fmt::format("no way out of this screen after {} taps on it", escaping_), tree()};
    return std::nullopt;
}

std::optional<Finding> Monkey::run() {
    for (long index = 0; index < options_.actions; ++index) {
        const auto [kind, action] = next();
        if (auto finding = play(index, kind, action))
            return finding;
    }
    return std::nullopt;
}

// Draws nothing from random_: the name before the colon gives the kind and the text the commands.
// The Monkey should be built with the recorded run's seed, which also sets the language and goes
// to the driver.
std::optional<Finding> Monkey::replay(const std::vector<std::string>& actions) {
    for (long index = 0; index < long(actions.size()); ++index) {
        const std::string name = actions[std::size_t(index)].substr(0, actions[std::size_t(index)].find(':'));
        const auto kind = std::ranges::find(kKinds, name, &std::pair<const char*, int>::first);
        if (kind == std::end(kKinds))
            throw engine::FatalError("not an action: " + actions[std::size_t(index)]);
        if (auto finding = play(index, Kind(kind - std::begin(kKinds)), actions[std::size_t(index)]))
            return finding;
    }
    return std::nullopt;
}

} // namespace monkey
