/*
 * Registers the room behaviours under their template names and links them to the rest of the game
 * through two hooks. A loaded notice is handed its kind, parent, stage and index, and the lobby
 * can ask whether a red point is due.
 */
#include "room/install.h"

#include "core/pool_manager.h"
#include "core/prelude.h"
#include "lobby/lobby_events.h"
#include "room/ball_room.h"
#include "room/red_data_manager.h"

namespace room {

void install(engine::Engine& engine) {
    engine.templates.add<BallRoom>("BallRoom");
    engine.templates.add<UpLevel>("UpLevel");
    engine.templates.add<RoomList>("RoomList");
    engine.templates.add<RoomReward>("RoomReward");
    engine.templates.add<OutputMeney>("OutputMeney");
    engine.templates.add<Tips>("Tips");
    engine.templates.add<RedDotManager>("RedDotManager");
    engine.templates.add<RedDotUI>("RedDotUI");
    core::roomEvents().tipsLoaded.connect(
        [](Node& notice, const std::string& kind, Node& parent, int stage, const std::string& index) {
            // A notice without a Tips behaviour is passed over.
            if (Tips* tips = notice.get<Tips>())
                tips->SetWhere(kind, parent, stage, index);
        });
    lobby::lobbyEvents().roomHasRedPoint = [] { return RedDataManager::IsHaveRedPoint(); };
}

} // namespace room
