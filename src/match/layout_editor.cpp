/*
 * Lets a developer load, arrange and save challenge levels, which are kept as one text line each
 * in a single file. Loading a level stores its index in the game state and reloads the table
 * scene. Saving goes the other way: the living balls' positions become a line, and the whole file
 * is written anew through a temporary one. The game state's list of lines mirrors the file and is
 * read again before each load, save or listing, while the editor keeps a copy of its own. An index
 * of -1 stands for a new level without a line yet.
 */
#include "match/layout_editor.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "engine/base/strings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "table/freeze_y_position.h"
#include "table/put_balls_for_start.h"
#include "table/ui_manager.h"

#include <fstream>

namespace match {
namespace {

using core::game;
using core::GameMode;

constexpr const char* kLevelRow = "Match/LayoutLevel";
constexpr float kLevelRowHeight = 96;

// A coordinate as plain decimal text: no exponent, however near zero, and no trailing zeros.
std::string coordinate(float value) {
    // 0.25 goes from "0.25000" to "0.25" and 3 through "3." to "3". The point stops the cutting,
    // so 100 keeps its zeros. A tiny negative such as -0.000001 ends as "-0", which is written as
    // "0".
    std::string text = fmt::format("{:.5f}", value);
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return text == "-0" ? "0" : text;
}

} // namespace

// A ball's place in the list is its number, written in front of its coordinates, so absent balls
// can be left out without renumbering the others. Balls 0 and 8 alone give a line like
// "0,1.5,0,-2|8,0,0,0.25". With no balls the line is empty.
std::string layoutLineOf(const std::vector<std::optional<Vec3>>& balls) {
    std::string line;
    for (std::size_t n = 0; n < balls.size(); ++n) {
        if (!balls[n])
            continue;
        const Vec3 at = *balls[n];
        if (!line.empty())
            line += '|';
        line += fmt::format("{},{},{},{}", n, coordinate(at.x), coordinate(at.y), coordinate(at.z));
    }
    return line;
}

// Replaces line `index`, or appends for -1 or for an index equal to the number of lines: with 5
// lines, 0 to 4 replace and both -1 and 5 append. `lines` changes only when the file has been
// written, so after BadIndex or Failed it is as it was.
LayoutSave saveLayout(std::vector<std::string>& lines, int index, const std::string& line,
                      const std::filesystem::path& file) {
    if (index < -1 || index > int(lines.size()))
        return LayoutSave::BadIndex;
    // No lines, yet a file with something in it: it could not be read, and writing it anew would lose it.
    std::error_code error;
    // When the size can't be read, file_size gives its largest value, not 0, so that case is
    // refused as well.
    if (lines.empty() && std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) != 0)
        return LayoutSave::Failed;
    // The change is made on a copy, so the early returns below have nothing to undo.
    std::vector<std::string> next = lines;
    if (index == -1 || index == int(next.size()))
        next.push_back(line);
    else
        next[std::size_t(index)] = line;
    std::string text;
    // The line break goes between lines and not after the last, so the file gains no empty level
    // at its end.
    for (std::size_t i = 0; i < next.size(); ++i)
        text += (i ? "\n" : "") + next[i];
    const std::filesystem::path temporary = file.string() + ".saving";
    {
        // The braces close the stream before the rename, as some platforms won't rename an open
        // file. The flush is tested because a full disk may show only when the buffered text is
        // written out.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush())
            return LayoutSave::Failed;
    }
    // The finished file takes the place of the old one only here, so a write that fails earlier
    // leaves the saved levels untouched.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return LayoutSave::Failed;
    }
    lines = std::move(next);
    return LayoutSave::Saved;
}

// Surrounding blanks are dropped before parsing, so " 7 " reads as 7. The result is empty when the
// text gives no number, and callers must test it before use; a range check is left to them.
std::optional<int> typedIndex(std::string_view text) {
    return engine::parseNumber<int>(engine::trimmed(text));
}

// Needs both the editor mode and the developer setting. Otherwise the node is hidden before the
// Refs are filled, so the other methods, which use them untested, rely on this setup having run to
// its end.
void LayoutEditor::onCreate() {
    if (game().nGameMode != GameMode::Editor || !settings().flag("developer")) {
        node().setActive(false);
        return;
    }
    btn_loadPosition = child("btn_loadPosition");
    btn_savePosition = child("btn_savePosition");
    btn_newStage = child("btn_newStage");
    text_inputLoadIndex = child<Text>("input_loadIndex/text_inputLoadIndex");
    text_inputSaveIndex = child<Text>("input_saveIndex/text_inputSaveIndex");
    text_nowUseIndex = child<Text>("text_nowUseIndex");
    panel_loadPosition = child("panel_loadPosition");
    obj_content = child("panel_loadPosition/scroll_loadPosView/Viewport/Content");
    onClick(*btn_loadPosition, &LayoutEditor::OnLoadPosition);
    onClick(*btn_savePosition, &LayoutEditor::OnSavePosition);
    onClick(*btn_newStage, &LayoutEditor::OnNewStageSet);
    onClick("btn_levels", &LayoutEditor::OnShowLevels);
    onClick("panel_loadPosition/btn_close", &LayoutEditor::OnShowLevels);
    for (Node* shown :
         {btn_loadPosition.get(), btn_savePosition.get(), btn_newStage.get(), text_inputLoadIndex->node().parent(),
          text_inputSaveIndex->node().parent(), text_nowUseIndex->node().parent()})
        shown->setActive(true);
    panel_loadPosition->setActive(false);
    showNowUse(game().m_nSetChallengeInfoIndex);
}

// The label sits directly under its input field's node, so the field is found on the label's
// parent. Moving the label in the layout would break this.
engine::InputField& LayoutEditor::field(const Ref<Text>& label) const {
    return label->node().parent()->need<engine::InputField>();
}

void LayoutEditor::prompt(const std::string& text) {
    if (const auto& root = table::UIManager::Instance())
        root->showPrompt(text, true);
}

void LayoutEditor::showNowUse(int index) {
    text_nowUseIndex->setText(index < 0 ? core::tr("dev.layout.none") : std::to_string(index));
}

// The levels are read from the file first, so the index is checked against what is stored now. The
// scene is reloaded only after the text, the range and the line itself have passed.
void LayoutEditor::OnLoadPosition() {
    auto& state = game();
    state.OnLoadPosition();
    if (state.str_loadFromText.empty()) {
        log::debug("No saving date");
        prompt(core::tr("layouts.none"));
        return;
    }
    const std::string typed = field(text_inputLoadIndex).text();
    if (engine::trimmed(typed).empty()) {
        prompt(core::tr("dev.layout.loadWhich"));
        return;
    }
    list_strLoadByRead = state.list_strLoadByRead;
    const auto index = typedIndex(typed);
    if (!index)
        return;
    const int count = int(list_strLoadByRead.size());
    // Loading accepts existing lines only: with 12 of them that is 0 to 11, and the prompt names
    // 11 as the highest.
    if (*index < 0 || *index >= count) {
        prompt(core::tr("dev.layout.noSuchLevel", count - 1));
        return;
    }
    // A line the rack can't place would put another level on the table under this one's number.
    if (table::parseLayoutLine(list_strLoadByRead[std::size_t(*index)]).empty()) {
        log::warning("challenge layout line {} holds no ball and can't be loaded", *index);
        prompt(core::tr("dev.layout.unusable", *index));
        return;
    }
    LoadStageInfo(*index);
    field(text_inputLoadIndex).setText("");
    showNowUse(*index);
}

// The index is how the choice reaches the next scene, so it is stored before the load. The three
// flags are set after resetGameData, so that they hold whatever the reset does to them.
void LayoutEditor::LoadStageInfo(int nStageIndex) {
    auto& state = game();
    state.m_nSetChallengeInfoIndex = nStageIndex;
    state.resetGameData();
    state.g_bNeedStopTimeCount = false;
    state.localPlayMode = true;
    state.g_bIsInRoom = true;
    loadScene(core::kTableScene);
}

void LayoutEditor::OnNewStageSet() {
    showNowUse(-1);
    LoadStageInfo(-1);
}

void LayoutEditor::OnSavePosition() {
    auto& state = game();
    const std::string typed = field(text_inputSaveIndex).text();
    if (engine::trimmed(typed).empty()) {
        prompt(core::tr("dev.layout.saveWhich"));
        return;
    }
    const auto index = typedIndex(typed);
    if (!index)
        return;
    // The file is read before any save, so that a save never drops a level written earlier.
    state.OnLoadPosition();
    const int count = int(state.list_strLoadByRead.size());
    // One wider at both ends than loading, since -1 and `count` both append a new level.
    if (*index < -1 || *index > count) {
        prompt(core::tr("dev.layout.saveRange", count));
        return;
    }
    // Sixteen slots, the cue ball at 0 and the object balls from 1 to 15. A slot stays empty for a
    // ball that is missing, no longer living or hidden, and layoutLineOf then skips it.
    std::vector<std::optional<Vec3>> balls(16);
    for (std::size_t n = 0; n < balls.size() && n < state.list_objBalls.size(); ++n) {
        const auto& ball = state.list_objBalls[n];
        const auto* behaviour = ball ? ball->get<table::FreezeYPosition>() : nullptr;
        if (ball && behaviour && behaviour->m_bBallLiving && ball->activeInHierarchy())
            balls[n] = ball->worldPosition();
    }
    // A level with nothing to pot would be won before its first shot.
    if (std::none_of(balls.begin() + 1, balls.end(), [](const auto& ball) { return ball.has_value(); })) {
        prompt(core::tr("dev.layout.noObjectBall"));
        return;
    }
    // CreateOrOPenFile takes its index from the game state and not as an argument, so the new one
    // is stored before the call and the old one kept for a failure.
    const int before = state.m_nSetChallengeInfoIndex;
    state.m_nSetChallengeInfoIndex = *index;
    if (!CreateOrOPenFile(layoutLineOf(balls))) {
        // The table still shows the level it showed.
        state.m_nSetChallengeInfoIndex = before;
        return;
    }
    // `count` dates from before the save, so it still tells an append from a replacement. With 5
    // levels, saving at -1 or 5 makes 6 and the index becomes 5, the place of the new line.
    if (*index == -1 || *index == count)
        state.m_nSetChallengeInfoIndex = int(state.list_strLoadByRead.size()) - 1;
    list_strLoadByRead = state.list_strLoadByRead;
    showNowUse(state.m_nSetChallengeInfoIndex);
    if (panel_loadPosition->activeSelf())
        fillLevels();
    prompt(core::tr("dev.layout.saved", state.m_nSetChallengeInfoIndex));
}

// Hands the state's own list to saveLayout, which updates it on success, so the caller can read
// the new number of levels from it. True means that both the file and the list hold the line.
bool LayoutEditor::CreateOrOPenFile(const std::string& line) {
    auto& state = game();
    const int index = state.m_nSetChallengeInfoIndex;
    switch (saveLayout(state.list_strLoadByRead, index, line, core::layoutFile("Challenge.txt"))) {
    case LayoutSave::Saved: return true;
    case LayoutSave::BadIndex:
        prompt(core::tr("dev.layout.badIndex", state.list_strLoadByRead.size()));
        return false;
    case LayoutSave::Failed:
        log::error("can't write {}", core::layoutFile("Challenge.txt").string());
        prompt(core::tr("dev.layout.saveFailed"));
        return false;
    }
    return false;
}

// The opening button and the panel's close button share this switch. The list is built anew at
// each opening, so it needs no upkeep while closed.
void LayoutEditor::OnShowLevels() {
    const bool open = !panel_loadPosition->activeSelf();
    panel_loadPosition->setActive(open);
    if (open)
        fillLevels();
}

void LayoutEditor::fillLevels() {
    auto& state = game();
    state.OnLoadPosition();
    list_strLoadByRead = state.list_strLoadByRead;
    // The old rows go first; otherwise a refresh after a save would stack a second set on them.
    obj_content->destroyChildren();
    child("panel_loadPosition/text_empty").setActive(list_strLoadByRead.empty());
    const float width = obj_content->size().x;
    // The content is as tall as its rows, 10 of them taking 960, but never shorter than the node
    // around it, so a short list still fills the view.
    obj_content->setSize(
        {width, std::max(kLevelRowHeight * float(list_strLoadByRead.size()), obj_content->parent()->size().y)});
    for (std::size_t i = 0; i < list_strLoadByRead.size(); ++i) {
        Node* row = instantiate(kLevelRow, obj_content.get(), "level" + std::to_string(i));
        if (!row)
            return;
        // The half step puts a row's centre in the middle of its strip: row 0 at -48, row 1 at
        // -144.
        row->anchoredPosition = {0, -kLevelRowHeight * (float(i) + 0.5f)};
        const auto balls = table::parseLayoutLine(list_strLoadByRead[i]);
        // The cue ball, number 0, is left out. A line with the cue ball alone therefore shows "0",
        // while a line without any ball shows a dash.
        const int objectBalls =
            int(std::ranges::count_if(balls, [](const auto& ball) { return ball.number != 0; }));
        row->child("text_level").setText(std::to_string(i));
        row->child("text_balls").setText(balls.empty() ? "—" : std::to_string(objectBalls));
        row->child("spr_now").setActive(int(i) == state.m_nSetChallengeInfoIndex);
        const int level = int(i);
        const bool usable = !balls.empty();
        // The same rule as in OnLoadPosition: a line that gives no ball can't be chosen.
        row->need<Button>().setInteractable(usable);
        // The handler runs long after the loop, so it carries its own copy of the row's number.
        onClick(*row, [this, level] {
            panel_loadPosition->setActive(false);
            showNowUse(level);
            LoadStageInfo(level);
        });
    }
    // Comes after the content has its new height and rows, so the list starts from its beginning.
    if (auto* view = engine::ScrollView::around(obj_content.get()))
        view->rewind();
}

} // namespace match
