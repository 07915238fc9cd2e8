// The start-up with a host that asks: the privacy terms, the sign-in sheet and the real-name check.
#include "journeys/looks.h"

namespace journeys {
namespace {

TEST_P(Tour, StartUp) {
    start({"host.replies=ask", "host.platform=7"});
    game().waitUntil([this] { return game().shows("Privacy/frame/btn_agree"); });
    see("privacy");
    tapTo("Privacy/frame/buttons/btn_sure", "privacy-not-ticked");
    tap("DialogPrompt/frame/buttons/btn_sure");
    tap("Privacy/frame/btn_agree", 0.2);
    tap("Privacy/frame/buttons/btn_sure", 0);
    game().waitUntil([this] { return game().shows("Login/sheet/buttons/btn_yes"); });
    see("sign-in");
    tap("Login/sheet/buttons/btn_close");
    see("loading-sign-in-again");
    tap("btn_forLogin", 0);
    game().waitUntil([this] { return game().shows("Login/sheet/buttons/btn_yes"); });
    tap("Login/sheet/buttons/btn_yes", 0);
    game().waitUntil([this] { return game().shows("DialogRealName"); });
    see("real-name");
    tapTo("btn_toAuthentication", "real-name-empty");
    tap("DialogPrompt/frame/buttons/btn_sure");
}

} // namespace
} // namespace journeys
