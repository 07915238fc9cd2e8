#pragma once

#include "engine/render/resources.h"

#include <optional>

namespace engine {

// Reads a PNG or JPEG file. An unreadable one is logged and gives one clear pixel.
Bitmap loadBitmap(const std::filesystem::path& file);
// The same without a word: safe on any thread.
std::optional<Bitmap> readBitmap(const std::filesystem::path& file);
// Half the width and height.
Bitmap halved(const Bitmap& bitmap);
// The look of something that can't be used now.
void turnGrey(Bitmap& bitmap);

} // namespace engine
