#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// The game's typeface, for Chinese and Latin. Measures are in ems, so a layout holds at every size.
class Font {
public:
    // How much of each pixel a character covers; `left` and `top` are measured from the pen on the baseline.
    struct Glyph {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint8_t> coverage;
    };

    // Throws FatalError when the font is not installed.
    static Font& get(bool bold);

    bool has(char32_t code) const;
    float advance(char32_t code);
    // The character at `pixels` to the em, grown by `stroke` pixels. Valid until the next call.
    const Glyph& glyph(char32_t code, float pixels, float stroke);

private:
    explicit Font(const char* file);

    FT_FaceRec_* face_ = nullptr;
    std::unordered_map<char32_t, float> advances_;
    std::map<std::tuple<char32_t, long, long>, Glyph> glyphs_;
};

} // namespace engine
