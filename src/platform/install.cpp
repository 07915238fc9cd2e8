/*
 * Registers the behaviours by name, creates the two lasting service nodes and routes the loading
 * scene's login request to the Android bridge.
 */
#include "platform/install.h"

#include "core/loading_scene.h"
#include "platform/call_android.h"
#include "platform/compliance.h"
#include "platform/dialog_change_code.h"
#include "platform/dialog_real_name.h"
#include "platform/maker_sdk.h"
#include "platform/panel_comment.h"

namespace platform {

void install(engine::Engine& engine) {
    engine.templates.add<ADSDK>("ADSDK");
    engine.templates.add<AndroidBackClick>("AndroidBackClick");
    engine.templates.add<CallAndroid>("CallAndroid");
    engine.templates.add<DialogChangeCode>("DialogChangeCode");
    engine.templates.add<DialogLogOff>("DialogLogOff");
    engine.templates.add<DialogPrivace>("DialogPrivace");
    engine.templates.add<DialogRealName>("DialogRealName");
    engine.templates.add<MacGetParam>("MacGetParam");
    engine.templates.add<panel_Comment>("panel_Comment");
    engine.templates.add<QVTools>("QVTools");

    // Both nodes have no parent and take their names from the settings, so a changed setting
    // renames the node.
    instantiate("Services/Bridge", nullptr, settings().text("bridge.object"));
    instantiate("Services/Sdk", nullptr, settings().text("sdk.object"));
    // The handler is a static function, so the connection depends on no particular CallAndroid
    // object.
    core::myLoadingScene::requests().login.connect(CallAndroid::Call_Login);
}

} // namespace platform
