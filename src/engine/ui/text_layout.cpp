/*
 * Splits text into lines greedily, with widths in ems. breakLines() takes the longest run that
 * mayBreakBetween() leaves whole and starts a new line when the run does not fit.
 */
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kClosing = U" ，。、；：！？）》」』”’…,.;:!?)%";
    constexpr std::u32string_view kOpening = U"（《「『“‘(";
    constexpr char32_t kFirstIdeographic = 0x2E80;
    // Comes first, so a closing mark does not start a line nor an opening one end it, even beside
    // ideographs. A space counts as closing, so a break falls after the last of several.
    if (kClosing.find(after) != kClosing.npos || kOpening.find(before) != kOpening.npos)
        return false;
    return before == U' ' || before >= kFirstIdeographic || after >= kFirstIdeographic;
}

float measure(std::u32string_view text, Font& font) {
    float width = 0;
    for (const char32_t code : text)
        width += font.advance(code);
    return width;
}

} // namespace

std::vector<TextLine> breakLines(std::u32string_view text, Font& font, float widest) {
    std::vector<TextLine> lines(1);
    float pen = 0;
    while (!text.empty()) {
        if (text[0] == U'\n') {
            lines.emplace_back();
            pen = 0;
            text.remove_prefix(1);
            continue;
        }
        std::size_t length = 1;
        while (length < text.size() && text[length] != U'\n' && !mayBreakBetween(text[length - 1], text[length]))
            ++length;
        const std::u32string_view word = text.substr(0, length);
        // Trailing spaces do not count towards the fit or the line's width, but they do move the
        // pen.
        const float inked = measure(word.substr(0, word.find_last_not_of(U' ') + 1), font);
        // A run wider than the limit stays whole on a line of its own, because at pen 0 no new
        // line is started.
        if (pen > 0 && pen + inked > widest) {
            lines.emplace_back();
            pen = 0;
        }
        lines.back().text += word;
        lines.back().width = pen + inked;
        pen += measure(word, font);
        text.remove_prefix(length);
    }
    return lines;
}

} // namespace engine
