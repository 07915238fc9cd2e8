#pragma once

#include "engine/ui/graphic.h"

namespace engine {

// Fills its node's rectangle with a picture, or with its colour when the template names none. A picture
// with slice borders keeps its corners. A node with no size takes that of its template's picture.
class Image : public Graphic {
public:
    enum class Fit { Stretch, Contain, Cover };
    // Where the filled part starts. A radial fill starts at the top.
    enum class Fill { Left, Right, Bottom, Top, Clockwise, CounterClockwise };

    float fillAmount = 1;
    Fill fill = Fill::Left;
    Fit fit = Fit::Stretch;
    Blend blend = Blend::Normal;
    // Shown in place of the picture while set; buttons use it for their states.
    PictureRef substitute;

    const PictureRef& picture() const { return picture_; }
    // A missing picture, a null one or an empty path shows nothing.
    void setPicture(std::string_view path);
    void setPicture(PictureRef picture);
    void setNativeSize();

    void configure(const Data& values) override;
    void draw(Painter& painter) override;
    bool opaque() const override;

private:
    void drawRadial(Painter& painter, const PictureRef& shown, const Rect& area) const;

    PictureRef picture_;
    bool plain_ = false;
};

} // namespace engine
