#include "drive/commands.h"

namespace drive {
namespace {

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
    kind == "int" ? store.setInt(key, words.number<int>()) : store.setText(key, words.rest());
    store.commit();
}

void tree(Driver& driver, Words&, Json& answer) {
    answer["scene"] = driver.engine().scene.name();
    answer["nodes"] = Json::array();
    for (const Node* node : driver.activeNodes()) {
        const engine::Rect box = node->screenRect();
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
    const auto screen =
        std::ranges::find_if(roots.rbegin(), roots.rend(), [](Node* root) { return root->name != "Host"; });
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
    static const Commands commands = allCommands();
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
