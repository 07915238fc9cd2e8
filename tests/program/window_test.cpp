// The real program in a real window: a click of the mouse reaches the game.
#include "drive/driver.h"
#include "engine/store/files.h"
#include "program.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
// The display of the X server that this test started; see Desktop.
std::string kDisplay;

// The mean brightness of each cell of a `columns` by `rows` grid over a window (the root window by default),
// 0 to 255, from an xwd picture of it.
std::vector<double> brightness(const std::string& window = "", int columns = 1, int rows = 1) {
    const std::vector<std::string> which =
        window.empty() ? std::vector<std::string>{"-root"} : std::vector<std::string>{"-id", window};
    std::vector<std::string> command{"xwd", "-silent"};
    command.insert(command.end(), which.begin(), which.end());
    const program::Outcome shot = program::run(command, {{"DISPLAY", kDisplay}});
    const std::string& xwd = shot.output;
    if (shot.status != 0 || xwd.size() < 100)
        throw std::runtime_error("xwd failed: " + xwd.substr(0, 200));
    const auto field = [&](int index) {
        std::uint32_t word;
        std::memcpy(&word, xwd.data() + 4 * index, 4);
        return ntohl(word);
    };
    const std::uint32_t header = field(0), width = field(4), height = field(5), bitsPerPixel = field(11),
                        bytesPerLine = field(12), colours = field(19);
    const std::size_t start = header + 12 * std::size_t(colours);
    if (bitsPerPixel != 32 || xwd.size() < start + bytesPerLine * height)
        throw std::runtime_error("an xwd picture of an unexpected kind");
    std::vector<double> sums(std::size_t(columns * rows)), counts(sums.size());
    for (std::uint32_t y = 0; y < height; y += 4)
        for (std::uint32_t x = 0; x < width; x += 4) {
            const auto* pixel =
                reinterpret_cast<const unsigned char*>(xwd.data() + start + y * bytesPerLine + 4 * x);
            const std::size_t cell = std::size_t(y * rows / height * columns + x * columns / width);
            sums[cell] += (pixel[0] + pixel[1] + pixel[2]) / 3.0;
            counts[cell] += 1;
        }
    for (std::size_t cell = 0; cell < sums.size(); ++cell)
        sums[cell] /= std::max(counts[cell], 1.0);
    return sums;
}

double screenBrightness() {
    return brightness()[0];
}

// Where the game shows a button, in the window's pixels.
std::pair<int, int> placeOf(const std::string& name) {
    drive::Driver driver({.settings = {"host.replies=none"}, .size = {kWidth, kHeight}});
    driver.wait(0.5);
    const auto point = driver.tapPoint(*driver.find(name));
    if (!point)
        throw std::runtime_error(name + " can't be tapped");
    const engine::Vec2 size = driver.engine().scene.screenSize();
    return {int(point->x / size.x * kWidth), int(kHeight - point->y / size.y * kHeight)};
}

// An X server with no window manager, and the game in a window on it.
struct Desktop {
    explicit Desktop(const std::string& screen) {
        startServer(screen);
        game.emplace(std::vector<std::string>{program::gameProgram(), "--size", "1280x720", "--data-dir",
                                              data.path(), "--set", "host.replies=none"},
                     // The display's own libraries leave memory behind at exit, which is not ours to free.
                     std::map<std::string, std::string>{{"DISPLAY", kDisplay},
                                                        {"SDL_VIDEODRIVER", "x11"},
                                                        {"SDL_AUDIODRIVER", "dummy"},
                                                        {"ASAN_OPTIONS", "detect_leaks=0"}},
                     data.path() / "log");
        const program::Outcome found = program::run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "."},
                                                    {{"DISPLAY", kDisplay}}, 30);
        if (found.status != 0)
            throw std::runtime_error("no window: " + found.output);
        window = found.output.substr(0, found.output.find('\n'));
        std::this_thread::sleep_for(3s);
    }
    program::Outcome input(std::vector<std::string> command) {
        command.insert(command.begin(), "xdotool");
        return program::run(command, {{"DISPLAY", kDisplay}});
    }

    // Ends the game, then the server with a signal that lets it take its lock file away.
    ~Desktop() {
        game.reset();
        if (server)
            server->terminate(5);
    }

    // Takes a display that no live X server holds: a lock file left by one that was killed doesn't count, and
    // the server takes it over. Another test may start a server on the same number at the same moment; then
    // one of the two ends at once, and that test tries the next number.
    void startServer(const std::string& screen) {
        for (int number = 90 + getpid() % 50, tries = 0; tries < 200; ++number, ++tries) {
            const std::string display = ":" + std::to_string(number);
            std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
            if (pid_t holder = 0; lock >> holder && holder > 0 && kill(holder, 0) == 0)
                continue;
            server.emplace(
                std::vector<std::string>{"Xvfb", display, "-screen", "0", screen + "x24", "-nolisten", "tcp"});
            for (int wait = 0; server->running() && wait < 100; ++wait) {
                if (program::run({"xdotool", "getdisplaygeometry"}, {{"DISPLAY", display}}, 5).status == 0) {
                    kDisplay = display;
                    return;
                }
                std::this_thread::sleep_for(50ms);
            }
            server.reset();
        }
        throw std::runtime_error("Xvfb did not start");
    }

    std::optional<program::Background> server;
    drive::TemporaryFolder data;
    std::optional<program::Background> game;
    std::string window;
};

TEST(Window, AClickOfTheMouseOpensTheAgeNotice) {
    const auto [x, y] = placeOf("btn_forAgeNotice");
    Desktop desktop("1280x720");
    program::Background& game = *desktop.game;
    const std::string& window = desktop.window;
    const drive::TemporaryFolder& data = desktop.data;
    const double before = screenBrightness();

    const program::Outcome clicked = program::run(
        {"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"},
        {{"DISPLAY", kDisplay}});
    ASSERT_EQ(clicked.status, 0) << clicked.output;
    std::this_thread::sleep_for(1500ms);
    // The notice dims what lies behind it.
    const double after = screenBrightness();
    EXPECT_LT(after, 0.85 * before) << "before " << before << ", after " << after;
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.terminate(), 0) << engine::readFile(data.path() / "log").value_or("");
}

// With no window manager the window keeps its size when it asks for the full screen: the game goes on
// drawing the whole picture into the window it has, and again after the second F11.
TEST(Window, FullScreenRefusedKeepsThePictureWhole) {
    Desktop desktop("1920x1080");
    const auto picture = [&] { return brightness(desktop.window, 8, 6); };
    const std::vector<double> before = picture();
    for (const char* step : {"full screen asked", "full screen left"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(desktop.input({"key", "--window", desktop.window, "F11"}).status, 0);
        std::this_thread::sleep_for(2s);
        const std::vector<double> after = picture();
        double difference = 0;
        for (std::size_t cell = 0; cell < before.size(); ++cell)
            difference += std::abs(after[cell] - before[cell]) / double(before.size());
        EXPECT_LT(difference, 6) << "the mean change of a cell's brightness";
    }
    EXPECT_TRUE(desktop.game->running());
    EXPECT_EQ(desktop.game->terminate(), 0) << engine::readFile(desktop.data.path() / "log").value_or("");
}

} // namespace
