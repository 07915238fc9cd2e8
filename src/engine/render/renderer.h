#pragma once

#include "engine/render/painter.h"

#include <deque>
#include <future>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class Graphic;
class Node;
class Scene;

// A window and the drawing of a scene into it, scaled to fit and centred.
class Renderer : private Painter {
public:
    enum class Mode { Window, Fullscreen, Offscreen };

    // Throws FatalError when there is no display.
    Renderer(glm::ivec2 size, Mode mode);
    ~Renderer() override;

    SDL_Window* window() const { return window_; }
    glm::ivec2 windowSize() const;
    void setTitle(const std::string& title);
    void setIcon(const Picture& icon);

    void draw(const Scene& scene);
    void present();
    // What draw() left in the window, as a PNG; false when the file can't be written.
    bool saveScreenshot(const std::filesystem::path& file);
    // Returns once everything drawn so far has really been drawn.
    void finish();

    // Between a pointer position in the window (origin top left) and the game's screen pixels.
    Vec2 toScreen(Vec2 windowPoint) const;
    Vec2 fromScreen(Vec2 screenPoint) const;

private:
    struct Item {
        Graphic* graphic;
        Affine toScreen;
        Color tint;
        bool grey;
        Rect clip;
        int order;
    };
    struct Texture {
        SDL_Texture* handle = nullptr;
        std::weak_ptr<const Picture> picture;
        int version = -1;
        glm::ivec2 size{0};
        std::uint64_t lastDrawn = 0;
    };

    void collect(const Node& node, Item inherited);
    void paint(const Item& item);
    void triangles(const PictureRef& picture, std::span<const Vertex> vertices, Blend blend) override;
    SDL_Texture* textureFor(const PictureRef& picture, int halvings);
    void upload(Texture& texture, const Bitmap& bitmap);
    void dropUnusedTextures();
    // Reads the scene's prefetched pictures in batches on a worker and uploads each batch when it is read.
    void readAhead(const Scene& scene);
    glm::ivec2 outputSize() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Affine screenToWindow_;
    float outputHeight_ = 0;
    std::vector<Item> items_;
    const Item* painting_ = nullptr;
    std::vector<SDL_Vertex> buffer_;
    std::map<std::tuple<const Picture*, int, bool>, Texture> textures_;
    std::uint64_t frame_ = 0;
    std::deque<PictureRef> toRead_;
    std::future<std::vector<std::pair<PictureRef, std::optional<Bitmap>>>> read_;
};

} // namespace engine
