// What goes wrong before the game can start is said in one clear line, never as a crash.
#include "drive/driver.h"
#include "program.h"

#include "engine/store/preferences.h"

#include <fcntl.h>
#include <fmt/ranges.h>
#include <fstream>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Drivers with which SDL needs neither a screen nor a sound card. NoDisplay and
// NoSoundDeviceIsOneLine pass maps of their own, since these values would hide the very condition
// they test.
const std::map<std::string, std::string> kOffscreen = {{"SDL_VIDEODRIVER", "offscreen"},
                                                       {"SDL_AUDIODRIVER", "dummy"}};

// The game's messages: the lines that the program itself writes.
std::vector<std::string> ownLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream stream(output);
    // Standard output and error arrive in one string, so lines from libraries may be mixed in; the
    // prefix must stand at the very start of a line to count.
    for (std::string line; std::getline(stream, line);)
        if (line.starts_with("eightball:"))
            lines.push_back(line);
    return lines;
}

struct Case {
    // Also the suffix of the test's name, so it has to be unique and made of letters and digits.
    std::string name;
    std::vector<std::string> arguments;
    std::string message;
};

struct Messages : testing::TestWithParam<Case> {};

TEST_P(Messages, StopWithOneClearLine) {
    drive::TemporaryFolder data;
    std::vector<std::string> command{program::gameProgram()};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // Rows that name no data folder get a fresh one, so no case sees what another left behind.
    // UnwritableFolder brings its own, which must stay.
    if (std::ranges::find(command, "--data-dir") == command.end())
        command.insert(command.end(), {"--data-dir", data.path()});
    const program::Outcome outcome = program::run(command, kOffscreen);
    // An exit code of 1 rules out a crash or a timeout, which `run` reports as -1, and a program
    // that could not be started, which gives 127.
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    // ElementsAre with a single matcher asks for exactly one line: silence fails, and so does the
    // right message followed by a second one.
    EXPECT_THAT(ownLines(outcome.output), testing::ElementsAre(HasSubstr(GetParam().message))) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Messages,
    testing::Values(
        Case{"NotANumber", {"--set", "host.age=old"}, "host.age must be a whole number"},
        Case{"NoSuchSetting", {"--set", "host.nothing=1"}, "there is no setting \"host.nothing\""},
        Case{"NotAChoice", {"--set", "host.replies=maybe"}, "host.replies"},
        Case{"NotALanguage",
             {"--set", "device.language=Klingon"},
             "device.language must be one of \"\" (empty), ChineseSimplified, ChineseTraditional, English, Other"},
        Case{"BadSize", {"--size", "huge"}, "a size is given like 1920x1080"},
        Case{"MissingSettingsFile", {"--settings", "/nonexistent/settings.yaml"}, "/nonexistent/settings.yaml"},
        Case{"UnwritableFolder", {"--data-dir", "/proc/eightball"}, "/proc/eightball"}),
    [](const auto& info) { return info.param.name; });

// Settings files that would take a careless reader's stack or all of the machine's memory.
TEST(Messages, HostileSettingsFilesStopWithTheirFileAndLine) {
    std::string laughs = "a0: [x, x, x, x, x, x, x, x, x]\n";
    // a0 holds nine scalars, and each later list names the one before it nine times, so a1 stands
    // for 81 and a9 for 9^10, about 3.5 billion, from ten short lines.
    for (int i = 1; i < 10; ++i)
        laughs +=
            fmt::format("a{0}: &a{0} [{1}]\n", i, fmt::join(std::vector(9, fmt::format("*a{}", i - 1)), ", "));
    // Puts the anchor on the first line, giving `a0: &a0 [x, ...`; without it the `*a0` in a1
    // would refer to nothing and the file would fail for another reason.
    laughs.replace(0, 3, "a0: &a0");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a: &a [*a]\n", "settings.yaml:1: an alias names the value that holds it"},
        {"host:\n  replies: &r {again: *r}\n", "settings.yaml:2: an alias names the value that holds it"},
        {laughs, "aliases expand to more than"},
    };
    for (const auto& [content, message] : cases) {
        drive::TemporaryFolder data;
        std::ofstream(data.path() / "settings.yaml") << content;
        const program::Outcome outcome = program::run(
            {program::gameProgram(), "--data-dir", data.path(), "--settings", data.path() / "settings.yaml"},
            kOffscreen);
        EXPECT_EQ(outcome.status, 1) << outcome.output;
        EXPECT_THAT(ownLines(outcome.output), testing::ElementsAre(HasSubstr(message))) << outcome.output;
    }
}

TEST(Messages, ASecondGameOnTheSameFolderIsTurnedAway) {
    drive::TemporaryFolder data;
    program::Background first({program::gameProgram(), "--data-dir", data.path()}, kOffscreen);
    // Waits up to 5 seconds, 500 times 10 ms, for the first game's store to appear. Started
    // sooner, the second could get to the folder first and be the one that stays.
    for (int tries = 0; !fs::exists(data.path() / "preferences.db") && tries < 500; ++tries)
        usleep(10000);
    const program::Outcome second = program::run({program::gameProgram(), "--data-dir", data.path()}, kOffscreen);
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(ownLines(second.output), testing::ElementsAre(HasSubstr("another game is already running")));
    EXPECT_TRUE(first.running());
}

// A store that the game may read and not write. For root, who may write whatever its mode says, the file is
// made immutable as well.
TEST(Messages, AStoreThatCanNotBeWrittenIsNamed) {
    drive::TemporaryFolder data;
    const fs::path store = data.path() / "preferences.db";
    // The store has to exist before its mode can be changed, so the engine writes one here.
    engine::Preferences(store).commit();
    fs::permissions(store, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Declared after `data`, so it is destroyed first: the flag comes off while the folder still
    // exists, because an immutable file can't be deleted, even by root.
    struct Immutable {
        int descriptor;
        explicit Immutable(const fs::path& file) : descriptor(open(file.c_str(), O_RDONLY)) {}
        ~Immutable() {
            set(false);
            close(descriptor);
        }
        bool set(bool immutable) const {
            int flags = 0;
            // For other users the mode alone blocks writing, so nothing is changed and this counts
            // as success.
            if (geteuid() != 0)
                return true;
            if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0)
                return false;
            // Changes one bit of the flags just read and keeps the others the file already had.
            flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            return ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
    } immutable(store);
    if (!immutable.set(true))
        GTEST_SKIP() << "this file system keeps no immutable files";
    const program::Outcome outcome = program::run({program::gameProgram(), "--data-dir", data.path()}, kOffscreen);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_THAT(ownLines(outcome.output), testing::ElementsAre(HasSubstr("can't write to " + store.string())))
        << outcome.output;
}

TEST(Messages, NoDisplay) {
    drive::TemporaryFolder data;
    // Empty values remove the variables, so SDL is left to choose a video driver with neither an X
    // nor a Wayland display named.
    const program::Outcome outcome = program::run(
        {program::gameProgram(), "--data-dir", data.path()},
        {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(ownLines(outcome.output), testing::ElementsAre(HasSubstr("no display")));
}

// With no sound device, the game says so in one line and plays on; the sound system's own complaints stay in
// the debug log. An empty configuration gives the sound system no device on any machine.
TEST(Messages, NoSoundDeviceIsOneLine) {
    drive::TemporaryFolder data;
    std::ofstream(data.path() / "sound.conf").flush();
    // A game that plays on doesn't end by itself, so `run` kills it after 3 seconds and the status
    // says nothing; only the output is checked.
    const program::Outcome outcome = program::run({program::gameProgram(), "--data-dir", data.path() / "player"},
                                                  {{"SDL_VIDEODRIVER", "offscreen"},
                                                   {"SDL_AUDIODRIVER", "alsa"},
                                                   {"ALSA_CONFIG_PATH", data.path() / "sound.conf"}},
                                                  3);
    EXPECT_THAT(outcome.output, HasSubstr("no sound device, playing silently"));
    EXPECT_THAT(outcome.output, testing::Not(HasSubstr("ALSA lib"))) << outcome.output;
}

// A copy of the program beside a package whose loading scene has a mistake on line 3.
TEST(Messages, ABadTemplateNamesItsFileAndLine) {
    drive::TemporaryFolder copy;
    // From `x/bin/eightball` two steps up give `x`, hence `x/share/eightball`; the copy below
    // repeats that layout.
    const fs::path package = program::gameProgram().parent_path().parent_path() / "share" / "eightball";
    fs::create_directories(copy.path() / "bin");
    fs::create_directories(copy.path() / "share" / "eightball");
    fs::copy_file(program::gameProgram(), copy.path() / "bin" / "eightball");
    // `canonical` resolves the link, if there is one, so that real files are copied and the scene
    // can be replaced without touching the package.
    fs::copy(fs::canonical(package / "data"), copy.path() / "share" / "eightball" / "data",
             fs::copy_options::recursive);
    fs::create_directory_symlink(fs::canonical(package / "baked"), copy.path() / "share" / "eightball" / "baked");
    const fs::path scene = copy.path() / "share" / "eightball" / "data" / "scenes" / "myLoadingScene.yaml";
    fs::remove(scene);
    std::ofstream(scene) << "children:\n  - name: Canvas\n    colour: red\n";
    const program::Outcome outcome =
        program::run({copy.path() / "bin" / "eightball", "--data-dir", copy.path() / "player"}, kOffscreen);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_THAT(ownLines(outcome.output), testing::ElementsAre(HasSubstr("myLoadingScene.yaml:3")))
        << outcome.output;
}

} // namespace
