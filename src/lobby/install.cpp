/*
 * Registers the lobby's behaviours with the engine by name, and passes billiard-room art numbers
 * on to the room's own lookup. install() does nothing but add to engine.templates.
 */
#include "lobby/install.h"

#include "core/prelude.h"
#include "lobby/change_challenge_index.h"
#include "lobby/daily_sign.h"
#include "lobby/energy.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/help_touch.h"
#include "lobby/level_reward.h"
#include "lobby/lucky_turn.h"
#include "lobby/matching.h"
#include "lobby/my_setting.h"
#include "lobby/player_info.h"
#include "lobby/video_offers.h"
#include "room/room_rules.h"

namespace lobby {

// Billiard-room art by its number, from the room's own collection: pictures, and for the companion a template.
std::string roomArtPath(int artId) {
    // The number is passed on unchecked, so an unknown one gets whatever the room's lookup
    // answers.
    return room::LoadTexturestr(artId);
}

void install(engine::Engine& engine) {
    // Each name repeats the spelling of its type, and the list runs alphabetically. The compiler
    // does not compare the string with the type, so a mistyped or forgotten entry still builds,
    // and the behaviour is then not registered under its own name.
    engine.templates.add<ChangeChallengeIndex>("ChangeChallengeIndex");
    engine.templates.add<ChangeChallengeIndexEntry>("ChangeChallengeIndexEntry");
    engine.templates.add<DailySign>("DailySign");
    engine.templates.add<DialogBuyEnergy>("DialogBuyEnergy");
    engine.templates.add<DialogVideoBill>("DialogVideoBill");
    engine.templates.add<DialogVideoPlay>("DialogVideoPlay");
    engine.templates.add<GetReward>("GetReward");
    engine.templates.add<HallUIManager>("HallUIManager");
    engine.templates.add<LevelReward>("LevelReward");
    engine.templates.add<LevelUpPrompt>("LevelUpPrompt");
    engine.templates.add<LuckyTurn>("LuckyTurn");
    engine.templates.add<MyEnergyShow>("MyEnergyShow");
    engine.templates.add<MySetting>("MySetting");
    engine.templates.add<MyTouchShow>("MyTouchShow");
    engine.templates.add<NowMatching>("NowMatching");
    engine.templates.add<PanelHelp>("PanelHelp");
    engine.templates.add<PlayerInfo>("PlayerInfo");
    engine.templates.add<PlusPropertyInfo>("PlusPropertyInfo");
    engine.templates.add<RankWait>("RankWait");
    engine.templates.add<SelectHead>("SelectHead");
    engine.templates.add<VsPlayerAnimation>("VsPlayerAnimation");
}

} // namespace lobby
