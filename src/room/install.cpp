#include "room/install.h"

#include "core/prelude.h"

namespace room {

void install(engine::Engine&) {}

} // namespace room
