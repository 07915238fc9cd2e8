#include "shop/install.h"

#include "core/prelude.h"

namespace shop {

void install(engine::Engine&) {}

} // namespace shop
