/*
 * Lays out a string, rasterises it into a picture and draws that picture as one quad. layout()
 * caches lines, size and extent until text, style or box changes, and raises a version each time.
 * draw() compares that version, the zoom and the colour with those of the last raster and calls
 * rasterise() when they differ. Layout works in node units with y up, the raster in pixels with
 * rows running down, and zoom converts between them.
 */
#include "engine/ui/text.h"

#include "engine/base/strings.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Where the typeface's letters sit: an em box has its baseline this far below its top.
constexpr float kAscent = 0.88f;
// Limits each side of the bitmap; what lies beyond is clipped by stamp().
constexpr float kLargestRaster = 4096;

// One byte of coverage per pixel. `values` must stay declared after width and height, which its
// initialiser reads.
struct Coverage {
    int width, height;
    std::vector<std::uint8_t> values = std::vector<std::uint8_t>(std::size_t(width * height));

    void stamp(const Font::Glyph& glyph, int penX, int baseline) {
        const int left = penX + glyph.left, top = baseline - glyph.top;
        // The bounds clip the glyph on all four sides: with left at -3, x starts at 3.
        for (int y = std::max(0, -top); y < std::min(glyph.height, height - top); ++y)
            for (int x = std::max(0, -left); x < std::min(glyph.width, width - left); ++x) {
                std::uint8_t& value = values[std::size_t((top + y) * width + left + x)];
                // The maximum, not the sum, so overlapping glyphs cannot overflow the byte: 200
                // over 100 stays 200.
                value = std::max(value, glyph.coverage[std::size_t(y * glyph.width + x)]);
            }
    }
    float at(int x, int y) const { return float(values[std::size_t(y * width + x)]) / 255; }
};

} // namespace

void Text::configure(const Data& values) {
    values.allowKeys({"value", "key", "size", "minSize", "bold", "wrap", "align", "valign", "lineHeight", "color",
                      "gradient", "outline", "shadow", "outlineColor"});
    const std::string key = values["key"].text();
    text_ = key.empty() ? values["value"].text() : Engine::current().translate(key);
    color = values["color"].color();
    style.size = values["size"].number(style.size);
    style.minSize = values["minSize"].number(style.minSize);
    style.bold = values["bold"].flag(style.bold);
    style.wrap = values["wrap"].flag();
    style.align = Vec2(values["align"].choice({"left", "center", "right"}, 1),
                       values["valign"].choice({"bottom", "middle", "top"}, 1)) *
                  0.5f;
    style.lineHeight = values["lineHeight"].number(style.lineHeight);
    if (values["gradient"])
        style.gradient = values["gradient"].color();
    style.outline = values["outline"].number();
    style.shadow = values["shadow"].number();
    style.outlineColor = values["outlineColor"].color(style.outlineColor);
}

// The result refers to layout_, so a later call may overwrite it. Colour is left out of the
// comparison because it affects the raster alone.
const Text::Layout& Text::layout() const {
    Layout& laid = layout_;
    const Vec2 box = node().size();
    if (laid.text == text_ && laid.style == style && laid.box == box)
        return laid;
    laid = {text_, style, box, {}, style.size, Vec2{0}, true, laid.version + 1};
    const std::u32string characters = decodeUtf8(text_);
    for (;; --laid.size) {
        // Lines are measured in ems, so the limit grows as the size shrinks: a box 320 wide holds
        // 10 ems at size 32 and 16 at size 20.
        laid.lines = breakLines(characters, Font::get(style.bold), style.wrap ? box.x / laid.size : INFINITY);
        // Three lines at size 20 and line height 1.3 are 20 * (1 + 2 * 1.3) = 72 tall.
        // breakLines() returns at least one line, which max() needs.
        laid.extent = laid.size * Vec2{std::ranges::max(laid.lines, {}, &TextLine::width).width,
                                       1 + float(laid.lines.size() - 1) * style.lineHeight};
        // A side of length 0 sets no limit.
        laid.fits = text_.empty() || ((box.x <= 0 || laid.extent.x <= box.x + 0.5f) &&
                                      (box.y <= 0 || laid.extent.y <= box.y + 0.5f));
        // From size 32 with a minimum of 20, the last size tried is 20, and it is kept even if it
        // does not fit. The floor of 1 keeps the size positive and ends the loop.
        if (laid.fits || laid.size - 1 < std::max(style.minSize, 1.f))
            return laid;
    }
}

Vec2 Text::extent() const {
    return layout().extent;
}

std::u32string Text::missingGlyphs() const {
    std::u32string missing = decodeUtf8(text_);
    std::erase_if(missing, [&](char32_t code) { return code == U'\n' || Font::get(style.bold).has(code); });
    return missing;
}

void Text::rasterise(const Layout& laid, float zoom, int margin) {
    const float em = laid.size * zoom, pitch = em * style.lineHeight;
    const glm::ivec2 size = glm::min(glm::ceil(laid.extent * zoom) + float(2 * margin), kLargestRaster);
    Coverage letters{size.x, size.y}, backing{size.x, size.y};
    Font& font = Font::get(style.bold);
    const int drop = int(std::lround(style.shadow * zoom));
    for (std::size_t row = 0; row < laid.lines.size(); ++row) {
        const TextLine& line = laid.lines[row];
        const int baseline = margin + int(std::lround(float(row) * pitch + em * kAscent));
        // Aligns each line within the block of words; draw() aligns the block within the box.
        float pen = float(margin) + (laid.extent.x * zoom - line.width * em) * style.align.x;
        for (const char32_t code : line.text) {
            // The pen itself stays fractional, so rounding errors do not add up along the line.
            const int x = int(std::lround(pen));
            letters.stamp(font.glyph(code, em, 0), x, baseline);
            if (style.outline > 0 || drop > 0)
                for (int down = 0; down <= drop; ++down)
                    backing.stamp(font.glyph(code, em, style.outline * zoom), x, baseline + down);
            pen += font.advance(code) * em;
        }
    }

    Bitmap bitmap(size.x, size.y);
    const bool backed = style.outline > 0 || drop > 0;
    for (int y = 0; y < size.y; ++y) {
        // How far down its own line the row lies, so the gradient starts afresh on each line. The
        // shift centres the em box: with em 100 and pitch 130, it runs from about 0.12 to 0.88.
        const float down = std::fmod(float(y - margin) + (pitch - em) / 2, pitch) / pitch;
        const Color ink = mix(color, style.gradient.value_or(color), glm::smoothstep(0.25f, 0.8f, down));
        for (int x = 0; x < size.x; ++x) {
            const float front = letters.at(x, y);
            // Puts the letter over its backing: front 0.5 over a full, opaque backing gives alpha
            // 1 and an even mix of both colours.
            const float alpha = front + backing.at(x, y) * style.outlineColor.a * (1 - front);
            const Color c = backed ? mix(style.outlineColor, ink, alpha > 0 ? front / alpha : 0) : ink;
            bitmap.at(x, y) = {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255),
                               std::uint8_t(alpha * 255)};
        }
    }
    if (!picture_)
        picture_ = std::make_shared<Picture>();
    picture_->bitmap = std::move(bitmap);
    picture_->size = size;
    ++picture_->version;
}

void Text::draw(Painter& painter) {
    if (text_.empty())
        return;
    const Layout& laid = layout();
    // Text on a node that grows or shrinks is resampled; only a large magnification earns a new raster.
    const float magnified = painter.toWindow.magnification();
    // At a windowScale of 1.5, a magnification above 1.95 rasterises at 3. Having just two steps
    // avoids a new raster on each frame of an animation.
    const float zoom = painter.windowScale * (magnified > 1.3f * painter.windowScale ? 2 : 1);
    // Raster pixels on each side, for the outline, the shadow and glyphs that overhang the block.
    const int margin = int(std::ceil((style.outline + style.shadow + 0.2f * laid.size) * zoom)) + 1;
    // Alpha is left out and applied to the quad instead, so fading needs no new raster.
    const Raster wanted{laid.version, zoom, color.withAlpha(1)};
    if (std::exchange(raster_, wanted) != wanted)
        rasterise(laid, zoom, margin);

    const Rect box = node().rect();
    const Vec2 blockLow = box.min + (box.size() - laid.extent) * style.align;
    Vec2 topLeft = blockLow + Vec2{-float(margin) / zoom, laid.extent.y + float(margin) / zoom};
    // When raster and window pixels match and nothing is rotated, the corner is moved to a whole
    // pixel, since a fraction would blur the letters.
    if (std::abs(magnified - zoom) < 1e-3f && painter.toWindow.x.y == 0) {
        const Vec2 onWindow = painter.toWindow(topLeft);
        topLeft += (glm::round(onWindow) - onWindow) / zoom;
    }
    const Vec2 size = picture_->size / zoom;
    painter.quad(picture_, {topLeft - Vec2{0, size.y}, topLeft + Vec2{size.x, 0}}, Color{}.withAlpha(color.a));
}

} // namespace engine
