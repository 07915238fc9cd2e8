#include "table/install.h"

#include "core/prelude.h"

namespace table {

void install(engine::Engine&) {}

} // namespace table
