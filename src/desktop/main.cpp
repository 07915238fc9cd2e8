/*
 * Runs the desktop game: parses the command line, builds the settings, window, audio, device and
 * engine, attaches the host, starts the game and stays in the window loop until that returns. A
 * standard exception thrown on the way ends in main as one line on stderr and exit code 1.
 */
#include "app/game.h"
#include "desktop/command_line.h"
#include "desktop/desktop_host.h"
#include "desktop/system_device.h"
#include "desktop/window_loop.h"

#include <CLI/CLI.hpp>
#include <random>

namespace {

struct Arguments {
    std::string size = "1280x720", dataFolder, settingsFile;
    std::vector<std::string> assignments;
    bool fullscreen = false, verbose = false;
};

void play(const Arguments& arguments) {
    using engine::Renderer;
    if (arguments.verbose)
        engine::log::setLevel(engine::log::Level::Debug);
    // Later sources override earlier ones: the defaults, then the settings file, then each --set
    // in the order given.
    engine::Settings settings = app::defaultSettings();
    if (!arguments.settingsFile.empty())
        settings.load(arguments.settingsFile);
    for (const std::string& assignment : arguments.assignments)
        settings.assign(assignment);
    const std::filesystem::path dataFolder =
        arguments.dataFolder.empty() ? desktop::defaultDataFolder() : std::filesystem::path(arguments.dataFolder);

    Renderer renderer(desktop::parseSize(arguments.size),
                      arguments.fullscreen ? Renderer::Mode::Fullscreen : Renderer::Mode::Window);
    // Must be declared before the engine, which gets a bare pointer to it: locals are destroyed in
    // reverse order, so the output outlives the engine.
    const auto audio = engine::openAudioOutput();
    desktop::SystemDevice device(settings.text("device.language"));
    engine::Engine engine({app::findPackage(), dataFolder, settings, renderer.windowSize(), std::random_device()()},
                          device);
    engine.audio = audio.get();
    if (const auto icon = engine.resources.picture("Loading/icon"))
        renderer.setIcon(*icon);
    // Comes before startGame so that engine.host is already set when the game's start-up runs.
    desktop::DesktopHost::attach(engine);
    app::startGame(engine);
    renderer.setTitle(engine.translate("title"));
    desktop::runWindow(engine, renderer);
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    CLI::App cli("Eightball, an offline 8-ball pool game.", "eightball");
    cli.add_option("--size", arguments.size, "The window's size")->type_name("WxH")->capture_default_str();
    cli.add_flag("--fullscreen", arguments.fullscreen, "Fill the screen (F11 switches)");
    cli.add_option("--data-dir", arguments.dataFolder, "Where progress is kept (default: ~/.local/share/eightball)")
        ->type_name("DIR");
    cli.add_option("--settings", arguments.settingsFile, "A YAML file of settings")->type_name("FILE");
    cli.add_option("--set", arguments.assignments, "One setting; may be repeated")->type_name("KEY=VALUE");
    cli.add_flag("--verbose", arguments.verbose, "Log debug lines too");
    // Built before parsing, so --help lists the defaults and not values given with --settings or
    // --set.
    cli.footer(desktop::describeSettings(app::defaultSettings()));
    // The macro returns from main on --help or a bad option, before any window opens.
    CLI11_PARSE(cli, argc, argv);

    try {
        play(arguments);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "eightball: {}\n", failure.what());
        return 1;
    }
}
