#include "core/age_gate.h"
#include "platform/maker_sdk.h"
#include "program.h"
#include "services/stand_in.h"
#include "support/loopback.h"
#include "support/test_game.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

namespace {

using support::TestGame;

// The stand-in services, started as a developer would, on a free port.
struct StandIn {
    drive::TemporaryFolder folder;
    std::filesystem::path log = folder.path() / "services.log";
    std::string address;
    // Declared after `folder`, so the program is killed before the folder that holds its log and
    // codes goes away.
    std::optional<program::Background> running;

    StandIn() {
        std::ofstream(folder.path() / "codes.txt") << "# gifts\nSPRING 17:20 0:50000 6:5000\n";
        running.emplace(
            std::vector<std::string>{(program::gameProgram().parent_path() / "eightball-services").string(),
                                     "--port", "0", "--codes", (folder.path() / "codes.txt").string()},
            std::map<std::string, std::string>{}, log);
        const std::regex announced(R"(at (http://127\.0\.0\.1:\d+))");
        // Port 0 leaves the choice of port to the system, so the address is known only once the
        // log announces it; this looks for it for about 5 seconds.
        for (int tries = 0; tries < 500 && address.empty(); ++tries) {
            std::smatch found;
            const std::string text = output();
            if (std::regex_search(text, found, announced))
                address = found[1];
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (address.empty())
            throw std::runtime_error("the stand-in did not start: " + output());
    }
    std::string output() const {
        std::ifstream in(log);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

void redeem(TestGame& game, const std::string& code) {
    game.run("open UI/DialogChangeCode");
    game.tap("input_inputField");
    game.type(code);
    game.tap("btn_exchangeCode");
    // The prompt appears for a refusal as well as for a grant. A caller must close it before
    // redeeming again, or this wait would be met by the old one.
    game.waitUntil([&] { return game.shows("UI/DialogPrompt"); }, 5);
}

TEST(Services, TheStandInGrantsACodeOnceAndVerifiesAnyWellFormedNumber) {
    StandIn standIn;
    TestGame game({.settings = {"services.payment=" + standIn.address, "services.realname=" + standIn.address,
                                "host.platform=7", "device.language=ChineseSimplified"}});
    game.waitUntil([&] { return game.shows("UI/DialogRealName"); });
    game.tap("input_name");
    game.type("韩梅梅");
    game.tap("input_id");
    game.type("110101199601011234");
    game.tap("btn_toAuthentication");
    game.reachLobby();
    EXPECT_TRUE(core::realNamePassed);

    const int diamonds = core::game().myDiamond;
    redeem(game, "SPRING");
    // The pairs in codes.txt come back as words: 17:20 as 20 diamonds, 0:50000 as 5万 gold and
    // 6:5000 as 5千 notes.
    EXPECT_EQ(game.text("UI/DialogPrompt/frame/text_info"), "获得20钻石，5万金币，5千钞票");
    EXPECT_EQ(core::game().myDiamond, diamonds + 20);
    game.tapAndWait("UI/DialogPrompt/frame/buttons/btn_sure", 0.2);
    redeem(game, "SPRING");
    EXPECT_EQ(game.text("UI/DialogPrompt/frame/text_info"), "兑换码已被使用");
    EXPECT_EQ(core::game().myDiamond, diamonds + 20);

    // Ended first, so that the log read next is complete.
    EXPECT_EQ(standIn.running->terminate(), 0);
    const std::string output = standIn.output();
    EXPECT_NE(output.find("verifies nobody"), output.npos);
    for (const char* secret : {"SPRING", "韩", "110101"})
        EXPECT_EQ(output.find(secret), output.npos) << secret << " is never written out";
}

} // namespace

TEST(Services, TheStandInServesParametersAndOrders) {
    drive::TemporaryFolder folder;
    std::ofstream(folder.path() / "parameters.txt") << "# switches\nshareOn=1\nbanner=spring sale\n";
    services::StandIn standIn({}, folder.path() / "parameters.txt");
    // The routes refer to `standIn`, which is declared earlier and so outlives the server.
    support::LoopbackServer server([&](httplib::Server& routes) { standIn.mount(routes); });
    TestGame game({.settings = {"services.parameters=" + server.address(),
                                "services.appKey=0123456789abcdef0123456789abcdef"}});
    game.waitUntil([] { return !platform::MacGetParam::instance->paramDict.empty(); }, 5);
    EXPECT_EQ(platform::MacGetParam::instance->getParamOf("banner"), "spring sale");

    httplib::Client client(server.address());
    // The same order sent twice gets two numbers, counted up from 1, so the sequence of this list
    // matters.
    for (const char* id : {"standin-000001", "standin-000002"}) {
        const auto answer = client.Post("/midas/order/create/single",
                                        R"({"goodsID":"com.mivo.zuan3","buyCnt":1,"isPackage":0,"payType":6,)"
                                        R"("packageChannel":7,"productCode":"1010"})",
                                        "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(nlohmann::json::parse(answer->body)["data"]["orderID"], id);
    }
}
