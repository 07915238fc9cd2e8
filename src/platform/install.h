#pragma once

namespace engine {
class Engine;
}

namespace platform {

// Makes this folder's behaviours known to the templates and connects what must last the whole run.
void install(engine::Engine& engine);

} // namespace platform
