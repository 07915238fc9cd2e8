#pragma once

#include "desktop/desktop_host.h"
#include "drive/overhangs.h"
#include "engine/render/renderer.h"

#include <nlohmann/json_fwd.hpp>

namespace drive {

using namespace prelude;
using Json = nlohmann::ordered_json;

struct Options {
    std::vector<std::string> settings = {}; // KEY=VALUE
    glm::ivec2 size{1920, 1080};
    std::uint64_t seed = 1;
    std::string now = "2026-03-02T10:00:00";
    std::filesystem::path dataFolder = {};    // empty: a fresh temporary one
    std::filesystem::path packageFolder = {}; // empty: the game's own
};

// A command that can't be carried out.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A folder that is deleted with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A machine whose clock moves only with the frames, and whose browser is a list.
struct SimulatedDevice : engine::Device {
    std::int64_t startTime = 0, frames = 0;
    std::string languageName;
    std::vector<std::string> openedUrls;

    std::int64_t unixTime() override { return startTime + frames / engine::kFramesPerSecond; }
    std::string language() override { return languageName; }
    std::string uniqueId() override { return "driver"; }
    bool openUrl(const std::string& url) override { return openedUrls.push_back(url), true; }
};

// Runs the real game with no window, on simulated time. docs/driver.md describes the commands.
class Driver {
public:
    explicit Driver(Options options = {});
    ~Driver();

    Engine& engine() { return *engine_; }
    desktop::DesktopHost& host() { return *host_; }
    SimulatedDevice& device() { return device_; }
    const std::filesystem::path& dataFolder() const { return options_.dataFolder; }
    engine::Renderer& renderer();

    // One command line. The answer holds what the command reports; failure throws.
    Json run(const std::string& line);

    void frame();
    void wait(double seconds);
    // Runs frames until the condition holds and gives the seconds that took; throws after `limit`.
    double waitUntil(const std::function<bool()>& condition, double limit = 30);
    // The topmost active UI node whose path is, or ends with, `name`; null when there is none.
    Node* find(std::string_view name);
    // Where a tap on the node would reach it, if anywhere.
    std::optional<Vec2> tapPoint(const Node& node);
    void tap(std::string_view name);
    void tapAt(Vec2 point);
    void press(Vec2 point);
    void drag(Vec2 point);
    void release();
    void type(const std::string& text);
    void back();
    void sendFromHost(const std::string& method, const std::string& text = {});
    void moveClock(std::int64_t seconds) { device_.startTime += seconds; }
    void screenshot(const std::filesystem::path& file);
    // Every missing resource, text key or glyph, text outside its box, word or picture out over the edge of
    // the panel, card or button it lies on, and error line so far.
    const std::vector<std::string>& problems();
    // The active UI nodes, from back to front.
    std::vector<Node*> activeNodes();
    // Quits, and starts again on the same data folder and clock.
    void restart();

private:
    void start();
    void checkTexts();

    Options options_;
    std::optional<TemporaryFolder> temporary_;
    SimulatedDevice device_;
    std::unique_ptr<Engine> engine_;
    Ref<desktop::DesktopHost> host_;
    std::unique_ptr<engine::Renderer> renderer_;
    OverhangCheck overhangs_;
};

} // namespace drive
