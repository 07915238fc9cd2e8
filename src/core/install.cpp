/*
 * Connects the core to the engine at start. It registers the behaviours under their names,
 * prepares the store and the screen flags, and points the engine's text, picture and variant hooks
 * at the language manager and the game state. Only then does it bring up the audio services and
 * the save notice.
 */
#include "core/install.h"

#include "core/audio_manager.h"
#include "core/dialog_prompt.h"
#include "core/dialog_switch_language.h"
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "core/pool_manager.h"
#include "core/rank_badge.h"
#include "core/save_notice.h"
#include "core/small_behaviours.h"

namespace core {

void install(engine::Engine& engine) {
    engine.templates.add<Animation>("Animation");
    engine.templates.add<AudioManager>("AudioManager");
    engine.templates.add<AutoDeleteMyself>("AutoDeleteMyself");
    engine.templates.add<DefineData>("DefineData");
    engine.templates.add<DelayDeleteMyself>("DelayDeleteMyself");
    engine.templates.add<DialogPrompt>("DialogPrompt");
    engine.templates.add<DialogSwitchLanguage>("DialogSwitchLanguage");
    engine.templates.add<DontDestroy>("DontDestroy");
    engine.templates.add<EventTriggerListener>("EventTriggerListener");
    engine.templates.add<JsonManager>("JsonManager");
    engine.templates.add<LanguageManager>("LanguageManager");
    engine.templates.add<myButton>("myButton");
    engine.templates.add<myLoadingScene>("myLoadingScene");
    engine.templates.add<myRankShow>("myRankShow");
    engine.templates.add<PoolManager>("PoolManager");
    engine.templates.add<PopupScaleEnter>("PopupScaleEnter");
    engine.templates.add<Tipslife>("Tipslife");

    admitRoomFiles();
    classifyScreen();
    engine.translate = LanguageManager::GetValueByLanguage;
    engine.letteredPath = LanguageManager::GetLanguageImagePath;
    // The flags and the language are read at each call, so the answer follows a change of
    // language. A variant name other than these three never applies.
    engine.templates.variantApplies = [](const std::string& variant) {
        return (variant == "pad" && game().g_bIsPad) || (variant == "long" && game().g_bIsLongScreen) ||
               (variant == "english" && !LanguageManager::isChinese());
    };
    // Instantiating a template can call for the names and hooks set above, so this stays below
    // them.
    instantiate("Services/Audio", nullptr);
    SaveNotice::attach(engine);
}

} // namespace core
