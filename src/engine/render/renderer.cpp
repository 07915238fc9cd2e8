/*
 * Draws a scene through SDL and keeps the textures this takes. Each draw() fits the scene's screen
 * into the window, flattens the node tree into a list of items, paints that list back to front,
 * then uploads pictures read ahead and drops old textures. While an item is painted, `toWindow`
 * and `painting_` carry its transform and tint to triangles(), which the item's graphic calls
 * back. Textures are made on demand or from files decoded on another thread; SDL's renderer is
 * used on the drawing thread alone. Coordinates have their origin at the bottom left until they
 * are handed to SDL, whose origin is the top left.
 */
#include "engine/render/renderer.h"

#include "engine/render/bitmaps.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

namespace engine {
namespace {

constexpr std::size_t kTextureBudget = 72 << 20; // bytes, beyond which pictures off the screen are dropped
constexpr int kMostHalvings = 4;
constexpr float kReadAheadPixels = 1920 * 1080;
// Pictures and their textures are large blocks that come and go as screens change. From this size on each is
// mapped from the system and handed back when freed: left to itself the allocator raises that size as large
// blocks are freed, keeps them in its heap, and the game's memory climbs by a screenful of pictures at a time.
constexpr int kMappedBlock = 1 << 20;

// Clamping first keeps a brightness above 1 from wrapping round; 0.5 gives 128.
std::uint8_t toByte(float value) {
    return std::uint8_t(std::clamp(value, 0.f, 1.f) * 255 + 0.5f);
}

// Twice the triangle's area; the factor cancels out where two of these are divided.
float area(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The surface borrows the bitmap's pixels, so the bitmap must outlive it; freeing the surface
// leaves them alone.
SDL_Surface* surfaceOver(Bitmap& bitmap) {
    return SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32,
                                              bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
}

} // namespace

Renderer::Renderer(glm::ivec2 size, Mode mode) {
    mallopt(M_MMAP_THRESHOLD, kMappedBlock);
    // A driver named in the environment is accepted below even if it shows nothing, as that was
    // asked for.
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (mode == Mode::Offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL reads this when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string driver = started ? SDL_GetCurrentVideoDriver() : "";
    // With no display SDL falls back on drawing into the void, which is of no use to a player.
    if (!started || (mode != Mode::Offscreen && !driverChosen && (driver == "offscreen" || driver == "dummy")))
        throw FatalError("there is no display to open a window on");

    const Uint32 flags = mode == Mode::Offscreen
                             ? SDL_WINDOW_HIDDEN
                             : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (mode == Mode::Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
    if (!renderer_)
        throw FatalError(fmt::format("can't open a window: {}", SDL_GetError()));
}

// Destroying the renderer also frees its textures, so they aren't released one by one; their
// handles must not be used after this.
Renderer::~Renderer() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Renderer::windowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Renderer::outputSize() const {
    glm::ivec2 size;
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

void Renderer::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Renderer::setIcon(const Picture& icon) {
    Bitmap bitmap = loadBitmap(icon.file);
    SDL_Surface* surface = surfaceOver(bitmap);
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Window points can differ from output pixels on a dense display. With a window of 800×600 and an
// output of 1600×1200, the point (400, 150) is pixel (800, 300), or 900 up from the bottom. The
// result follows the placement set by the last draw().
Vec2 Renderer::toScreen(Vec2 windowPoint) const {
    const Vec2 pixel = windowPoint * Vec2(outputSize()) / Vec2(windowSize());
    return screenToWindow_.inverse().value_or(Affine{})({pixel.x, outputHeight_ - pixel.y});
}

Vec2 Renderer::fromScreen(Vec2 screenPoint) const {
    const Vec2 pixel = screenToWindow_(screenPoint);
    return Vec2{pixel.x, outputHeight_ - pixel.y} * Vec2(windowSize()) / Vec2(outputSize());
}

void Renderer::draw(const Scene& scene) {
    ++frame_;
    const Vec2 output = outputSize();
    const Rect screen{Vec2{0}, scene.screenSize()};
    // The smaller ratio keeps the whole screen visible, with bars at the sides or above and below:
    // a 1920×1080 scene in 2000×1080 pixels gets scale 1 and 40 pixels free on either side. The
    // offset is rounded so that the screen starts on a whole pixel.
    windowScale = std::min(output.x / screen.max.x, output.y / screen.max.y);
    screenToWindow_ = Affine::of(glm::round((output - screen.max * windowScale) * 0.5f), 0, Vec2{windowScale});
    outputHeight_ = output.y;

    items_.clear();
    for (const Node* root : scene.roots()) {
        collect(*root, {nullptr, {}, {}, false, screen, 0});
        // The sort takes in all that was collected so far, and being stable it leaves items of
        // equal order in tree order. Roots that follow the last world root are drawn over it in
        // tree order.
        if (root->world)
            std::ranges::stable_sort(items_, {}, &Item::order);
    }
    // Nothing shows through a picture that covers the screen.
    const auto cover = std::find_if(items_.rbegin(), items_.rend(), [&](const Item& item) {
        return item.tint.a >= 1 && item.toScreen.x.y == 0 && item.graphic->opaque() &&
               item.toScreen.bounds(item.graphic->node().rect()).grown(0.5f).intersect(item.clip) == screen;
    });

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0x0D, 0x08, 0x1C, 0xFF);
    SDL_RenderClear(renderer_);
    // base() points one past the item found, so the step back includes the cover itself.
    std::for_each(cover == items_.rend() ? items_.begin() : cover.base() - 1, items_.end(),
                  [this](const Item& item) { paint(item); });
    readAhead(scene);
    // Comes last because it spares textures marked with this frame, including those readAhead()
    // has just uploaded.
    dropUnusedTextures();
}

// `item` is a copy, so the transform, tint and clip built up here reach the node's children but
// not its siblings.
void Renderer::collect(const Node& node, Item item) {
    if (!node.activeSelf() || node.alpha <= 0)
        return;
    // A full-screen node leaves out its ancestors' transforms but still inherits their tint, order
    // and clip.
    item.toScreen = node.fullScreen ? node.toParent() : item.toScreen * node.toParent();
    if (node.look.scale != 1) {
        const Vec2 middle = node.rect().center();
        // The shift keeps the middle in place: with the middle at x = 50 and a scale of 1.2, it is
        // 50 × 1.2 − 10 = 50.
        item.toScreen = item.toScreen * Affine::of(middle * (1 - node.look.scale), 0, Vec2{node.look.scale});
    }
    item.tint = item.tint * Color{node.look.brightness, node.look.brightness, node.look.brightness, node.alpha};
    item.grey = item.grey || node.look.grey;
    item.order = node.order.value_or(item.order);

    for (const auto& behaviour : node.behaviours()) {
        item.graphic = dynamic_cast<Graphic*>(behaviour.get());
        if (!item.graphic || !item.graphic->enabled)
            continue;
        // A graphic without a reach, such as a line placed in the world, can't be judged and is
        // kept.
        const auto reach = item.graphic->reach();
        if (!reach || !item.toScreen.bounds(*reach).intersect(item.clip).empty())
            items_.push_back(item);
    }
    // Narrowed after the node's own graphics were listed, so the clip cuts its children and not
    // itself.
    if (node.clips)
        item.clip = item.clip.intersect(item.toScreen.bounds(node.rect()));
    if (!item.clip.empty())
        for (std::size_t i = 0; i < node.childCount(); ++i)
            collect(node.childAt(i), item);
}

void Renderer::paint(const Item& item) {
    // Rounding the two edges, not the size, makes clips that share an edge meet on the same pixel
    // with no gap or overlap.
    const glm::ivec2 low = glm::round(screenToWindow_(item.clip.min));
    const glm::ivec2 high = glm::round(screenToWindow_(item.clip.max));
    const SDL_Rect clip{low.x, int(outputHeight_) - high.y, high.x - low.x, high.y - low.y};
    if (SDL_RectEmpty(&clip))
        return;
    SDL_RenderSetClipRect(renderer_, &clip);
    // Both must be set before the graphic draws, since triangles() reads them.
    toWindow = screenToWindow_ * item.toScreen;
    painting_ = &item;
    guarded([&] { item.graphic->draw(*this); });
}

void Renderer::triangles(const PictureRef& picture, std::span<const Vertex> vertices, Blend blend) {
    if (vertices.size() < 3)
        return;
    buffer_.clear();
    // Blending is turned off when nothing can show through: the picture is opaque and each vertex
    // has full alpha after the tint. One fading vertex is enough to turn it on again.
    bool solid = picture && picture->opaque;
    for (const Vertex& vertex : vertices) {
        const Vec2 at = toWindow(vertex.position);
        const Color color = vertex.color * painting_->tint;
        solid = solid && color.a >= 1;
        buffer_.push_back({{at.x, outputHeight_ - at.y},
                           {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)},
                           {vertex.uv.x, 1 - vertex.uv.y}});
    }
    const SDL_BlendMode mode = blend == Blend::Add ? SDL_BLENDMODE_ADD
                               : solid             ? SDL_BLENDMODE_NONE
                                                   : SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    if (picture) {
        // Smooth sampling holds down to half size; each halving quarters the picture's area.
        const auto& [a, b, c] = std::tie(vertices[0], vertices[1], vertices[2]);
        // Picture pixels per window pixel. An 800×800 picture drawn at 200×200 gives 16, so the
        // loop halves twice: 16, 4, 1. The limit sits a little under 4 so that rounding can't miss
        // an exact half. The lower bound on the area keeps a flat triangle from dividing by zero.
        float crowding = area(a.uv, b.uv, c.uv) * picture->size.x * picture->size.y /
                         std::max(area(toWindow(a.position), toWindow(b.position), toWindow(c.position)), 1e-6f);
        int halvings = 0;
        for (; crowding > 3.9f && halvings < kMostHalvings && !picture->file.empty(); crowding /= 4)
            ++halvings;
        texture = textureFor(picture, halvings);
        // Set at each draw because one texture can be drawn with different blends; the renderer's
        // own mode below serves geometry without a texture.
        SDL_SetTextureBlendMode(texture, mode);
    }
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, texture, buffer_.data(), int(buffer_.size()), nullptr, 0);
}

SDL_Texture* Renderer::textureFor(const PictureRef& picture, int halvings) {
    const bool grey = painting_->grey;
    // The key holds a bare address, which a new picture may reuse after the old one is gone. The
    // expired() test catches that, and the version catches a picture whose content changed.
    Texture& texture = textures_[{picture.get(), halvings, grey}];
    texture.lastDrawn = frame_;
    if (!texture.picture.expired() && texture.version == picture->version)
        return texture.handle;
    texture.picture = picture;
    texture.version = picture->version;
    // Without a finished read-ahead the file is decoded right here, within the frame.
    Bitmap bitmap = picture->file.empty() ? picture->bitmap : loadBitmap(picture->file);
    for (int i = 0; i < halvings; ++i)
        bitmap = halved(bitmap);
    if (grey)
        turnGrey(bitmap);
    upload(texture, bitmap);
    return texture.handle;
}

void Renderer::readAhead(const Scene& scene) {
    for (PictureRef& picture : scene.takePrefetched())
        if (!picture->file.empty())
            toRead_.push_back(std::move(picture));
    if (read_.valid()) {
        // Polls without waiting. Returning while a batch is being read also keeps to one batch at
        // a time, since replacing a running future would block until it ends.
        if (read_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        for (auto& [picture, bitmap] : read_.get()) {
            Texture& texture = textures_[{picture.get(), 0, false}];
            // A picture drawn while its file was being read already has its texture, which is
            // kept.
            if (bitmap && texture.picture.expired()) {
                texture.picture = picture;
                texture.version = picture->version;
                texture.lastDrawn = frame_;
                upload(texture, *bitmap);
            }
            // The lookup above made an entry even for an unreadable file. It is removed, so that
            // drawing the picture later tries again and logs the error.
            if (!texture.handle)
                textures_.erase({picture.get(), 0, false});
        }
    }
    // A batch of about a full screen's pixels at a time, so that one frame's uploads stay short.
    std::vector<PictureRef> batch;
    // The total is tested before a picture is added, so one larger than the limit still gets its
    // turn. Two of 1500×1000 fill a batch: 1.5 million is under the limit, 3 million is not.
    for (float pixels = 0; !toRead_.empty() && pixels < kReadAheadPixels; toRead_.pop_front()) {
        PictureRef& picture = toRead_.front();
        if (const auto known = textures_.find({picture.get(), 0, false});
            known != textures_.end() && !known->second.picture.expired())
            continue;
        pixels += picture->size.x * picture->size.y;
        batch.push_back(std::move(picture));
    }
    // The task owns its references, so the pictures stay alive, and their addresses valid as keys,
    // until the results are taken.
    if (!batch.empty())
        read_ = std::async(std::launch::async, [batch = std::move(batch)] {
            std::vector<std::pair<PictureRef, std::optional<Bitmap>>> read;
            for (const PictureRef& picture : batch)
                read.emplace_back(picture, readBitmap(picture->file));
            return read;
        });
}

void Renderer::upload(Texture& texture, const Bitmap& bitmap) {
    const glm::ivec2 size{bitmap.width, bitmap.height};
    // A texture of the same size is refilled in place; a new size needs a new one.
    if (size != texture.size) {
        if (texture.handle)
            SDL_DestroyTexture(texture.handle);
        texture.handle =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
        texture.size = size;
    }
    SDL_UpdateTexture(texture.handle, nullptr, bitmap.pixels.data(), size.x * 4);
}

void Renderer::dropUnusedTextures() {
    std::vector<Texture*> byAge;
    for (auto& [key, texture] : textures_)
        byAge.push_back(&texture);
    // Newest first, so the budget goes to what was drawn last. A 1920×1080 texture takes 8,294,400
    // bytes: nine fit, and from the tenth on those not drawn in this frame are dropped.
    std::ranges::sort(byAge, std::greater{}, &Texture::lastDrawn);
    std::size_t bytes = 0;
    for (Texture* texture : byAge) {
        bytes += texture->picture.expired() ? 0 : std::size_t(texture->size.x * texture->size.y * 4);
        // What this frame drew stays even over budget. The cleared handle marks the entry for the
        // erase below.
        if (texture->lastDrawn != frame_ && (bytes > kTextureBudget || texture->picture.expired()))
            SDL_DestroyTexture(std::exchange(texture->handle, nullptr));
    }
    std::erase_if(textures_, [](const auto& entry) { return !entry.second.handle; });
}

void Renderer::present() {
    SDL_RenderPresent(renderer_);
}

void Renderer::finish() {
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    // Reading a pixel back makes SDL send its batched commands and wait until they are carried
    // out.
    SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// Reads what has been drawn but not yet presented, so it belongs between draw() and present(): SDL
// doesn't promise the picture's content afterwards.
bool Renderer::saveScreenshot(const std::filesystem::path& file) {
    const glm::ivec2 size = outputSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24);
    const bool saved =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0 &&
        IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
