/*
 * Gives the engine the table's component types, each under a text name, through a single function.
 * It only fills the template registry of the engine it is handed; it creates no nodes and keeps no
 * state, so what these types do starts elsewhere.
 */
#include "table/install.h"

#include "core/prelude.h"
#include "table/banners.h"
#include "table/cue_ball_controller.h"
#include "table/cue_degree_rotate.h"
#include "table/freeze_y_position.h"
#include "table/in_hole_ball_ui.h"
#include "table/my_game_controller_script.h"
#include "table/power_slider.h"
#include "table/put_balls_for_start.h"
#include "table/spin_picker.h"
#include "table/table_world.h"
#include "table/ui_manager.h"

namespace table {

// Each name is spelled exactly like its class, odd capitals included. Renaming a class does not
// change its string, so the two have to be kept alike by hand. A new type needs its header above
// and a line here.
void install(engine::Engine& engine) {
    engine.templates.add<ConnectingShow>("ConnectingShow");
    engine.templates.add<CueBallController>("CueBallController");
    engine.templates.add<CueBallCollision>("CueBallCollision");
    engine.templates.add<CueDegreeRotate>("CueDegreeRotate");
    engine.templates.add<HighRate>("HighRate");
    engine.templates.add<HoleRate>("HoleRate");
    engine.templates.add<InHoleBallUIController>("InHoleBallUIController");
    engine.templates.add<MyShootSide>("MyShootSide");
    engine.templates.add<myGameControllerScript>("myGameControllerScript");
    engine.templates.add<myNewSlider>("myNewSlider");
    engine.templates.add<PlayerTurnInfo>("PlayerTurnInfo");
    engine.templates.add<UIManager>("UIManager");
    engine.templates.add<BallView>("BallView");
    engine.templates.add<CameraQualitySize>("CameraQualitySize");
    engine.templates.add<CanNotThroughtThings>("CanNotThroughtThings");
    engine.templates.add<ChangeMySprite>("ChangeMySprite");
    engine.templates.add<FreezeYPosition>("FreezeYPosition");
    engine.templates.add<myBallShadowController>("myBallShadowController");
    engine.templates.add<PutBallsForStartScript>("PutBallsForStartScript");
    engine.templates.add<TableGeometry>("TableGeometry");
    engine.templates.add<TableTouch>("TableTouch");
}

} // namespace table
