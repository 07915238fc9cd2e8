// The dialogs that answer the game's own services: an exchange code that pays, one that the server refuses,
// and a real-name check that finds a minor.
#include "journeys/looks.h"
#include "support/loopback.h"

namespace journeys {
namespace {

// A server that answers every post to `path` with `body`.
support::LoopbackServer answering(const std::string& path, std::string body) {
    return support::LoopbackServer([path, body](httplib::Server& routes) {
        routes.Post(path, [body](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/json");
        });
    });
}

TEST_P(Tour, ExchangeCodes) {
    const auto paying =
        answering("/cdk/exchange/single", R"({"code": 0, "data": [{"propType": 0, "sendCnt": 5000}]})");
    start({"services.payment=" + paying.address()});
    game().reachLobby();
    closeStartUpPopups();
    tap("btnExchange");
    tap("input_inputField", 0.1);
    game().type("SPRING");
    tap("btn_exchangeCode", 0);
    game().waitUntil([this] { return game().shows("DialogPrompt"); }, 10);
    see("exchange-code-paid");
}

TEST_P(Tour, ExchangeCodeRefused) {
    const auto refusing = answering("/cdk/exchange/single", R"({"code": 1})");
    start({"services.payment=" + refusing.address()});
    game().reachLobby();
    closeStartUpPopups();
    tap("btnExchange");
    tap("input_inputField", 0.1);
    game().type("USED");
    tap("btn_exchangeCode", 0);
    game().waitUntil([this] { return game().shows("DialogPrompt"); }, 10);
    see("exchange-code-used");
}

TEST_P(Tour, UnderAge) {
    const auto minor = answering("/api/rn/check/mivo", R"({"errcode": 0, "data": {"result": {"status": 0}}})");
    start({"services.realname=" + minor.address(), "host.platform=7"});
    game().waitUntil([this] { return game().shows("UI/DialogRealName"); });
    tap("input_name", 0.1);
    game().type("韩梅梅");
    tap("input_id", 0.1);
    game().type("110101201401011234");
    tap("btn_toAuthentication", 0);
    game().waitUntil([this] { return game().shows("DialogPrompt"); }, 10);
    see("under-age");
}

} // namespace
} // namespace journeys
