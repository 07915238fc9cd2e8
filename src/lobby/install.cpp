#include "lobby/install.h"

#include "core/prelude.h"

namespace lobby {

void install(engine::Engine&) {}

} // namespace lobby
