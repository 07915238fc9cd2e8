#pragma once

#include "core/prelude.h"

#include <filesystem>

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

} // namespace match
