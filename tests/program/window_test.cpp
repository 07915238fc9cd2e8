// The real program in a real window: a click of the mouse reaches the game.
#include "drive/driver.h"
#include "engine/store/files.h"
#include "program.h"

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
// A display number that no other X server on this machine holds.
std::string freeDisplay() {
    for (int number = 90 + getpid() % 50;; ++number)
        if (!std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
            return ":" + std::to_string(number);
}
const std::string kDisplay = freeDisplay();

// The mean brightness of the screen, 0 to 255, from an xwd picture of the root window.
double screenBrightness() {
    const program::Outcome shot = program::run({"xwd", "-root", "-silent"}, {{"DISPLAY", kDisplay}});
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
    double sum = 0;
    for (std::uint32_t y = 0; y < height; y += 4)
        for (std::uint32_t x = 0; x < width; x += 4) {
            const auto* pixel =
                reinterpret_cast<const unsigned char*>(xwd.data() + start + y * bytesPerLine + 4 * x);
            sum += (pixel[0] + pixel[1] + pixel[2]) / 3.0;
        }
    return sum / ((height / 4) * (width / 4));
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

TEST(Window, AClickOfTheMouseOpensTheAgeNotice) {
    const auto [x, y] = placeOf("btn_forAgeNotice");
    program::Background server({"Xvfb", kDisplay, "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
    const fs::path socket = "/tmp/.X11-unix/X" + kDisplay.substr(1);
    for (int tries = 0; !fs::exists(socket) && tries < 500; ++tries)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fs::exists(socket)) << "Xvfb did not start";

    drive::TemporaryFolder data;
    program::Background game(
        {program::gameProgram(), "--size", "1280x720", "--data-dir", data.path(), "--set", "host.replies=none"},
        // The display's own libraries leave memory behind at exit, which is not ours to free.
        {{"DISPLAY", kDisplay},
         {"SDL_VIDEODRIVER", "x11"},
         {"SDL_AUDIODRIVER", "dummy"},
         {"ASAN_OPTIONS", "detect_leaks=0"}},
        data.path() / "log");
    const program::Outcome found =
        program::run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "."}, {{"DISPLAY", kDisplay}}, 30);
    ASSERT_EQ(found.status, 0) << found.output;
    const std::string window = found.output.substr(0, found.output.find('\n'));
    std::this_thread::sleep_for(3s);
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

} // namespace
