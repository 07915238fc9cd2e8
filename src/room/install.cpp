#include "room/install.h"

#include "core/prelude.h"
#include "lobby/lobby_events.h"
#include "room/ball_room.h"

namespace room {

void install(engine::Engine& engine) {
    engine.templates.add<BallRoom>("BallRoom");
    engine.templates.add<UpLevel>("UpLevel");
    engine.templates.add<RoomList>("RoomList");
    engine.templates.add<RoomReward>("RoomReward");
    engine.templates.add<OutputMeney>("OutputMeney");
    lobby::lobbyEvents().roomHasRedPoint = [] { return IsHaveRedPoint(); };
}

} // namespace room
