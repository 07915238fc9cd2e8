#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0; // alpha is not multiplied in
};

// Rows from top to bottom.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int w, int h, Pixel fill = {}) : width(w), height(h), pixels(std::size_t(w * h), fill) {}
    Pixel& at(int x, int y) { return pixels[std::size_t(y * width + x)]; }
    const Pixel& at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

// Something to draw: a baked file, read only when it is first drawn, or a bitmap made by the program.
struct Picture {
    std::string path;
    std::filesystem::path file;
    Vec2 size{0};                   // native, in canvas units
    Vec2 sliceLow{0}, sliceHigh{0}; // nine-slice borders: left and bottom, right and top
    bool opaque = false;
    Bitmap bitmap;
    int version = 0; // raise it after changing the bitmap
};
using PictureRef = std::shared_ptr<const Picture>;

struct AudioClip {
    std::filesystem::path file;
    float seconds = 0;
    bool music = false; // streamed, one at a time
};

// The baked pictures and sounds, by resource path.
class Resources {
public:
    // Throws FatalError when the folder holds no index.
    explicit Resources(const std::filesystem::path& bakedFolder);

    bool hasPicture(std::string_view path) const { return pictures_.contains(path); }
    // Null, and a reported problem, when there is none.
    PictureRef picture(std::string_view path) const;
    // Every picture whose path starts so.
    std::vector<PictureRef> picturesUnder(std::string_view prefix) const;
    const AudioClip* clip(std::string_view path) const;

private:
    std::map<std::string, PictureRef, std::less<>> pictures_;
    std::map<std::string, AudioClip, std::less<>> clips_;
};

} // namespace engine
