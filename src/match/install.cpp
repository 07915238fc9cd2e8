#include "match/install.h"

#include "core/prelude.h"

namespace match {

void install(engine::Engine&) {}

} // namespace match
