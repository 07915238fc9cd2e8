#pragma once

#include "engine/device/settings.h"

#include <glm/vec2.hpp>

namespace desktop {

// "1920x1080". Throws FatalError.
glm::ivec2 parseSize(std::string_view text);
// The settings with their defaults, for --help.
std::string describeSettings(const engine::Settings& settings);

} // namespace desktop
