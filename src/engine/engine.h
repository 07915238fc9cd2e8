#pragma once

#include "engine/audio/audio.h"
#include "engine/device/date_time.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "engine/net/http.h"
#include "engine/physics/physics.h"
#include "engine/render/resources.h"
#include "engine/scene/templates.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "engine/ui/input.h"

#include <typeindex>

namespace engine {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.f / kFramesPerSecond;
inline constexpr int kScreenWidth = 1920;

struct Time {
    float scale = 1;
    float fixedStep = 0.007f;
    // The game seconds that the running callback stands for: the frame's, or the fixed step's within one.
    float delta = kFrameSeconds;
    double now = 0;  // game seconds since the start
    double real = 0; // the same, unscaled, and with the time spent in the background
    std::uint64_t frame = 0;
    std::uint64_t heldFrames = 0; // of those frames, the ones in which the game waited (Engine::holdFor)
};

struct EngineOptions {
    std::filesystem::path packageFolder; // holds data/ and baked/
    std::filesystem::path dataFolder;    // the player's own, writable
    Settings settings = Settings();
    glm::ivec2 windowSize{1920, 1080}; // only its shape matters
    std::uint64_t seed = 1;
};

// Owns a running game. It needs no window: the same seed and input give the same game. One exists at a time.
class Engine {
public:
    // Throws FatalError when the data folder or the package can't be used.
    Engine(EngineOptions options, Device& device);
    Engine(const Engine&) = delete;
    ~Engine();
    static Engine& current() { return *current_; }

    const std::filesystem::path dataFolder;
    // The read-only data files: scenes, templates, tables and texts.
    const std::filesystem::path packagedData;
    const Settings settings;
    Device& device;

private:
    FolderLock lock_;

public:
    Preferences preferences;
    Resources resources;
    Random random;
    Time time;
    Http http;
    Physics physics;
    Scene scene;
    Templates templates;
    Input input;
    Host* host = nullptr;
    AudioOutput* audio = nullptr; // none: the game runs silently

    // Turns a template's text key into words.
    std::function<std::string(const std::string&)> translate = [](const std::string& key) { return key; };
    // Turns the name of a template's lettered picture into its path.
    std::function<std::string(const std::string&)> letteredPath = [](const std::string& name) { return name; };

    // Runs a sixtieth of a second.
    void frame();
    // Takes effect at the end of the frame; of several in a frame the last one counts.
    void loadScene(std::string name) { nextScene_ = std::move(name); }
    bool loadingScene() const { return !nextScene_.empty(); }
    // Carries out destructions and a scene load and commits the store, as the end of a frame does.
    void finishFrame();
    // Delivered before the next frame to the behaviours of the root node of that name.
    void postMessage(std::string object, std::string method, std::string text = {});
    // No frames run while the game is paused.
    void setPaused(bool paused);
    // Tells the behaviours that the player has left or come back, while frames go on.
    void announcePause(bool paused);
    bool paused() const { return pausedAt_.has_value(); }
    // From the next frame on, and for as long as `awake` lives, the game waits, as a phone's app waits behind
    // a dialog of the phone's own: only the behaviours, routines, tweens and delayed calls under `awake` run,
    // and only they get the pointer and the back key. There are no physics steps, the game's time stands
    // still and messages wait to be delivered. When `awake` is gone, the game goes on as it was.
    void holdFor(Node& awake) { heldFor_ = &awake; }
    // This frame is one in which the game waits.
    bool held() const { return scene.awake() != nullptr; }
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }
    DateTime now() const { return DateTime::fromUnix(device.unixTime()); }

    // Something that a finished game should never show: a missing resource, an error line. Kept once each.
    void reportProblem(const std::string& problem);
    const std::vector<std::string>& problems() const { return problems_; }

    // The one T of this game, made on first use. It takes the place of static data.
    template <class T> T& shared() {
        std::shared_ptr<void>& slot = shared_[typeid(T)];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    struct Message {
        std::string object, method, text;
    };

    bool recordProblem(const std::string& problem);
    void deliverMessages();
    void runFixedSteps();

    static inline Engine* current_ = nullptr;
    std::map<std::type_index, std::shared_ptr<void>> shared_;
    std::vector<Message> messages_;
    std::vector<std::string> problems_;
    log::Listener errorListener_;
    std::string nextScene_;
    std::optional<std::int64_t> pausedAt_;
    Ref<Node> heldFor_;
    double unsteppedTime_ = 0;
    bool quitting_ = false;
};

// The running game's parts, for short.
inline Scene& scene() {
    return Engine::current().scene;
}
inline Preferences& prefs() {
    return Engine::current().preferences;
}
inline const Settings& settings() {
    return Engine::current().settings;
}
inline Random& rng() {
    return Engine::current().random;
}
inline Time& gameTime() {
    return Engine::current().time;
}
inline Input& input() {
    return Engine::current().input;
}
inline DateTime now() {
    return Engine::current().now();
}
inline Vec2 screenSize() {
    return scene().screenSize();
}
inline void loadScene(std::string name) {
    Engine::current().loadScene(std::move(name));
}
inline Node* instantiate(const std::string& path, Node* parent, const std::string& name = {}) {
    return Engine::current().templates.instantiate(path, parent, name);
}

} // namespace engine
