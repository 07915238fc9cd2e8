#pragma once

#include "engine/engine.h"

namespace app {

// Every setting of the game and its desktop host, at its default.
engine::Settings defaultSettings();

// The folder that holds data/ and baked/, found from the running program's own place.
std::filesystem::path findPackage();

// Wires all folders into the engine and opens the start-up scene.
void startGame(engine::Engine& engine);

} // namespace app
