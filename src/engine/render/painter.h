#pragma once

#include "engine/render/resources.h"

#include <array>
#include <span>

namespace engine {

enum class Blend { Normal, Add };

// What a Graphic draws with. Positions are in the node's own coordinates; a picture's u and v run from 0
// at its bottom left to 1 at its top right. A null picture is plain white.
class Painter {
public:
    struct Vertex {
        Vec2 position, uv;
        Color color;
    };

    virtual ~Painter() = default;

    // From the node's coordinates to the pixels of the real window, origin bottom left.
    Affine toWindow;
    // Window pixels to one screen pixel.
    float windowScale = 1;

    // Three vertices to a triangle. A picture drawn much smaller than it is gets a reduced copy, judged
    // by the first triangle.
    virtual void triangles(const PictureRef& picture, std::span<const Vertex> vertices,
                           Blend blend = Blend::Normal) = 0;

    // The two triangles of `area`, which is then moved by `place`.
    static std::array<Vertex, 6> quadVertices(const Rect& area, const Rect& uv, Color color,
                                              const Affine& place = {}) {
        std::array<Vertex, 6> vertices;
        const Vec2 corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
        for (std::size_t i = 0; i < vertices.size(); ++i)
            vertices[i] = {place(area.at(corners[i])), uv.at(corners[i]), color};
        return vertices;
    }
    void quad(const PictureRef& picture, const Rect& area, Color color = {}, Blend blend = Blend::Normal) {
        triangles(picture, quadVertices(area, kWhole, color), blend);
    }

    static constexpr Rect kWhole{Vec2{0}, Vec2{1}};
};

} // namespace engine
