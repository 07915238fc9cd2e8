/*
 * Draws a line on the world's x and z plane as one quad, by mapping the unit square onto it.
 */
#include "engine/render/line.h"

#include "engine/engine.h"

namespace engine {

void Line::configure(const Data& values) {
    values.allowKeys({"picture", "width", "color", "endColor", "start", "end"});
    if (values["picture"])
        picture_ = Engine::current().resources.picture(values["picture"].text());
    width = values["width"].number(width);
    color = values["color"].color();
    if (values["endColor"])
        endColor = values["endColor"].color();
    setPoints(values["start"].vec3(), values["end"].vec3());
}

void Line::draw(Painter& painter) {
    const Vec2 from{start.x, start.z}, along = Vec2{end.x, end.z} - from;
    // The painter applies the node's transform to what it is given, so the inverse goes in first
    // to cancel it.
    const auto fromScreen = node().toScreen().inverse();
    if (glm::length(along) < 1e-6f || !fromScreen)
        return;
    const Vec2 across = glm::normalize(Vec2{-along.y, along.x}) * width;
    // (0, 0) lands half a width beside the start and (1, 1) half a width to the other side of the
    // end, so u runs along the line and can mix the colours below.
    const Affine place = *fromScreen * scene().worldToScreen() * Affine{along, across, from - across * 0.5f};
    auto vertices = Painter::quadVertices(Painter::kWhole, Painter::kWhole, color, place);
    for (Painter::Vertex& vertex : vertices)
        vertex.color = mix(color, endColor.value_or(color), vertex.uv.x);
    painter.triangles(picture_, vertices);
}

} // namespace engine
