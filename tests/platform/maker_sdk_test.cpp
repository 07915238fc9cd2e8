/*
 * Feeds the SDK bridge and the parameter store with messages and answers, then checks the state
 * they keep. Both are reached through static instance pointers while a TestGame is alive. The last
 * test runs the whole fetch over HTTP, while the others hand in the text directly.
 */
#include "platform/maker_sdk.h"
#include "support/test_game.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using platform::ADSDK;
using platform::MacGetParam;
using support::TestGame;

// Any text that isn't empty counts as arrived, even "x", which is not JSON. Each failure follows a
// success, so the flag has to change to pass.
TEST(MakerSdk, ParameterReportsSetWhetherTheParametersArrived) {
    TestGame game;
    ADSDK& sdk = *ADSDK::instance;
    game.sendFromHost("GetParamBack", "{\"a\":1}");
    EXPECT_TRUE(sdk.GetParam);
    game.sendFromHost("GetParamBack", ""); // an empty answer is an error
    EXPECT_FALSE(sdk.GetParam);
    game.sendFromHost("GetParamBack", "x");
    EXPECT_TRUE(sdk.GetParam);
    game.sendFromHost("GetParamError", "timeout");
    EXPECT_FALSE(sdk.GetParam);
}

TEST(MakerSdk, OnlyOneSwitchesTheOutLimitOn) {
    TestGame game;
    // "1" comes back before "true", so that "true" has a set flag to clear.
    for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"0", false}, {"1", true}, {"true", false}, {"", false}, {" 1", false}}) {
        game.sendFromHost("SetOutLimit_Android", text);
        EXPECT_EQ(ADSDK::instance->outLimit_Android, on) << '"' << text << '"';
    }
}

TEST(MakerSdk, ReturningToTheForegroundTellsTheSdk) {
    TestGame game;
    std::vector<std::string> calls;
    // Connected once the game is running, so calls made during its start are not recorded.
    game.host().called.connect([&](const std::string& method, const auto&) { calls.push_back(method); });
    game.run("pause");
    EXPECT_TRUE(calls.empty());
    game.run("resume");
    EXPECT_EQ(calls, std::vector<std::string>{"OnResume"});
}

TEST(MakerSdk, OnlyAWholeGoodAnswerReplacesTheParameters) {
    TestGame game;
    MacGetParam& parameters = *MacGetParam::instance;
    // Entries without a name, or without a value in text form, are skipped and don't spoil the
    // rest. For a repeated name the last value wins, so "a" ends as "2".
    parameters.takeAnswer(R"({"code": 0, "dataList": [{"name": "a", "value": "1"}, {"name": "b"},
        {"name": "a", "value": "2"}, {"value": "3"}, {"name": "c", "value": 4}, {"name": "d", "value": "x"}]})");
    EXPECT_EQ(parameters.paramDict, (std::map<std::string, std::string>{{"a", "2"}, {"d", "x"}}));
    EXPECT_EQ(parameters.getParamOf("b"), "");
    // A refused answer leaves the earlier parameters in place, so "a" still reads "2".
    for (const char* spoilt : {R"({"code": 1, "dataList": []})", R"({"code": 0, "dataList": [{"name": "e")",
                               R"({"code": "0", "dataList": []})", R"({"code": 0})", "[]", ""}) {
        parameters.takeAnswer(spoilt);
        EXPECT_EQ(parameters.getParamOf("a"), "2") << spoilt;
    }
    // An empty list in a good answer is valid and clears the store.
    parameters.takeAnswer(R"({"code": 0, "dataList": []})");
    EXPECT_TRUE(parameters.paramDict.empty());
}

TEST(MakerSdk, FetchesTheParametersForItsKey) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    httplib::Server server;
    std::string asked;
    server.Get(R"(/QVGameServer/app/v1/gameParam/(\w+))", [&](const httplib::Request& request,
                                                              httplib::Response& answer) {
        asked = request.matches[1];
        answer.set_content(R"({"code": 0, "dataList": [{"name": "shareOn", "value": "1"}]})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind() blocks until the server stops, so it needs a thread of its own. The port
    // is already bound, so the address is known before the game starts.
    std::thread serving([&] { server.listen_after_bind(); });
    {
        // The inner scope ends the game while the server is still running.
        TestGame game(
            {.settings = {fmt::format("services.parameters=http://127.0.0.1:{}", port), "services.appKey=" + key}});
        game.waitUntil([] { return !MacGetParam::instance->paramDict.empty(); }, 5);
        EXPECT_EQ(asked, key);
        EXPECT_EQ(MacGetParam::instance->getParamOf("shareOn"), "1");
    }
    // Stopping comes first: it lets the serving thread return, and join() would otherwise wait for
    // ever.
    server.stop();
    serving.join();
}

} // namespace
