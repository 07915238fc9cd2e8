#include "table/install.h"

#include "table/cue_ball_controller.h"
#include "table/my_game_controller_script.h"

namespace table {

void install(engine::Engine& engine) {
    engine.templates.add<CueBallController>("CueBallController");
    engine.templates.add<myGameControllerScript>("myGameControllerScript");
}

} // namespace table
