#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

// Words in the node's rectangle. They wrap if asked to, and shrink to fit down to `minSize`. The text is
// laid out when something asks for it and rasterised, at the window's real resolution, only when it changes.
class Text : public Graphic {
public:
    struct Style {
        float size = 32;
        float minSize = 20;
        bool bold = true;
        bool wrap = false;
        Vec2 align{0.5f};              // 0 is left or bottom, 1 right or top
        float lineHeight = 1.3f;       // ems
        std::optional<Color> gradient; // the letters fade from `color` at the top to this
        float outline = 0;
        float shadow = 0; // how far the outline colour drops below the letters
        Color outlineColor = Color::hex(0x1B1233);
        bool operator==(const Style&) const = default;
    } style;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    // The space that the words take up, and the size they are set in, after wrapping and shrinking.
    Vec2 extent() const;
    float fittedSize() const { return layout().size; }
    bool overflows() const { return !layout().fits; }
    std::u32string missingGlyphs() const;

    void configure(const Data& values) override;
    void draw(Painter& painter) override;
    std::optional<Rect> reach() const override { return node().rect().grown(style.size); }

private:
    struct Layout {
        std::string text;
        Style style;
        Vec2 box{-1};
        std::vector<TextLine> lines;
        float size = 0;
        Vec2 extent{0};
        bool fits = true;
        int version = 0;
    };
    struct Raster {
        int layoutVersion = -1;
        float zoom = 0;
        Color color;
        bool operator==(const Raster&) const = default;
    };

    const Layout& layout() const;
    void rasterise(const Layout& laid, float zoom, int margin);

    std::string text_;
    mutable Layout layout_;
    Raster raster_;
    std::shared_ptr<Picture> picture_;
};

} // namespace engine
