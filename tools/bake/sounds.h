#pragma once

#include "bake/output.h"

namespace bake {

// Bakes the sounds and music of every manifest ("sounds.yaml") under the art folder.
void bakeSounds(const std::filesystem::path& art, Output& output);

} // namespace bake
