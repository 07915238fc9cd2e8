/*
 * Turns one line of text into a call on the running game and a JSON answer. Driver::run cuts off
 * the command's name, looks it up in a table built once, and hands the handler the driver, the
 * unread words and the answer to fill. Handlers take their arguments from Words from left to
 * right, so the order of the reads is the command's syntax. A CommandError thrown on the way
 * leaves run() without an answer.
 */
#include "drive/commands.h"

#include "core/game_manager.h"
#include "lobby/matching.h"
#include "table/spin_picker.h"
#include "table/ui_manager.h"

namespace drive {
namespace {

// Sets up a game of that mode as the lobby does once the entry is paid, and opens the table.
void start(Driver& driver, Words& words, Json& answer) {
    using core::GameMode;
    const int mode = words.number<int>();
    // The level may be left out and is then 0. "start 1 7" passes the checks below, "start 2 7"
    // fails, as modes other than 1 stop at 5.
    const int level = words.empty() ? 0 : words.number<int>();
    static constexpr int kModes[] = {0, 1, 2, 3, 4, 5, 6, 9};
    if (std::ranges::find(kModes, mode) == std::end(kModes))
        throw CommandError("a game mode is 0 to 6 or 9");
    if (level < 0 || level > (mode == 1 ? 7 : 5))
        throw CommandError("no such level in that mode");
    core::GameManager& state = core::game();
    // Both arguments are checked by now, so a refused command changes nothing. The fields follow
    // the reset so that it can't overwrite them.
    state.resetGameData();
    state.nGameMode = GameMode(mode);
    state.g_nAILevel = level;
    state.m_nEnterCostGold = 0;
    state.localPlayMode = true;
    state.g_bIsInRoom = true;
    if (state.inMode({GameMode::MatchRoom, GameMode::Ranked})) {
        // A matched opponent, drawn as the matching screen draws it.
        lobby::NowMatching::drawRivalHead();
        lobby::NowMatching::drawRivalNick();
        if (state.nGameMode == GameMode::Ranked)
            lobby::NowMatching::drawRivalRank();
    }
    loadScene(core::kTableScene);
    // The scene's name alone isn't enough: spin, for one, needs the UIManager. After 10 s of game
    // time waitUntil throws.
    driver.waitUntil(
        [] {
            return scene().name() == core::kTableScene && table::UIManager::Instance() &&
                   core::game().m_cueBallController;
        },
        10);
    answer["mode"] = mode;
}

// Sets the spin as a player does: opens the picker, drags its point from the middle to (x, y) of its radius,
// and confirms.
void spin(Driver& driver, Words& words, Json& answer) {
    const Vec2 share = words.point();
    if (std::abs(share.x) > 1 || std::abs(share.y) > 1)
        throw CommandError("spin is -1 to 1 each way");
    const auto& root = table::UIManager::Instance();
    if (!root)
        throw CommandError("there is no spin picker here");
    // Tapped only when closed; the flag is read again because the tap can go through without
    // opening the picker.
    if (!root->panel_showSelectSide->activeSelf()) {
        driver.tap("btn_selectSide");
        if (!root->panel_showSelectSide->activeSelf())
            throw CommandError("the spin picker doesn't open now");
        driver.wait(0.5); // until it has grown to its size
    }
    table::MyShootSide& picker = *root->m_myShotSideControl;
    // Taken after the wait, since the transform changes while the picker grows. It maps the
    // parent's own units to the screen: with a radius of 80, a share of (0.5, 0) becomes the point
    // (40, 0) there.
    const engine::Affine face = picker.spr_redPoint->parent()->toScreen();
    driver.press(face({0, 0}));
    driver.drag(face(share * picker.m_fRadius));
    driver.release();
    driver.tap("btn_sureSide");
    // Read back from the game, so the answer tells what the picker made of the drag, not what was
    // asked.
    const core::GameManager& state = core::game();
    answer["side"] = {state.m_vec3SidePlus.x, state.m_vec3SidePlus.y};
    answer["strength"] = state.m_fSidePlusPercent;
    answer["height"] = state.m_fLowShotPercent;
}

// With a key alone it reads, and answers null for a key that isn't stored; with a kind and a value
// it writes.
void pref(Driver& driver, Words& words, Json& answer) {
    engine::Preferences& store = driver.engine().preferences;
    const std::string key = words.word();
    if (words.empty()) {
        const auto* value = store.find(key);
        answer["value"] = value ? std::visit([](const auto& held) { return Json(held); }, *value) : Json();
        return;
    }
    const std::string kind = words.word();
    if (kind != "int" && kind != "text")
        throw CommandError("a stored value is an int or a text");
    // A bad number throws before anything is stored.
    kind == "int" ? store.setInt(key, words.number<int>()) : store.setText(key, words.rest());
    store.commit();
}

void tree(Driver& driver, Words&, Json& answer) {
    answer["scene"] = driver.engine().scene.name();
    answer["nodes"] = Json::array();
    for (const Node* node : driver.activeNodes()) {
        const engine::Rect box = node->screenRect();
        // Widened to double before rounding, so that 12.34 is written as 12.3; a float would carry
        // its error into the JSON as further digits.
        const auto tenths = [](float value) { return std::round(double(value) * 10) / 10; };
        Json entry{{"path", node->path()},
                   {"rect", {tenths(box.min.x), tenths(box.min.y), tenths(box.size().x), tenths(box.size().y)}}};
        if (const auto* text = node->get<Text>())
            entry["text"] = text->text();
        if (const auto* image = node->get<Image>(); image && image->picture())
            entry["picture"] = (image->substitute ? image->substitute : image->picture())->path;
        entry["tappable"] = driver.tapPoint(*node).has_value();
        answer["nodes"].push_back(std::move(entry));
    }
}

void host(Driver& driver, Words& words, Json&) {
    const std::string method = words.word();
    driver.sendFromHost(method, words.rest());
}

// Opens a template over the scene's topmost screen, as a screen of the game would.
void open(Driver& driver, Words& words, Json&) {
    const std::string path = words.rest();
    const std::vector<Node*> roots = driver.engine().scene.roots();
    // The scene's own root, not one of those that every scene keeps (the host's sheets, the notices).
    const auto screen =
        std::ranges::find_if(roots.rbegin(), roots.rend(), [](Node* root) { return !root->keptAcrossScenes(); });
    // The test for no screen comes first, as rend() can't be dereferenced. From "ui/Shop" the last
    // argument is "Shop"; without a slash, npos + 1 is 0 and the whole path is used.
    if (screen == roots.rend() || !instantiate(path, *screen, path.substr(path.rfind('/') + 1)))
        throw CommandError("there is no template " + path);
    driver.frame();
}

Commands allCommands() {
    return {
        {"wait", [](Driver& d, Words& w, Json&) { d.wait(w.number<double>()); }},
        {"tap", [](Driver& d, Words& w, Json&) { d.tap(w.rest()); }},
        {"press", [](Driver& d, Words& w, Json&) { d.press(w.point()); }},
        {"drag", [](Driver& d, Words& w, Json&) { d.drag(w.point()); }},
        {"release", [](Driver& d, Words&, Json&) { d.release(); }},
        {"type", [](Driver& d, Words& w, Json&) { d.type(w.rest()); }},
        {"back", [](Driver& d, Words&, Json&) { d.back(); }},
        {"pause", [](Driver& d, Words&, Json&) { d.engine().setPaused(true); }},
        {"resume", [](Driver& d, Words&, Json&) { d.engine().setPaused(false); }},
        {"host", host},
        {"clock", [](Driver& d, Words& w, Json&) { d.moveClock(std::llround(w.number<double>())); }},
        {"pref", pref},
        {"tree", tree},
        {"open", open},
        {"screenshot", [](Driver& d, Words& w, Json&) { d.screenshot(w.rest()); }},
        {"problems", [](Driver& d, Words&, Json& answer) { answer["problems"] = d.problems(); }},
        {"start", start},
        {"spin", spin},
    };
}

} // namespace

std::string Words::word() {
    if (rest_.empty())
        throw CommandError("an argument is missing");
    const std::string first(rest_.substr(0, rest_.find(' ')));
    rest_ = engine::trimmed(rest_.substr(first.size()));
    return first;
}

Json Driver::run(const std::string& line) {
    static const Commands commands = [] {
        Commands all = allCommands();
        // merge keeps the entry already present, so on a shared name the command from
        // allCommands() wins.
        all.merge(tableCommands());
        return all;
    }();
    Words words(line);
    const std::string name = words.word();
    const auto command = commands.find(name);
    if (command == commands.end())
        throw CommandError("unknown command \"" + name + "\"");
    Json answer{{"ok", true}};
    command->second(*this, words, answer);
    if (engine_->quitting())
        answer["quit"] = true;
    return answer;
}

} // namespace drive
