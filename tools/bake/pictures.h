#pragma once

#include "bake/output.h"

namespace bake {

// Bakes the pictures of every manifest ("pictures.yaml") under the art folder.
void bakePictures(const std::filesystem::path& art, Output& output);

// Lays the baked pictures whose resource path matches the pattern out on one PNG, each in a cell of that width.
void writeContactSheet(const std::filesystem::path& baked, const std::string& pattern, int cellWidth,
                       const std::filesystem::path& file);

} // namespace bake
