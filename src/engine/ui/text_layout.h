#pragma once

#include "engine/render/font.h"

#include <string>

namespace engine {

struct TextLine {
    std::u32string text;
    float width = 0; // ems
};

// Breaks at line feeds, and where a line would pass `widest` ems: between words and between Chinese
// characters, but not before closing punctuation. A word that is too long by itself overflows.
std::vector<TextLine> breakLines(std::u32string_view text, Font& font, float widest);

} // namespace engine
