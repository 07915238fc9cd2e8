#include "platform/install.h"

#include "core/loading_scene.h"
#include "platform/call_android.h"

namespace platform {

void install(engine::Engine& engine) {
    engine.templates.add<AndroidBackClick>("AndroidBackClick");
    engine.templates.add<CallAndroid>("CallAndroid");

    instantiate("Services/Bridge", nullptr, settings().text("bridge.object"));
    core::myLoadingScene::requests().login.connect(CallAndroid::Call_Login);
}

} // namespace platform
