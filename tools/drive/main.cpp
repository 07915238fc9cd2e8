/*
 * Reads commands from standard input, one a line, runs each on a single Driver and prints one line
 * of JSON for it. A command that throws still gets a reply, and the loop goes on to the next. Only
 * a fatal engine error, or an exception outside a command, ends the process with status 1.
 */
#include "app/game.h"
#include "desktop/command_line.h"
#include "drive/commands.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace {

// False after a failure that the game can't go on from.
bool answer(drive::Driver& driver, const std::string& line) {
    drive::Json reply;
    bool fatal = false;
    try {
        reply = driver.run(line);
    } catch (const std::exception& failure) {
        reply = {{"ok", false}, {"error", failure.what()}};
        fatal = dynamic_cast<const engine::FatalError*>(&failure) != nullptr;
    }
    // Indent -1 keeps the reply on one line. The replace handler swaps invalid UTF-8 for U+FFFD,
    // where the default would throw, here outside the try. The flush lets a program on a pipe read
    // this reply before it sends more.
    std::cout << reply.dump(-1, ' ', false, drive::Json::error_handler_t::replace) << std::endl;
    return !fatal;
}

} // namespace

int main(int argc, char** argv) {
    drive::Options options;
    std::string size = "1920x1080", dataFolder;
    bool verbose = false;
    CLI::App cli("Plays the game without a window: a command a line in, a line of JSON out.", "eightball-drive");
    cli.add_option("--data-dir", dataFolder, "Where progress is kept (default: a temporary folder)");
    cli.add_option("--seed", options.seed, "The seed of the game's random numbers");
    cli.add_option("--size", size, "The screen's size")->capture_default_str();
    cli.add_option("--now", options.now, "The local time at the start")->capture_default_str();
    cli.add_option("--set", options.settings, "One setting; may be repeated")->type_name("KEY=VALUE");
    cli.add_flag("--verbose", verbose, "Log debug lines too");
    cli.footer(desktop::describeSettings(app::defaultSettings()));
    CLI11_PARSE(cli, argc, argv);
    if (verbose)
        engine::log::setLevel(engine::log::Level::Debug);

    try {
        options.size = desktop::parseSize(size);
        options.dataFolder = dataFolder;
        drive::Driver driver(options);
        // Blank lines get no reply, so a caller should count replies against non-blank lines.
        for (std::string line; std::getline(std::cin, line);)
            if (!engine::trimmed(line).empty() && !answer(driver, line))
                return 1;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "eightball-drive: {}\n", failure.what());
        return 1;
    }
}
