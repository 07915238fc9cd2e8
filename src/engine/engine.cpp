/*
 * Runs the game in frames of fixed length and ties its parts together. A frame delivers messages,
 * polls the network, dispatches input, makes the physics steps, runs updates and tasks, and ends
 * in finishFrame(), which frees destroyed nodes, changes scenes and commits the preferences. Two
 * states alter this: while paused, a frame does little more than finish, and while held, only the
 * nodes under the awake one run and game time stands still. Problems from the log and from callers
 * collect in one list without repeats.
 */
#include "engine/engine.h"

#include "engine/anim/animator.h"
#include "engine/anim/motion.h"
#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/line.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/row.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

// Once the list is full, further problems are neither kept nor logged by reportProblem().
constexpr std::size_t kMostProblems = 500;
constexpr float kShortestScreen = 800, kTallestScreen = 1440;

// The width is fixed and the height follows the window's shape: 2560 by 1440 gives 1080, while a
// square window would give 1920 and is held to 1440.
Vec2 screenFor(glm::ivec2 window) {
    const float height = std::round(float(kScreenWidth) * float(window.y) / float(window.x));
    return {kScreenWidth, std::clamp(height, kShortestScreen, kTallestScreen)};
}

void addEngineBehaviours(Templates& templates) {
    templates.add<Animator>("animator");
    templates.add<AudioSource>("audio");
    templates.add<RigidBody>("body");
    templates.add<BoxCollider>("box");
    templates.add<PhysicsSettings>("physics");
    templates.add<PrismCollider>("prism");
    templates.add<SphereCollider>("sphere");
    templates.add<Button>("button");
    templates.add<Image>("image");
    templates.add<InputField>("input");
    templates.add<Line>("line");
    templates.add<Motion>("motion");
    templates.add<Particles>("particles");
    templates.add<Row>("row");
    templates.add<ScrollView>("scroll");
    templates.add<Skeleton>("skeleton");
    templates.add<Slider>("slider");
    templates.add<Text>("text");
    templates.add<Toggle>("toggle");
}

} // namespace

Engine::Engine(EngineOptions options, Device& machine)
    : dataFolder(options.dataFolder), packagedData(options.packageFolder / "data"),
      settings(std::move(options.settings)), device(machine), lock_(dataFolder),
      preferences(dataFolder / "preferences.db"), resources(options.packageFolder / "baked"), random(options.seed),
      scene(screenFor(options.windowSize)), templates(scene, packagedData), input(scene),
      errorListener_([this](log::Level level, const std::string& line) {
          // Recording without logging matters here: the line comes from the log already.
          if (level == log::Level::Error)
              recordProblem("error: " + line);
      }) {
    if (current_)
        throw FatalError("a game is already running in this process");
    // Set only once the check has passed. When the constructor throws, the destructor doesn't run,
    // so current_ goes on pointing to the first engine.
    current_ = this;
    addEngineBehaviours(templates);
}

Engine::~Engine() {
    // What a frame that was cut short by an exception has changed is never committed.
    const bool whole = std::uncaught_exceptions() == 0;
    // The nodes go first, while the preferences, the shared objects and current() still exist for
    // whatever their destruction calls. Changes they make to the preferences are thereby part of
    // the flush.
    scene.destroyRoots(true);
    scene.freeDestroyed();
    if (whole)
        preferences.flush();
    shared_.clear();
    current_ = nullptr;
}

void Engine::frame() {
    // The awake node is read once here, so a holdFor() made during the frame doesn't change which
    // callbacks run until finishFrame() reads it again.
    scene.awake_ = heldFor_.get();
    const bool waits = held();
    if (!waits)
        deliverMessages();
    // Checked after the messages, since one of them may have paused the game.
    if (paused())
        return finishFrame();

    // Counted before input and updates can start new tasks, so that runTasks() can tell the older
    // ones from those of this frame.
    const std::size_t earlierTasks = scene.tasks_.size();
    // While the game waits, what is awake runs in real time, and the game's clock and its physics stand still.
    const float seconds = waits ? kFrameSeconds : kFrameSeconds * time.scale;
    ++time.frame;
    if (waits)
        ++time.heldFrames;
    else
        time.now += seconds;
    time.delta = seconds;
    time.real += 1.0 / kFramesPerSecond;
    http.poll();
    input.dispatch();
    scene.startPending();
    if (!waits)
        runFixedSteps();
    // The fixed steps have left their own length in delta.
    time.delta = seconds;
    scene.run(Scene::Update);
    scene.runTasks(seconds, kFrameSeconds, earlierTasks);
    scene.startPending();
    scene.run(Scene::LateUpdate);
    finishFrame();
}

void Engine::runFixedSteps() {
    // Time that doesn't fill a step is carried over. At the default step of 0.007 a frame of
    // 0.01667 makes two steps and leaves 0.00267; the next makes two again and leaves 0.00533, and
    // the third makes three.
    for (unsteppedTime_ += time.delta; unsteppedTime_ >= time.fixedStep;) {
        // A step keeps the length it began with, even when a behaviour changes it for the next.
        const float step = time.delta = time.fixedStep;
        unsteppedTime_ -= step;
        scene.run(Scene::FixedUpdate);
        guarded([&] { physics.step(step); });
    }
}

void Engine::finishFrame() {
    scene.freeDestroyed();
    // What the game waited for may be gone now: a scene built below runs as the next frame will.
    scene.awake_ = heldFor_.get();
    const bool loading = loadingScene();
    if (loading) {
        scene.destroyRoots(false);
        scene.freeDestroyed();
        // The name is cleared before the build, so a loadScene() called while the new scene starts
        // is kept for the next finishFrame().
        scene.name_ = std::exchange(nextScene_, {});
        physics.world.resetSettings();
        templates.buildScene(scene.name_);
        scene.startPending();
        scene.run(Scene::LateUpdate);
    }
    // A scene change is a chance to write what could not be written before.
    if (loading)
        preferences.flush();
    else
        preferences.commit();
}

void Engine::postMessage(std::string object, std::string method, std::string text) {
    messages_.push_back({std::move(object), std::move(method), std::move(text)});
}

void Engine::deliverMessages() {
    // The list is taken out first: a message posted by a handler waits for the next delivery
    // instead of changing the list under the loop. Behaviours are reached by index, with the size
    // read again each time, because a handler may add some.
    for (const Message& message : std::exchange(messages_, {}))
        for (Node* root : scene.roots())
            for (std::size_t i = 0; root->name == message.object && i < root->behaviours().size(); ++i)
                guarded([&] { root->behaviours()[i]->onMessage(message.method, message.text); });
}

void Engine::setPaused(bool pause) {
    if (pause == paused())
        return;
    if (pause) {
        input.cancel();
        pausedAt_ = device.unixTime();
    } else {
        // The time away is added to the real clock only: leaving at 1000 and returning at 1090
        // adds 90 seconds. A device clock that was set back adds nothing.
        time.real += double(std::max<std::int64_t>(0, device.unixTime() - *pausedAt_));
        pausedAt_.reset();
    }
    announcePause(pause);
    if (audio)
        audio->setPaused(pause);
    // No frame may follow for a long time, so what the onPause() handlers destroyed, loaded or
    // stored is dealt with now.
    finishFrame();
    preferences.flush();
}

void Engine::announcePause(bool pause) {
    scene.forEachActive([pause](Behaviour& behaviour) { behaviour.onPause(pause); });
}

bool Engine::recordProblem(const std::string& problem) {
    if (problems_.size() >= kMostProblems || std::ranges::count(problems_, problem) > 0)
        return false;
    problems_.push_back(problem);
    return true;
}

void Engine::reportProblem(const std::string& problem) {
    if (recordProblem(problem))
        log::warning("{}", problem);
}

} // namespace engine
