#pragma once

#include "bake/expression.h"

#include <filesystem>

namespace bake {

// Fills in a text source; docs/art.md describes the notation. Paths in the source are relative to it, or to
// `root` when they start with a slash. Throws std::runtime_error with the file and line.
std::string fillStencil(const std::filesystem::path& root, const std::filesystem::path& file,
                        const Value& variables);

std::string readText(const std::filesystem::path& file);
// Plain scalars become numbers and booleans where they read as such.
Value parseYaml(const std::string& text, const std::filesystem::path& file);

} // namespace bake
