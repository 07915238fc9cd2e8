#pragma once

#include "core/prelude.h"
#include "engine/net/http.h"

namespace platform {

using namespace prelude;

// What the online dialogs tell the screens above them.
struct OnlineEvents {
    // An adult passed the real-name check over the lobby, which may now show its sign-in.
    Signal<> verifiedInLobby;
    // An exchange code's grant was credited; the counters are to be refreshed.
    Signal<> exchangeCredited;
};

inline OnlineEvents& onlineEvents() {
    return Engine::current().shared<OnlineEvents>();
}

// Sends a request to the service whose address the setting holds, followed by `path`, trusting the
// authorities of services.caFile when it names one. With no address set the call comes back failed.
// Nothing of the request or its reply is logged: they carry names, identity numbers and codes.
std::shared_ptr<engine::HttpCall> sendToService(std::string_view setting, std::string_view path,
                                                engine::HttpRequest request);

// Why a call failed, for the log: the transfer's error or the status, never the body.
std::string failureOf(const engine::HttpCall& call);

} // namespace platform
