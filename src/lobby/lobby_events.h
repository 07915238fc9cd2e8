#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// What the lobby asks of screens that live in other folders. The shop, the bag and the billiard room
// connect when they are built; until then the lobby opens their templates and nothing more.
struct LobbyEvents {
    // The shop panel was opened and is to show this tab (0 cues .. 4 exchange).
    Signal<Node&, int> shopTabAsked;
    // The bag panel was opened and is to show cues (0) or decorations (1).
    Signal<Node&, int> bagPageAsked;
    // A reward popup was closed by a tap.
    Signal<> rewardClosed;
    // Whether the current room has an upgrade within reach; false until the billiard room answers.
    std::function<bool()> roomHasRedPoint = [] { return false; };
};

inline LobbyEvents& lobbyEvents() {
    return Engine::current().shared<LobbyEvents>();
}

} // namespace lobby
