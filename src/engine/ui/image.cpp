/*
 * Draws a picture, or a plain coloured rectangle, into the node's box as triangles. configure()
 * reads the settings and draw() works from them afresh on each call: it fits an area to the box,
 * then cuts nine cells for a straight fill or hands over to drawRadial(). A substitute goes before
 * the image's own picture without replacing it.
 */
#include "engine/ui/image.h"

#include "engine/engine.h"

namespace engine {
namespace {

// The part of `area` that a straight fill shows.
Rect filledPart(Rect area, Image::Fill fill, float amount) {
    const int axis = fill == Image::Fill::Left || fill == Image::Fill::Right ? 0 : 1;
    const float length = area.size()[axis] * std::clamp(amount, 0.f, 1.f);
    // The edge the fill is named after stays put: Right with 0.25 of an area from x 0 to 200
    // leaves 150 to 200.
    if (fill == Image::Fill::Left || fill == Image::Fill::Bottom)
        area.max[axis] = area.min[axis] + length;
    else
        area.min[axis] = area.max[axis] - length;
    return area;
}

} // namespace

void Image::configure(const Data& values) {
    values.allowKeys({"picture", "lettered", "color", "fill", "amount", "fit", "blend"});
    color = values["color"].color();
    fill = Fill(values["fill"].choice({"left", "right", "bottom", "top", "clockwise", "counterClockwise"}));
    fillAmount = values["amount"].number(1);
    fit = Fit(values["fit"].choice({"stretch", "contain", "cover"}));
    blend = Blend(values["blend"].choice({"normal", "add"}));
    setPicture(values["lettered"] ? Engine::current().letteredPath(values["lettered"].text())
                                  : values["picture"].text());
    // Set after setPicture(), which clears it.
    plain_ = values["color"] && !values["picture"] && !values["lettered"];
    if (node().sizeDelta == Vec2{0} && node().anchorMin == node().anchorMax)
        setNativeSize();
}

void Image::setPicture(std::string_view path) {
    setPicture(path.empty() ? nullptr : Engine::current().resources.picture(path));
}

void Image::setPicture(PictureRef picture) {
    picture_ = std::move(picture);
    plain_ = false;
}

void Image::setNativeSize() {
    if (picture_)
        node().setSize(picture_->size);
}

bool Image::opaque() const {
    // Contain can leave strips of the box bare, and a substitute counts as see-through whatever
    // its picture.
    return (plain_ || (picture_ && picture_->opaque)) && !substitute && color.a >= 1 && fillAmount >= 1 &&
           fit != Fit::Contain && blend == Blend::Normal;
}

void Image::draw(Painter& painter) {
    const PictureRef& shown = substitute ? substitute : picture_;
    const Rect box = node().rect();
    if ((!shown && !plain_) || box.empty() || color.a <= 0)
        return;
    Rect area = box;
    if (shown && fit != Fit::Stretch) {
        const Vec2 ratio = box.size() / shown->size;
        // A 100x100 picture in a 200x100 box has the ratios 2 and 1: contain takes 1 and draws
        // 100x100, cover takes 2 and draws 200x200.
        const Vec2 half =
            shown->size * 0.5f * (fit == Fit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y));
        area = {box.center() - half, box.center() + half};
    }
    if (fill >= Fill::Clockwise)
        return drawRadial(painter, shown, area);

    // Nine cells; without slice borders all but the middle one are empty. Borders that don't fit shrink.
    const Vec2 native = shown ? shown->size : Vec2{1};
    const Vec2 low = shown ? shown->sliceLow : Vec2{0}, high = shown ? shown->sliceHigh : Vec2{0};
    // The floor avoids a division by zero without borders. Borders of 30 and 30 in a width of 40
    // give 0.67, so each shrinks to 20 and the middle column is empty.
    const Vec2 room = area.size() / glm::max(low + high, Vec2{1e-6f});
    const float squeeze = std::min({1.f, room.x, room.y});
    const Vec2 edges[] = {area.min, area.min + low * squeeze, area.max - high * squeeze, area.max};
    const Vec2 uvs[] = {Vec2{0}, low / native, 1.f - high / native, Vec2{1}};
    const Rect visible = filledPart(area.intersect(box), fill, fillAmount);
    std::vector<Painter::Vertex> vertices;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const Rect cell{{edges[x].x, edges[y].y}, {edges[x + 1].x, edges[y + 1].y}};
            const Rect part = cell.intersect(visible);
            // Also keeps uvAt() from dividing by the size of an empty cell.
            if (part.empty())
                continue;
            const Rect uv{{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}};
            // Measured against the whole cell, so a partial fill crops the picture instead of
            // squeezing it.
            const auto uvAt = [&](Vec2 point) { return uv.at((point - cell.min) / cell.size()); };
            std::ranges::copy(Painter::quadVertices(part, {uvAt(part.min), uvAt(part.max)}, color),
                              std::back_inserter(vertices));
        }
    painter.triangles(shown, vertices, blend);
}

void Image::drawRadial(Painter& painter, const PictureRef& shown, const Rect& area) const {
    const float sweep = 360 * std::clamp(fillAmount, 0.f, 1.f);
    const auto vertexAt = [&](Vec2 uv) { return Painter::Vertex{area.at(uv), uv, color}; };
    const auto edgeAt = [&](float turned) {
        const Vec2 ray = direction(90 + (fill == Fill::Clockwise ? -turned : turned));
        // Dividing by the larger component pushes the point out to the border of the unit square:
        // a ray at 45 degrees lands on the corner (1, 1).
        return vertexAt(0.5f + ray * 0.5f / std::max(std::abs(ray.x), std::abs(ray.y)));
    };
    std::vector<Painter::Vertex> vertices;
    // Steps of 45 degrees put a vertex on every corner the sweep passes, so no triangle cuts one
    // off. An amount of 0.3 sweeps 108 degrees in three triangles, the last from 90 to 108.
    for (float turned = 0; turned < sweep; turned += 45)
        vertices.insert(vertices.end(),
                        {vertexAt(Vec2{0.5f}), edgeAt(turned), edgeAt(std::min(turned + 45, sweep))});
    painter.triangles(shown, vertices, blend);
}

} // namespace engine
