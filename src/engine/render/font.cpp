/*
 * Measures and rasterises characters through FreeType and caches both results. Advances are kept
 * per character, since they don't depend on size; glyphs are kept per character, size and stroke.
 * Caches and library handle have no lock, so calls must not overlap.
 */
#include "engine/render/font.h"

#include "engine/base/log.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

namespace engine {
namespace {

constexpr FT_Long kSimplifiedChineseFace = 2;
constexpr std::size_t kMostCachedGlyphs = 4000;

FT_Library library() {
    static FT_Library instance = nullptr;
    if (!instance)
        FT_Init_FreeType(&instance);
    return instance;
}

// FreeType takes sizes in 64ths of a pixel: 1.5 gives 96. As a cache key this also merges sizes
// that round to the same 64th.
long fixedPoint(float pixels) {
    return std::lround(pixels * 64);
}

} // namespace

Font::Font(const char* file) {
    if (FT_New_Face(library(), file, kSimplifiedChineseFace, &face_) != 0)
        throw FatalError(fmt::format("can't read the font {}; install fonts-noto-cjk", file));
}

Font& Font::get(bool bold) {
    if (bold) {
        static Font heavy(EIGHTBALL_BOLD_FONT);
        return heavy;
    }
    static Font regular(EIGHTBALL_REGULAR_FONT);
    return regular;
}

bool Font::has(char32_t code) const {
    return FT_Get_Char_Index(face_, code) != 0;
}

float Font::advance(char32_t code) {
    const auto [entry, added] = advances_.try_emplace(code);
    if (added) {
        FT_Fixed units = 0;
        // Unscaled advances come in font units: 500 in a face of 1000 to the em gives 0.5.
        FT_Get_Advance(face_, FT_Get_Char_Index(face_, code), FT_LOAD_NO_SCALE, &units);
        entry->second = float(units) / face_->units_per_EM;
    }
    return entry->second;
}

const Font::Glyph& Font::glyph(char32_t code, float pixels, float stroke) {
    // Dropping the whole cache here ends the life of references returned earlier.
    if (glyphs_.size() > kMostCachedGlyphs)
        glyphs_.clear();
    const auto [entry, added] = glyphs_.try_emplace({code, fixedPoint(pixels), fixedPoint(stroke)});
    Glyph& result = entry->second;
    FT_Glyph shape = nullptr;
    // A failure leaves the empty glyph in the cache, so it isn't tried again until the cache is
    // cleared.
    if (!added || FT_Set_Char_Size(face_, 0, fixedPoint(pixels), 72, 72) != 0 ||
        FT_Load_Char(face_, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face_->glyph, &shape) != 0)
        return result;
    if (stroke > 0) {
        FT_Stroker stroker = nullptr;
        FT_Stroker_New(library(), &stroker);
        FT_Stroker_Set(stroker, fixedPoint(stroke), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border alone, so the filled result is the character grown, not a hollow
        // outline.
        FT_Glyph_StrokeBorder(&shape, stroker, false, true);
        FT_Stroker_Done(stroker);
    }
    // On success the outline is freed and `shape` becomes the bitmap; on failure it stays as it
    // was, so one release below serves both.
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(shape);
        result = {drawn->left, drawn->top, int(drawn->bitmap.width), int(drawn->bitmap.rows), {}};
        for (int y = 0; y < result.height; ++y) {
            const std::uint8_t* row = drawn->bitmap.buffer + y * drawn->bitmap.pitch;
            result.coverage.insert(result.coverage.end(), row, row + result.width);
        }
    }
    FT_Done_Glyph(shape);
    return result;
}

} // namespace engine
