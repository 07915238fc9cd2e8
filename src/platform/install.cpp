#include "platform/install.h"

#include "core/loading_scene.h"
#include "platform/call_android.h"
#include "platform/maker_sdk.h"

namespace platform {

void install(engine::Engine& engine) {
    engine.templates.add<ADSDK>("ADSDK");
    engine.templates.add<AndroidBackClick>("AndroidBackClick");
    engine.templates.add<CallAndroid>("CallAndroid");
    engine.templates.add<MacGetParam>("MacGetParam");
    engine.templates.add<QVTools>("QVTools");

    instantiate("Services/Bridge", nullptr, settings().text("bridge.object"));
    instantiate("Services/Sdk", nullptr, settings().text("sdk.object"));
    core::myLoadingScene::requests().login.connect(CallAndroid::Call_Login);
}

} // namespace platform
