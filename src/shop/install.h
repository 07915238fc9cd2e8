#pragma once

namespace engine {
class Engine;
}

namespace shop {

// Makes this folder's behaviours known to the templates and connects what must last the whole run.
void install(engine::Engine& engine);

} // namespace shop
