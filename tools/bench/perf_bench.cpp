// How fast the game is, each figure next to its limit: the launch of the real program, the way from the
// lobby to the table, the panels' first frames, a frame's logic and drawing, memory over many games and all
// the rooms, and how fast the driver plays. Drawing is offscreen, on the CPU, at 1920x1080.
//
//   bench-perf [--quick] [--games N] [--launches N] [--program FILE] [--play FILE] [--only NAME]...
//
// --quick plays 3 games and launches twice. --only runs some of: launch, play, table, panels, frames,
// games. tools/perf builds the game first and runs this.
#include "core/game_manager.h"
#include "figures.h"
#include "room/ball_room.h"
#include "support/lobby_fixture.h"
#include "support/potting_player.h"
#include "table/cue_ball_controller.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using core::game;
using support::TestGame;
using namespace prelude;
using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 kSize{1920, 1080};
constexpr double kGameLimit = 1800; // simulated seconds before a game counts as stalled
constexpr int kRoomRounds = 5;

struct Options {
    int games = 50, launches = 5;
    std::filesystem::path program, play;
    std::vector<std::string> only;
    bool runs(const std::string& part) const { return only.empty() || std::ranges::count(only, part); }
};

int missed = 0;

// One line of the table: the figure, its median and its worst (or 99th percentile), the limit.
void report(const std::string& what, double median, std::optional<double> tail, const char* tailName, double limit,
            const char* unit, bool atLeast = false, const std::string& note = {}) {
    const double judged = tail.value_or(median);
    const bool ok = atLeast ? median >= limit : judged <= limit;
    missed += !ok;
    // Figures against a small limit show more digits.
    const int digits = limit < 10 ? 3 : 1;
    const std::string tailText =
        tail ? fmt::format("{:.{}f} {} ({})", *tail, digits, unit, tailName) : std::string("-");
    std::printf("%-44s %10s %22s %12s  %-6s %s\n", what.c_str(),
                fmt::format("{:.{}f} {}", median, digits, unit).c_str(), tailText.c_str(),
                fmt::format("{}{:g} {}", atLeast ? ">= " : "<= ", limit, unit).c_str(), ok ? "ok" : "MISSED",
                note.c_str());
}

// The machine's load: the figures of a busy machine are worse.
std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    double one = 0;
    file >> one;
    return fmt::format("load {:.1f} on {} cores", one, std::thread::hardware_concurrency());
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Draws the scene as the window would, and waits until it really is drawn.
double drawn(TestGame& game) {
    return bench::millisecondsOf([&] {
        game.renderer().draw(engine::Engine::current().scene);
        game.renderer().finish();
    });
}

// Runs frames for that long, each drawn, paced at sixty a second as on the screen, so that what the game
// reads ahead while it is looked at has the time it would have.
void look(TestGame& game, double seconds) {
    auto next = Clock::now();
    for (long i = std::lround(seconds * engine::kFramesPerSecond); i > 0; --i) {
        game.frame();
        drawn(game);
        std::this_thread::sleep_until(next += std::chrono::microseconds(16667));
    }
}

std::unique_ptr<TestGame> lobbyGame(std::vector<std::string> settings = {}) {
    auto game = std::make_unique<TestGame>(drive::Options{.settings = std::move(settings), .size = kSize});
    game->reachLobby();
    lobby_test::dismissPopups(*game);
    look(*game, 1);
    return game;
}

// --- The real program, launched ---

// Runs the command with its standard error read here, until a line containing `awaited` shows; then ends
// it. The milliseconds from the start, or none when the program ended without the line.
std::optional<double> untilLine(const std::vector<std::string>& command, const std::string& awaited) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments;
    for (const std::string& each : command)
        arguments.push_back(const_cast<char*>(each.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const auto start = Clock::now();
    const int failed = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed) {
        close(pipeEnds[0]);
        throw std::runtime_error("can't start " + command[0]);
    }
    std::optional<double> seen;
    std::string buffer;
    pollfd wanted{pipeEnds[0], POLLIN, 0};
    while (!seen && poll(&wanted, 1, 60'000) > 0) {
        char chunk[4096];
        const ssize_t read = ::read(pipeEnds[0], chunk, sizeof chunk);
        if (read <= 0)
            break;
        buffer.append(chunk, std::size_t(read));
        if (buffer.find(awaited) != std::string::npos)
            seen = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // The game quits on a terminate signal as on a closed window.
    kill(child, SIGTERM);
    for (int i = 0; i < 100 && waitpid(child, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(pipeEnds[0]);
    if (!seen)
        std::fprintf(stderr, "%s gave no \"%s\":\n%s\n", command[0].c_str(), awaited.c_str(), buffer.c_str());
    return seen;
}

void launches(const std::filesystem::path& program, int count, const std::string& what, double limit) {
    drive::TemporaryFolder data;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        if (const auto ms = untilLine(
                {program.string(), "--verbose", "--size", "1920x1080", "--data-dir", data.path().string()},
                "first frame presented"))
            times.push_back(*ms);
    if (times.empty()) {
        ++missed;
        std::printf("%-44s no first frame  MISSED\n", what.c_str());
        return;
    }
    report(what, bench::percentile(times, 0.5), bench::percentile(times, 1), "worst", limit, "ms", false,
           fmt::format("{} launches", times.size()));
}

// --- The lobby's modes, to the table ---

struct Entry {
    const char* name;
    std::vector<const char*> before; // taps that lead to the mode
    const char* mode;
};

// From the tap on a mode to the table's first drawn frame. The matched room first shows its matching
// screen, which takes seconds by design: there the time runs from the frame that loads the table.
double toTable(const Entry& entry) {
    auto game = lobbyGame();
    for (const char* tap : entry.before) {
        game->tap(tap);
        look(*game, 0.5);
    }
    const auto point = game->tapPoint(game->node(entry.mode));
    if (!point)
        throw std::runtime_error(fmt::format("{} can't be tapped", entry.mode));
    game->press(*point);
    drawn(*game);
    bool released = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const double logic = bench::millisecondsOf([&] {
            if (!std::exchange(released, true))
                game->release();
            else
                game->frame();
        });
        const bool arrived = scene().name() == core::kTableScene;
        const double draw = drawn(*game);
        if (arrived)
            return logic + draw;
    }
    throw std::runtime_error(fmt::format("{} never reached the table", entry.name));
}

void lobbyToTable() {
    const std::vector<Entry> entries{
        {"free practice", {}, "btnFreePractice"}, {"against the computer", {"btnVsAI"}, "btnLevel0"},
        {"challenge", {}, "btnChallenge"},        {"two players", {}, "btnVsFriend"},
        {"lucky target", {}, "btn_luckyTarget"},  {"matched room", {"btnVsPlayer"}, "btnMatchLevel0"},
    };
    std::vector<double> times;
    std::string slowest;
    for (const Entry& entry : entries) {
        try {
            times.push_back(toTable(entry));
            std::fprintf(stderr, "  %s: %.1f ms\n", entry.name, times.back());
            if (times.back() >= bench::percentile(times, 1))
                slowest = entry.name;
        } catch (const std::exception& error) {
            ++missed;
            std::printf("  %s: %s\n", entry.name, error.what());
        }
    }
    if (!times.empty())
        report("lobby to table (6 modes, cold)", bench::percentile(times, 0.5), bench::percentile(times, 1),
               "worst", 300, "ms", false, "worst: " + slowest);
}

// --- Panels ---

// The table: free practice; a match: against the computer, with the developer's tray for its results.
enum class Screen { Lobby, Room, Table, Match };

struct Panel {
    Screen on;
    const char* tap;
    const char* shows;           // the node that appears
    const char* first = nullptr; // a tap that leads to the button
};

std::unique_ptr<TestGame> gameOn(Screen screen) {
    auto game = lobbyGame(screen == Screen::Match ? std::vector<std::string>{"developer=true"}
                                                  : std::vector<std::string>{});
    if (screen == Screen::Room) {
        game->tap("btnBilliardRoom");
        look(*game, 1.5);
    } else if (screen == Screen::Table) {
        game->tap("btnFreePractice");
        look(*game, 3);
    } else if (screen == Screen::Match) {
        game->run("start 0 0");
        look(*game, 3);
    }
    return game;
}

// From the tap to the frame that first shows the panel, drawn. The billiard room opens when the lobby's
// menus have slid aside, which takes a moment by design: there the time runs from the frame that makes it.
std::optional<double> opening(const Panel& panel) {
    auto game = gameOn(panel.on);
    if (panel.first) {
        game->tap(panel.first);
        look(*game, 0.5);
    }
    const auto point = game->tapPoint(game->node(panel.tap));
    if (!point)
        throw std::runtime_error(fmt::format("{} can't be tapped", panel.tap));
    game->press(*point);
    drawn(*game);
    bool released = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        const double logic = bench::millisecondsOf([&] {
            if (!std::exchange(released, true))
                game->release();
            else
                game->frame();
        });
        const bool shown = game->find(panel.shows) != nullptr;
        const double draw = drawn(*game);
        if (shown)
            return logic + draw;
    }
    throw std::runtime_error(fmt::format("{} never showed {}", panel.tap, panel.shows));
}

void panels() {
    const std::vector<Panel> all{
        {Screen::Lobby, "btnHead", "panel_playerInfo"},
        {Screen::Lobby, "btn_showLevelReward", "panel_levelReward"},
        {Screen::Lobby, "btnGold", "panel_shop"},
        {Screen::Lobby, "btnDiamond", "panel_shop"},
        {Screen::Lobby, "btnShop", "panel_shop"},
        {Screen::Lobby, "btn_cueBag", "panel_bag"},
        {Screen::Lobby, "btn_decorateBag", "panel_bag"},
        {Screen::Lobby, "btnExchange", "DialogChangeCode"},
        {Screen::Lobby, "upNode/btnSetting", "panel_setting"},
        {Screen::Lobby, "btn_dailySign", "panel_dailySign"},
        {Screen::Lobby, "btn_luckyTurn", "panel_luckyTurn"},
        {Screen::Lobby, "btn_activite", "panel_help"},
        {Screen::Lobby, "btnRank", "panel_rankWait"},
        {Screen::Lobby, "btnVsAI", "panel_level"},
        {Screen::Lobby, "btnVsPlayer", "panel_match"},
        {Screen::Lobby, "btnBilliardRoom", "BallRoomPrefab"},
        {Screen::Room, "LevelBtn", "UpLevelPrefab"},
        {Screen::Room, "BallRoomList", "RoomList"},
        {Screen::Room, "counters/btn_gold", "panel_shop"},
        {Screen::Room, "ExchangeBtn", "panel_shop"},
        {Screen::Table, "btn_setting", "panel_setting"},
        {Screen::Table, "btn_selectSide", "panel_showSelectSide"},
        {Screen::Match, "btn_testSet", "MyTestSet", "btn_developer"},
        {Screen::Match, "btn_win", "gongxihuosheng", "btn_developer"},
        {Screen::Match, "btn_lose", "yihanshibai", "btn_developer"},
    };
    const char* screens[] = {"lobby", "room", "table", "match"};
    std::vector<double> times;
    std::string slowest;
    for (const Panel& panel : all) {
        const std::string name = fmt::format("{} {}", screens[int(panel.on)], panel.shows);
        try {
            const auto ms = opening(panel);
            times.push_back(*ms);
            std::fprintf(stderr, "  %s (%s): %.1f ms\n", name.c_str(), panel.tap, *ms);
            if (*ms >= bench::percentile(times, 1))
                slowest = name;
        } catch (const std::exception& error) {
            ++missed;
            std::printf("  %s: %s\n", name.c_str(), error.what());
        }
    }
    if (!times.empty())
        report(fmt::format("any panel ({} openings, cold)", times.size()), bench::percentile(times, 0.5),
               bench::percentile(times, 1), "worst", 100, "ms", false, "worst: " + slowest);
}

// --- Frames: logic and drawing ---

struct FrameTimes {
    std::vector<double> logic, draw;
    void add(TestGame& game) {
        logic.push_back(bench::millisecondsOf([&] { game.frame(); }));
        draw.push_back(drawn(game));
    }
};

void frames() {
    std::vector<std::pair<std::string, FrameTimes>> screens;
    {
        auto game = lobbyGame();
        FrameTimes& times = screens.emplace_back("lobby", FrameTimes{}).second;
        for (int i = 0; i < 600; ++i)
            times.add(*game);
        if (std::getenv("BENCH_SLOW_FRAMES"))
            for (std::size_t i = 0; i < times.draw.size(); ++i)
                if (times.draw[i] > 12)
                    std::fprintf(stderr, "  lobby frame %zu drawn in %.1f ms\n", i, times.draw[i]);
        game->tap("btnBilliardRoom");
        look(*game, 1.5);
        FrameTimes& room = screens.emplace_back("room", FrameTimes{}).second;
        for (int i = 0; i < 600; ++i)
            room.add(*game);
    }
    FrameTimes& breaks = screens.emplace_back("break", FrameTimes{}).second;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        TestGame session({.size = kSize, .seed = seed});
        session.run("start 2");
        look(session, 1);
        const auto* cue = game().m_cueBallController.get();
        support::PottingPlayer(session).play(true);
        for (int frame = 0; cue->m_bShootSendMsg && frame < 60 * 30; ++frame)
            breaks.add(session);
    }
    for (const auto& [name, times] : screens) {
        report(fmt::format("logic of a frame, {} ({} frames)", name, times.logic.size()),
               bench::percentile(times.logic, 0.5), bench::percentile(times.logic, 0.99), "99th", 1, "ms");
        report(fmt::format("drawn frame, {}", name), bench::percentile(times.draw, 0.5),
               bench::percentile(times.draw, 0.99), "99th", 12, "ms");
    }
}

// --- Whole games: memory and the driver's speed ---

bool resultShows(TestGame& game) {
    for (const char* name : {"gongxihuosheng", "yihanshibai", "RankModeWin", "RankModeLose"})
        if (game.find(name))
            return true;
    return false;
}

// What the lobby shows after a game: a level reached, rewards, the day's sign-in.
void closePopups(TestGame& game) {
    for (int i = 0; i < 4; ++i) {
        lobby_test::dismissPopups(game);
        if (!game.shows("panel_levelUpPrompt"))
            return;
        game.tap("panel_levelUpPrompt/frame/buttons/btn_close");
    }
}

// The rating prompt may open over a won game's result; its close button comes after a moment.
void closeRatingPrompt(TestGame& game) {
    if (!game.shows("panel_Comment"))
        return;
    game.waitUntil([&] { return game.shows("closebtn"); }, 5);
    game.tap("closebtn");
}

bool localCanShoot() {
    const auto* cue = game().m_cueBallController.get();
    return cue && game().hasCueInMyHand && cue->m_bIsMyTurn && !cue->m_bShootSendMsg && !cue->m_bBallNowMoving &&
           cue->obj_cue && cue->obj_cue->activeInHierarchy();
}

void games(int count) {
    auto session = lobbyGame({"host.videos=false"});
    std::vector<double> resident;
    double simulated = 0, wall = 0;
    bench::FrameTimes frameMs; // the frames between the player's strokes
    // A game that stalls, a stroke the player's controls refuse, or a way home that fails: each makes the
    // figures of whole games MISSED, for a game played again in a new session is not one more game.
    int stalls = 0, refused = 0, failed = 0;
    // BENCH_SLOW_FRAMES=1 writes each frame over a millisecond to standard error.
    const bool slowFrames = std::getenv("BENCH_SLOW_FRAMES") != nullptr;
    for (int i = 0; i < count; ++i) {
        session->run("start 1 0");
        support::PottingPlayer player(*session);
        bool firstShot = true;
        const std::int64_t startFrame = session->device().frames;
        // The driver draws nothing while it plays; the table is drawn at its start and its result only, so
        // that what it shows is in memory.
        drawn(*session);
        const double played = bench::millisecondsOf([&] {
            while (!game().gameDecided()) {
                if (double(session->device().frames - startFrame) / engine::kFramesPerSecond > kGameLimit) {
                    ++stalls;
                    break;
                }
                if (!localCanShoot()) {
                    const auto& world = engine::Engine::current().physics.world;
                    const std::uint64_t microSteps = world.microSteps(), impacts = world.impacts();
                    const double ms = bench::millisecondsOf([&] { session->frame(); });
                    frameMs.add(ms);
                    if (slowFrames && ms > 1)
                        std::fprintf(stderr, "  game %d frame %lld: %.2f ms, %llu micro-steps, %llu impacts, %s\n",
                                     i + 1, static_cast<long long>(session->device().frames - startFrame), ms,
                                     static_cast<unsigned long long>(world.microSteps() - microSteps),
                                     static_cast<unsigned long long>(world.impacts() - impacts),
                                     game().m_cueBallController->m_bShootSendMsg ? "balls rolling" : "at rest");
                    continue;
                }
                try {
                    player.play(firstShot && game().m_bIsServeFreeState);
                } catch (const drive::CommandError& error) {
                    ++refused;
                    std::fprintf(stderr, "  game %d: the stroke was refused: %s\n", i + 1, error.what());
                    session->frame();
                }
                firstShot = false;
            }
        });
        simulated += double(session->device().frames - startFrame) / engine::kFramesPerSecond;
        wall += played / 1000;
        try {
            session->waitUntil([&] { return resultShows(*session); }, 60);
            closeRatingPrompt(*session);
            drawn(*session);
            session->tap("btn_goHome");
            session->waitUntil([] { return scene().name() == core::kHallScene; }, 30);
            closePopups(*session);
            drawn(*session);
        } catch (const std::exception& error) {
            ++failed;
            std::printf("  game %d: %s\n", i + 1, error.what());
            session.reset();
            session = lobbyGame({"host.videos=false"});
        }
        resident.push_back(residentMegabytes());
        std::fprintf(stderr, "  game %d: %.0f s of play in %.2f s, resident %.0f MB\n", i + 1,
                     double(session->device().frames - startFrame) / engine::kFramesPerSecond, played / 1000,
                     resident.back());
    }
    // Every room, each at its facilities' last level, round after round: the caches of pictures fill to
    // their budgets over the first rounds, and then another round must not add to them.
    session->tap("btnBilliardRoom");
    look(*session, 1.5);
    std::vector<double> rooms;
    for (int round = 0; round < kRoomRounds; ++round)
        for (int room = 1; room <= 10; ++room) {
            room::BallRoom::instance->InitData(room, 3, 3, 3, 3, false);
            for (int i = 0; i < 30; ++i) {
                session->frame();
                drawn(*session);
            }
            rooms.push_back(residentMegabytes());
            std::fprintf(stderr, "  room %d: resident %.1f MB\n", room, rooms.back());
        }
    std::vector<double> all = resident;
    all.insert(all.end(), rooms.begin(), rooms.end());
    report(fmt::format("resident, after each game and room"), bench::percentile(all, 0.5), peakResidentMegabytes(),
           "peak", 350, "MB");
    // A little growth is the caches of pictures and text settling; they have their budgets.
    report(fmt::format("resident growth, game 1 to game {}", count), resident.back() - resident.front(),
           std::nullopt, "", 8, "MB", false,
           fmt::format("{:.0f} -> {:.0f} MB, {} stalled", resident.front(), resident.back(), stalls));
    const double before = rooms[rooms.size() - 11];
    report(fmt::format("resident growth, ten rooms, round {}", kRoomRounds), rooms.back() - before, std::nullopt,
           "", 8, "MB", false,
           fmt::format("{:.0f} -> {:.0f} MB; after round 1 {:.0f} MB", before, rooms.back(), rooms[9]));
    report(fmt::format("driver speed over {} whole games", count), simulated / wall, std::nullopt, "", 100, "x",
           true, fmt::format("{:.0f} simulated s in {:.1f} wall s", simulated, wall));
    // Beyond the three screens: the shots of real games, where balls meet near the cushions and roll into the
    // slide. A slow frame is judged against the median of the same run: the 99th percentile within 8 times
    // it, the worst within 150 times.
    const double median = frameMs.percentile(0.5);
    report(fmt::format("logic of a frame, {} whole games", count), median, frameMs.percentile(0.99), "99th",
           std::min(1.0, 8 * median), "ms", false,
           fmt::format("{:.1f}x the median; the player's strokes aside", frameMs.percentile(0.99) / median));
    report(fmt::format("slowest frame, {} whole games", count), median, frameMs.percentile(1), "worst",
           150 * median, "ms", false, fmt::format("{:.0f}x the median", frameMs.percentile(1) / median));
    const bool played = stalls + refused + failed == 0;
    missed += !played;
    std::printf(
        "%-44s %10s %22s %12s  %-6s %s\n", fmt::format("whole games played through").c_str(),
        fmt::format("{} of {}", count - failed - stalls, count).c_str(), "-", "all", played ? "ok" : "MISSED",
        fmt::format("{} stalled, {} strokes refused, {} failed on the way home", stalls, refused, failed).c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();
    options.program = bin / "eightball";
    options.play = bin.parent_path().parent_path().parent_path() / "play";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (argument == "--quick")
            options.games = 3, options.launches = 2;
        else if (argument == "--games")
            options.games = std::atoi(value), ++i;
        else if (argument == "--launches")
            options.launches = std::atoi(value), ++i;
        else if (argument == "--program")
            options.program = value, ++i;
        else if (argument == "--play")
            options.play = value, ++i;
        else if (argument == "--only")
            options.only.emplace_back(value), ++i;
        else {
            std::fprintf(stderr, "bench-perf: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    std::printf("%-44s %10s %22s %12s  %s\n", "figure (1920x1080, offscreen)", "median", "tail", "limit",
                loadAverage().c_str());
    if (options.runs("launch"))
        launches(options.program, options.launches, "first frame after launch", 400);
    if (options.runs("play"))
        launches(options.play, std::min(options.launches, 3), "first frame after a no-change ./play", 3000);
    if (options.runs("table"))
        lobbyToTable();
    if (options.runs("panels"))
        panels();
    if (options.runs("frames"))
        frames();
    if (options.runs("games"))
        games(options.games);
    std::printf("%s (%s)\n", missed ? fmt::format("{} figures MISSED", missed).c_str() : "all figures ok",
                loadAverage().c_str());
    return missed ? 1 : 0;
}
