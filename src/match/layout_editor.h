#pragma once

#include "core/prelude.h"

#include <filesystem>

namespace engine {
class InputField;
}

namespace match {

using namespace prelude;

// The record of one layout: every ball in play, the cue ball first, in ball-number order, as
// "number,x,y,z" joined by "|". A ball that is not in play (`std::nullopt`) is left out, wherever it lies.
std::string layoutLineOf(const std::vector<std::optional<Vec3>>& balls);

enum class LayoutSave { Saved, BadIndex, Failed };

// Saves `line` as level `index` of the layout file at `file`, whose lines (read before any save) are
// `lines`: -1 or the number of lines appends a new level, a smaller index replaces that level. The lines in
// memory follow the file, so a later save keeps an appended level. The file is written whole, through a
// temporary beside it, so that a failed write leaves it as it was.
LayoutSave saveLayout(std::vector<std::string>& lines, int index, const std::string& line,
                      const std::filesystem::path& file);

// A level number typed by the maker: the whole text, blanks around it allowed, as a whole number.
std::optional<int> typedIndex(std::string_view text);

// The layout editor's bar on the table (game mode 9, with the `developer` setting): load a level of the
// challenge file onto the table, start a new layout from the ordinary rack, and save the table as it stands
// as a level, over an old one or as a new one at the end. The levels of the file are listed in
// `panel_loadPosition`; a tap on one loads it.
class LayoutEditor : public Behaviour {
public:
    Ref<Node> btn_loadPosition, btn_savePosition, btn_newStage;
    Ref<Text> text_inputLoadIndex, text_inputSaveIndex, text_nowUseIndex;
    Ref<Node> panel_loadPosition, obj_content;
    // The editor's copy of the layout lines.
    std::vector<std::string> list_strLoadByRead;

    void onCreate() override;

    void OnLoadPosition();
    void OnSavePosition();
    void OnNewStageSet();
    void LoadStageInfo(int nStageIndex);
    // Writes the table's line as level `m_nSetChallengeInfoIndex`; true when the file holds it.
    bool CreateOrOPenFile(const std::string& line);
    // Opens or closes the list of levels.
    void OnShowLevels();

private:
    void showNowUse(int index);
    void fillLevels();
    void prompt(const std::string& text);
    engine::InputField& field(const Ref<Text>& label) const;
};

} // namespace match
