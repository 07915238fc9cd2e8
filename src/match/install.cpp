#include "match/install.h"

#include "core/prelude.h"
#include "match/ai_player.h"

namespace match {

void install(engine::Engine& engine) {
    engine.templates.add<AIPlayer>("AIPlayer");
}

} // namespace match
