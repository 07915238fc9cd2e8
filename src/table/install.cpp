#include "table/install.h"

#include "core/prelude.h"
#include "table/banners.h"
#include "table/cue_ball_controller.h"
#include "table/cue_degree_rotate.h"
#include "table/in_hole_ball_ui.h"
#include "table/my_game_controller_script.h"
#include "table/power_slider.h"
#include "table/spin_picker.h"
#include "table/ui_manager.h"

namespace table {

void install(engine::Engine& engine) {
    engine.templates.add<ConnectingShow>("ConnectingShow");
    engine.templates.add<CueBallController>("CueBallController");
    engine.templates.add<CueDegreeRotate>("CueDegreeRotate");
    engine.templates.add<HighRate>("HighRate");
    engine.templates.add<HoleRate>("HoleRate");
    engine.templates.add<InHoleBallUIController>("InHoleBallUIController");
    engine.templates.add<MyShootSide>("MyShootSide");
    engine.templates.add<myGameControllerScript>("myGameControllerScript");
    engine.templates.add<myNewSlider>("myNewSlider");
    engine.templates.add<PlayerTurnInfo>("PlayerTurnInfo");
    engine.templates.add<UIManager>("UIManager");
}

} // namespace table
