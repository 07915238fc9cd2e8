/*
 * Decodes picture files into RGBA bitmaps and makes the reduced and grey copies that the renderer
 * uploads as textures.
 */
#include "engine/render/bitmaps.h"

#include "engine/base/log.h"

#include <SDL_image.h>

namespace engine {

std::optional<Bitmap> readBitmap(const std::filesystem::path& file) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!surface)
        return std::nullopt;
    Bitmap bitmap(surface->w, surface->h);
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), surface->w * 4) != 0)
        return std::nullopt;
    return bitmap;
}

Bitmap loadBitmap(const std::filesystem::path& file) {
    if (auto bitmap = readBitmap(file))
        return std::move(*bitmap);
    log::error("can't read the picture {}: {}", file.string(), SDL_GetError());
    return {1, 1};
}

Bitmap halved(const Bitmap& bitmap) {
    // An odd side rounds up: a width of 5 gives 3, and the clamp below then reads the last column
    // twice.
    Bitmap half((bitmap.width + 1) / 2, (bitmap.height + 1) / 2);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            // Weighted by alpha, so that clear pixels don't darken an edge.
            int r = 0, g = 0, b = 0, weights = 0;
            for (int corner = 0; corner < 4; ++corner) {
                const Pixel p = bitmap.at(std::min(2 * x + corner % 2, bitmap.width - 1),
                                          std::min(2 * y + corner / 2, bitmap.height - 1));
                // The added 1 keeps the divisor at 4 or more, so four clear pixels average without
                // a division by zero.
                const int weight = p.a + 1;
                r += p.r * weight;
                g += p.g * weight;
                b += p.b * weight;
                weights += weight;
            }
            // Alphas 255, 255, 0 and 0 weigh 514 together; taking the four added ones off leaves
            // an alpha of 127.
            half.at(x, y) = {std::uint8_t(r / weights), std::uint8_t(g / weights), std::uint8_t(b / weights),
                             std::uint8_t((weights - 4) / 4)};
        }
    return half;
}

void turnGrey(Bitmap& bitmap) {
    for (Pixel& p : bitmap.pixels) {
        // The weights add up to 256, so white keeps 255 here and ends as 188, 183, 209.
        const int light = (p.r * 77 + p.g * 150 + p.b * 29) >> 8;
        p = {std::uint8_t(light * 74 / 100), std::uint8_t(light * 72 / 100), std::uint8_t(light * 82 / 100), p.a};
    }
}

} // namespace engine
