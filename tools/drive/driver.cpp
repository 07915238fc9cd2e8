/*
 * Runs the game one frame at a time and feeds it input as a finger, keyboard or host would. The
 * constructor settles folders and start time, then start() builds the engine, attaches the host
 * and starts the game. The input methods push an event and then call frame(), so the engine has
 * stepped once with it when they return. tap() builds on these: find() gives the node, tapPoint()
 * a spot that reaches it, then come press and release. Problems seen in texts and layout gather in
 * the engine until problems() hands them out.
 */
#include "drive/driver.h"

#include "app/game.h"
#include "core/small_behaviours.h"
#include "engine/base/strings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/row.h"
#include "engine/ui/scroll_view.h"

#include <thread>

namespace drive {
namespace {

using Event = engine::Input::Event;

// A pop-up grows in 0.15 s; a tap waits at most this long for one to arrive.
constexpr int kMostEntranceFrames = 30;
// Less than this, in canvas units, is not seen.
constexpr float kRowTolerance = 1;

// Lists a parent before its children and siblings in order, which find() relies on when it
// searches from the end. An inactive node drops its whole subtree.
void collectActive(Node& node, std::vector<Node*>& nodes) {
    if (!node.activeSelf())
        return;
    nodes.push_back(&node);
    for (Node* each : node.children())
        collectActive(*each, nodes);
}

// One enabled handler that refuses outweighs others that accept. Disabled handlers don't count,
// and a node without an enabled one takes no taps.
bool takesTaps(const Node& node) {
    bool handled = false;
    for (const auto& behaviour : node.behaviours())
        if (const auto* handler = dynamic_cast<engine::PointerHandler*>(behaviour.get());
            handler && handler->enabled) {
            if (!handler->accepts())
                return false;
            handled = true;
        }
    return handled;
}

} // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "eightball-XXXXXX";
    // mkdtemp writes over the six X's in place, so path_ is taken only afterwards.
    if (!mkdtemp(pattern.data()))
        throw engine::FatalError("can't make a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(path_, ignored);
}

Driver::Driver(Options options) : options_(std::move(options)) {
    // The temporary folder belongs to the driver, not the engine, so what was saved there outlasts
    // restart().
    if (options_.dataFolder.empty())
        options_.dataFolder = temporary_.emplace().path();
    if (options_.packageFolder.empty())
        options_.packageFolder = app::findPackage();
    const auto now = engine::DateTime::parse(options_.now);
    if (!now)
        throw engine::FatalError("a time is given like 2026-03-02T10:00:00, not \"" + options_.now + "\"");
    device_.startTime = now->unixSeconds();
    start();
}

Driver::~Driver() = default;

void Driver::start() {
    engine::Settings settings = app::defaultSettings();
    settings.set("host.replies", "auto");
    settings.set("device.language", "English");
    // Applied last so that the caller's assignments win over the defaults and the two lines above;
    // the language is read only after them.
    for (const std::string& assignment : options_.settings)
        settings.assign(assignment);
    device_.languageName = settings.text("device.language");
    engine_ = std::make_unique<Engine>(
        engine::EngineOptions{options_.packageFolder, options_.dataFolder, settings, options_.size, options_.seed},
        device_);
    host_ = desktop::DesktopHost::attach(*engine_);
    app::startGame(*engine_);
}

void Driver::restart() {
    // The old engine is gone before the next one is built. Folders and start time stay, but the
    // seed moves on, say from 7 to 8.
    engine_.reset();
    ++options_.seed;
    start();
}

engine::Renderer& Driver::renderer() {
    if (!renderer_)
        renderer_ = std::make_unique<engine::Renderer>(options_.size, engine::Renderer::Mode::Offscreen);
    return *renderer_;
}

void Driver::frame() {
    // Once the game quits, frames do nothing. wait() then runs out at once, and waitUntil() still
    // ends, as its count goes on.
    if (engine_->quitting())
        return;
    // A server answers in real time, so the game must not run ahead of it.
    if (engine_->http.busy())
        std::this_thread::sleep_for(std::chrono::duration<double>(engine::kFrameSeconds));
    ++device_.frames;
    engine_->frame();
}

void Driver::wait(double seconds) {
    // Rounds to whole frames; zero, a negative time or less than half a frame runs none.
    for (long left = std::lround(seconds * engine::kFramesPerSecond); left > 0; --left)
        frame();
    checkTexts();
}

// Time is counted in frames, not by the clock. The condition is tested before the first one, so if
// it already holds the result is 0.
double Driver::waitUntil(const std::function<bool()>& condition, double limit) {
    double waited = 0;
    for (; !condition(); waited += 1.0 / engine::kFramesPerSecond) {
        if (waited > limit)
            throw CommandError(fmt::format("still waiting after {} s", limit));
        frame();
    }
    checkTexts();
    return waited;
}

std::vector<Node*> Driver::activeNodes() {
    std::vector<Node*> nodes;
    for (Node* root : engine_->scene.roots())
        if (!root->world)
            collectActive(*root, nodes);
    return nodes;
}

Node* Driver::find(std::string_view name) {
    // The slash makes whole names match: "panel/ok" finds "root/panel/ok" but not
    // "root/subpanel/ok". Of several matches the last in tree order is taken.
    const std::string ending = fmt::format("/{}", name);
    const std::string_view last = name.substr(name.rfind('/') + 1);
    const auto nodes = activeNodes();
    const auto found = std::find_if(nodes.rbegin(), nodes.rend(), [&](const Node* node) {
        return node->name.ends_with(last) && ("/" + node->path()).ends_with(ending);
    });
    return found == nodes.rend() ? nullptr : *found;
}

std::optional<Vec2> Driver::tapPoint(const Node& node) {
    const engine::Rect screen{Vec2{0}, engine_->scene.screenSize()};
    // The middle is tried first, then four spots nearer the edges, so a node whose middle is
    // covered or off the screen can still be tapped.
    for (const Vec2 spot : {Vec2{0.5f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.1f}, {0.5f, 0.9f}}) {
        const Vec2 point = node.toScreen()(node.rect().at(spot));
        const Node* hit = screen.contains(point) ? engine_->input.hitTest(point) : nullptr;
        // A caption or picture is tapped through the button it is on.
        const bool reached = hit == &node || (hit && !node.get<engine::PointerHandler>() && node.isUnder(*hit));
        if (reached && takesTaps(*hit))
            return point;
    }
    return std::nullopt;
}

void Driver::tap(std::string_view name) {
    const Node* node = find(name);
    if (!node)
        throw CommandError(fmt::format("{} is absent", name));
    // A pop-up on its way in is let arrive first, as a finger would wait for it.
    const auto entering = [&] {
        for (const Node* n = node; n; n = n->parent())
            if (const auto* popup = n->get<core::PopupScaleEnter>(); popup && !popup->arrived())
                return true;
        return false;
    };
    for (int frames = 0; frames < kMostEntranceFrames && entering(); ++frames)
        frame();
    // Must come before tapPoint, which rejects spots that are off the screen or under something
    // else.
    if (auto* view = engine::ScrollView::around(node->parent()))
        view->reveal(*node);
    const auto point = tapPoint(*node);
    if (point)
        return tapAt(*point);
    const Node* hit = engine_->input.hitTest(node->screenRect().center());
    if (hit && !node->isUnder(*hit))
        throw CommandError(fmt::format("{} is covered by {}", name, hit->path()));
    throw CommandError(fmt::format("{} is disabled or out of reach", name));
}

void Driver::tapAt(Vec2 point) {
    press(point);
    release();
}

void Driver::press(Vec2 point) {
    engine_->input.push({Event::Press, point});
    frame();
}

void Driver::drag(Vec2 point) {
    engine_->input.push({Event::Move, point});
    frame();
}

void Driver::release() {
    // Lets go where the pointer last was, so a drag ends at its last point.
    engine_->input.push({Event::Release, engine_->input.pointer()});
    frame();
    checkTexts();
}

void Driver::type(const std::string& text) {
    engine::InputField* field = engine_->input.focus();
    if (!field)
        throw CommandError("no field has the focus");
    // Cleared first, so the text replaces what the field held.
    field->setText("");
    engine_->input.push({.kind = Event::Typed, .text = text});
    engine_->input.push({Event::Enter});
    frame();
}

void Driver::back() {
    engine_->input.push({Event::Back});
    frame();
}

void Driver::sendFromHost(const std::string& method, const std::string& text) {
    for (const char* object : {"bridge.object", "sdk.object"})
        engine_->postMessage(engine_->settings.text(object), method, text);
    frame();
}

void Driver::screenshot(const std::filesystem::path& file) {
    renderer().draw(engine_->scene);
    if (!renderer().saveScreenshot(file))
        throw CommandError("can't write " + file.string());
}

// Runs at the end of waits and releases, not in each frame. Of several missing characters only the
// first is named: é is reported as U+00E9.
void Driver::checkTexts() {
    for (const Node* node : activeNodes()) {
        const Text* text = node->get<Text>();
        if (!text || !text->enabled)
            continue;
        if (text->overflows())
            engine_->reportProblem("text outside its box: " + node->path());
        // The text may be the player's own, a name or a code: the problem names the character, not the text.
        if (const auto missing = text->missingGlyphs(); !missing.empty())
            engine_->reportProblem(
                fmt::format("missing glyph U+{:04X} in {}", std::uint32_t(missing.front()), node->path()));
    }
}

const std::vector<std::string>& Driver::problems() {
    checkTexts();
    // Layout is judged on the screen as it stands: a word or picture on its way somewhere may pass an edge.
    const std::vector<Node*> nodes = activeNodes();
    for (const std::string& overhang : overhangs_.find(nodes))
        engine_->reportProblem("on its background: " + overhang);
    std::vector<const Node*> controls;
    for (const Node* node : nodes) {
        // A full-screen node would overlap the other controls, so it is left out, as are controls
        // that can't be tapped now.
        if (!node->fullScreen && takesTaps(*node) && tapPoint(*node))
            controls.push_back(node);
        // Either direction counts: a shift of 0.8 is let pass, one of -3.2 is reported as -3.
        if (const auto* row = node->get<engine::Row>(); row && std::abs(row->moved()) > kRowTolerance)
            engine_->reportProblem(fmt::format("row moved {:.0f} units across, what it shows off its middle: {}",
                                               row->moved(), node->path()));
    }
    for (const std::string& overlap : overhangs_.overlappingControls(controls))
        engine_->reportProblem("controls: " + overlap);
    return engine_->problems();
}

} // namespace drive
