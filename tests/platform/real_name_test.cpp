/*
 * Tests the real-name check from the reading of an identity number to the entry into the lobby. A
 * form that passes the local check goes to a loopback server, and its verdict is stored as a pass,
 * an age class and a birth date, which later starts and the lobby's start button consult. The
 * Check fixture opens the dialog in the loading screen, other tests open it over the lobby or set
 * the stored values by hand. Failed requests must leave those values as they were, and personal
 * details must stay out of the log.
 */
#include "core/age_gate.h"
#include "engine/base/strings.h"
#include "online_support.h"
#include "platform/compliance.h"
#include "platform/dialog_real_name.h"
#include "platform/services.h"

namespace {

using namespace online;
using platform::checkIdentity;

constexpr const char* kPath = "/api/rn/check/mivo";
constexpr const char* kNoAnswer = "通信失败，请检查网络环境后重试";
constexpr const char* kRefused = "实名失败，姓名或身份证号错误，请检查后重试";
// The driver's day is 2 March 2026.
constexpr const char* kThirty = "11010119960101123x";
// The birth date sits in characters 7 to 14, here 20140101, which makes the holder 12 on the
// driver's day.
constexpr const char* kTwelve = "110101201401011234";

// Doubled braces come out of fmt::format as single ones, so only the innermost pair is replaced by
// the status. In these tests 1 goes with the adult's number, 0 with the minor's, 2 is a refusal,
// and 3 is a status the game doesn't know.
std::string verdict(int status) {
    return fmt::format(R"({{"errcode": 0, "data": {{"result": {{"status": {}}}}}}})", status);
}

// On a platform that needs the check, the loading screen opens it after the login.
struct Check {
    TestGame game;
    // Returns once the dialog is open, so enter() can be called at once. An empty server leaves
    // the service without an address.
    explicit Check(const std::string& server, std::vector<std::string> more = {})
        : game({.settings = withServer(server, std::move(more))}) {
        game.waitUntil([this] { return game.shows("UI/DialogRealName"); });
    }
    // Static, as it prepares the settings from which the game member is then built. Settings a
    // test adds come first in the list.
    static std::vector<std::string> withServer(const std::string& server, std::vector<std::string> more) {
        more.push_back("services.realname=" + server);
        more.push_back("host.platform=7");
        more.push_back("device.language=ChineseSimplified");
        return more;
    }
    // An empty text skips both the tap and the typing, so that field keeps whatever it held. The
    // form is submitted either way.
    void enter(const std::string& name, const std::string& id) {
        for (const auto& [field, text] : {std::pair("input_name", name), {"input_id", id}})
            if (!text.empty()) {
                game.tap(field);
                game.type(text);
            }
        game.tap("btn_toAuthentication");
    }
};

// What the check leaves behind, compared as one value so that a test can show that nothing was
// stored.
struct Stored {
    bool passed;
    int verified;
    std::string birthday;
    bool operator==(const Stored&) const = default;
};

Stored stored() {
    return {core::realNamePassed, core::verifiedAge, core::playerBirthday};
}

TEST(RealName, TheAgeComesFromTheNumbersBirthDate) {
    // A fixed day passed in as an argument keeps the ages below independent of any clock.
    const auto today = *engine::DateTime::parse("2026-03-02T10:00:00");
    struct Case {
        std::string name, id;
        int result, age;
        std::string birthday;
    };
    // Result 1 is an adult, 0 a minor, -1 a number that can't be used and -2 a missing name.
    // Someone born on 20080302 turns 18 on this very day and counts as an adult; a day later gives
    // 17. The short form holds a two-digit year, so 900101 is read as 19900101. With 17 characters
    // neither length fits and no birth date is given, while a bad date in a number of the right
    // length is still reported as read.
    const std::vector<Case> cases = {
        {"李雷", "110101199601011234", 1, 30, "19960101"},
        {"李雷", "110101200803021234", 1, 18, "20080302"}, // the 18th birthday is today
        {"李雷", "110101200803031234", 0, 17, "20080303"}, // and tomorrow
        {"李雷", "110101201401011234", 0, 12, "20140101"},
        {"李雷", "110101900101123", 1, 36, "19900101"}, // 15 characters, in the 1900s
        {"李雷", "11010119AB0101123X", -1, 0, "19AB0101"},
        {"李雷", "110101190503021234", -1, 0, "19050302"}, // 121 years ago
        {"李雷", "110101202703021234", -1, 0, "20270302"}, // next year
        {"李雷", "11010119960101123", -1, 0, ""},
        {"李雷", "", -1, 0, ""},
        {"", "110101199601011234", -2, 0, ""},
    };
    for (const Case& c : cases) {
        const platform::IdentityCheck check = checkIdentity(c.name, c.id, today);
        EXPECT_EQ(check.result, c.result) << c.id;
        // Refused rows carry 0 only to fill the column, so their age is not compared.
        if (c.result >= 0) {
            EXPECT_EQ(check.age, c.age) << c.id;
        }
        if (c.result != -2) {
            EXPECT_EQ(check.birthday, c.birthday) << c.id;
        }
    }
}

TEST(RealName, SendsTheFormAndLetsAVerifiedAdultIntoTheLobby) {
    Asked asked;
    LoopbackServer server([&](httplib::Server& routes) { answerWith(routes, kPath, asked, 200, verdict(1)); });
    LogRecord log;
    Check check(server.address());
    // The space in the name and the small x at the end of the number are there to test the
    // encoding: they must arrive as %20 and as a capital X.
    check.enter("韩 梅梅", kThirty);
    check.game.waitUntil([] { return scene().name() == core::kHallScene; }, 5);
    EXPECT_EQ(asked.contentType, "application/x-www-form-urlencoded");
    // The ai field is the MD5 of "driver" in hex. The name is sent as percent-encoded UTF-8, three
    // bytes for each Chinese character.
    EXPECT_EQ(asked.body,
              "ai=" + engine::md5Hex("driver") + "&name=%E9%9F%A9%20%E6%A2%85%E6%A2%85&idNum=11010119960101123X");
    EXPECT_EQ(stored(), (Stored{true, core::kVerifiedAdult, "19960101"}));
    EXPECT_EQ(core::game().UserAge, 30);
    // The name is looked for both plain and encoded. The number is given without its last
    // character, so a line with either x or X would be found.
    for (const char* secret : {"梅梅", "%E6%A2%85", "11010119960101123", "19960101"})
        EXPECT_FALSE(log.mentions(secret)) << secret << " is never logged";
}

TEST(RealName, AVerifiedMinorIsToldToLeaveAndNeverReachesTheLobby) {
    Asked asked;
    LoopbackServer server([&](httplib::Server& routes) { answerWith(routes, kPath, asked, 200, verdict(0)); });
    {
        Check check(server.address());
        check.enter("韩梅梅", kTwelve);
        const Outcome outcome = awaitPrompt(check.game);
        EXPECT_EQ(outcome.text, "实名成功，由于您目前未成年，禁止游玩。");
        EXPECT_EQ(check.game.node("UI/DialogPrompt/frame/text_info").need<Text>().style.size, 50);
        EXPECT_FALSE(check.game.shows("btn_close")) << "only leaving or another account";
        // The pass is true for a minor as well: it says that the identity was confirmed, and the
        // age class next to it says what that allows.
        EXPECT_EQ(stored(), (Stored{true, core::kVerifiedMinor, "20140101"}));
        EXPECT_EQ(core::game().UserAge, 12);
        // Gives a late change of scene time to happen before the scene is checked.
        check.game.wait(2);
        EXPECT_EQ(scene().name(), core::kLoadingScene);
    }
}

TEST(RealName, AStoredMinorComesInFromTheEighteenthBirthday) {
    // Declared before the game that keeps its data here, so the folder is removed only after the
    // game has gone.
    drive::TemporaryFolder folder;
    const auto start = [&] {
        return std::make_unique<TestGame>(drive::Options{
            .settings = {"host.platform=8", "device.language=ChineseSimplified"}, .dataFolder = folder.path()});
    };
    auto game = start();
    // Sets up an earlier successful check by hand, so no server is needed.
    core::realNamePassed = true;
    core::verifiedAge = core::kVerifiedMinor;
    core::playerBirthday = "20080303"; // 18 tomorrow
    game->restart();
    game->waitUntil([&] { return game->shows("UI/DialogPrompt"); });
    EXPECT_EQ(game->text("UI/DialogPrompt/frame/text_info"), "由于您目前未成年，禁止游玩。");
    EXPECT_EQ(scene().name(), core::kLoadingScene);
    // Now it is 3 March 2026 and the stored birth date gives 18. Entry depends on that date and
    // not on the stored class, which is brought up to date on the way in.
    game->moveClock(24 * 3600);
    game->restart();
    game->reachLobby();
    EXPECT_EQ(core::verifiedAge, core::kVerifiedAdult);
}

TEST(RealName, ClosingTheCheckKeepsThePlayerOutOfTheLobby) {
    // No server is needed, as the form is never submitted.
    Check check("");
    check.game.tap("UI/DialogRealName/frame/btn_close");
    check.game.wait(2);
    EXPECT_EQ(scene().name(), core::kLoadingScene);
    check.game.tapAndWait("btn_forLogin", 1);
    EXPECT_TRUE(check.game.shows("UI/DialogRealName")) << "logging in again asks again";
}

TEST(RealName, WhatIsRefusedBeforeAskingStoresNothing) {
    Asked asked;
    // This server would approve anyone, so a refusal can only come from the check made before
    // sending.
    LoopbackServer server([&](httplib::Server& routes) { answerWith(routes, kPath, asked, 200, verdict(1)); });
    Check check(server.address());
    const Stored before = stored();
    // The case without a name has to stay first. enter() leaves a field alone when its text is
    // empty, so a name typed in an earlier round could still be there.
    for (const auto& [name, id, prompt] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"", kThirty, "姓名不能为空"},
             {"韩梅梅", "11010119960101123", "身份证格式错误"},
             {"韩梅梅", "11010119AB0101123X", "身份证格式错误"},
             {"韩梅梅", "110101190503021234", "身份证格式错误"},
             {"韩梅梅", "110101202703021234", "身份证格式错误"},
         }) {
        check.enter(name, id);
        EXPECT_EQ(awaitPrompt(check.game).text, prompt) << id;
        closePrompt(check.game);
    }
    // Covers all the rounds together: not one of the forms was sent.
    EXPECT_EQ(asked.count, 0);
    EXPECT_EQ(stored(), before);
}

TEST(RealName, AnyBadReplyGivesThePromptAndStoresNoPass) {
    // The route outlives this call, so the status and body are copied into the handler.
    const auto reply = [](int status, std::string body) {
        return [status, body](httplib::Server& routes, const LoopbackServer&) {
            routes.Post(kPath, [=](const httplib::Request&, httplib::Response& response) {
                response.status = status;
                response.set_content(body, "application/json");
            });
        };
    };
    struct Case {
        std::string name;
        std::function<void(httplib::Server&, const LoopbackServer&)> routes;
        std::string prompt;
        double seconds;
    };
    // A verdict of 2 or a nonzero errcode is a refusal and asks the player to check the details.
    // Everything else counts as no answer, including an approval that arrives with status 500. As
    // in the exchange, nonsense in a complete answer takes about seven seconds to be reported, but
    // here silence is given up after three.
    const std::vector<Case> cases = {
        {"Refused", reply(200, verdict(2)), kRefused, 0},
        {"ErrorCode", reply(200, R"({"errcode": 40001})"), kRefused, 0},
        {"OtherStatus", reply(200, verdict(3)), kNoAnswer, 7},
        {"Status500", reply(500, verdict(1)), kNoAnswer, 0},
        {"NotJson", reply(200, "<html>busy</html>"), kNoAnswer, 7},
        {"WrongTypes", reply(200, R"({"errcode": 0, "data": {"result": {"status": "1"}}})"), kNoAnswer, 7},
        {"NoData", reply(200, R"({"errcode": 0, "data": []})"), kNoAnswer, 7},
        {"Noise", reply(200, std::string(10 << 20, '{')), kNoAnswer, 0},
        {"CutOff",
         [](httplib::Server& routes, const LoopbackServer&) {
             routes.Post(kPath, [](const httplib::Request&, httplib::Response& response) {
                 response.set_content_provider(500, "application/json",
                                               [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                   // Promises 500 bytes, sends 14 and returns false to
                                                   // break the connection.
                                                   sink.write(R"({"errcode": 0, )", 14);
                                                   return false;
                                               });
             });
         },
         kNoAnswer, 0},
        {"Silence",
         [](httplib::Server& routes, const LoopbackServer& server) {
             routes.Post(kPath, [&server](const httplib::Request&, httplib::Response&) { server.linger(30); });
         },
         kNoAnswer, 3},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        LoopbackServer server([&](httplib::Server& routes) { bad.routes(routes, server); });
        Check check(server.address());
        check.game.expectProblem("the real-name");
        // Taken when the dialog is already open, so the comparison covers just the submission and
        // its reply.
        const Stored before = stored();
        check.enter("韩梅梅", kThirty);
        const Outcome outcome = awaitPrompt(check.game);
        EXPECT_EQ(outcome.text, bad.prompt);
        EXPECT_NEAR(outcome.seconds, bad.seconds, 0.5);
        // A frame that waited on the network would last as long as the server's silence, seconds at least;
        // the margin leaves room for a busy machine.
        EXPECT_LT(outcome.longestFrame, 1.0);
        // Neither a pass nor the birth date from the typed number may be kept after a failure.
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(check.game.shows("UI/DialogRealName")) << "the dialog stays for another try";
    }
    {
        Check check("http://127.0.0.1:1");
        check.game.expectProblem("the real-name");
        check.enter("韩梅梅", kThirty);
        EXPECT_EQ(awaitPrompt(check.game).text, kNoAnswer) << "a refused connection";
    }
}

// Certificates and host names are checked; services.caFile names the authority to trust.
TEST(RealName, OnlyAServerWithAGoodCertificateIsBelieved) {
    const auto folder = support::testCertificates();
    const std::string authority = "services.caFile=" + (folder / "authority.pem").string();
    struct Case {
        std::string name, certificate, host;
        std::vector<std::string> settings;
        bool believed;
    };
    // Each failing row differs from the first in one respect: no authority is named, the
    // certificate is for another host, or it was not issued by the authority. The loopback
    // certificate is good for both the address and the name localhost.
    const std::vector<Case> cases = {
        {"Trusted", "loopback", "127.0.0.1", {authority}, true},
        {"ByName", "loopback", "localhost", {authority}, true},
        {"UnknownAuthority", "loopback", "127.0.0.1", {}, false},
        {"OtherHost", "elsewhere", "127.0.0.1", {authority}, false},
        {"SelfSigned", "stranger", "127.0.0.1", {authority}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoopbackServer::Certificate certificate{folder / (c.certificate + ".pem"),
                                                      folder / (c.certificate + ".key")};
        Asked asked;
        LoopbackServer server([&](httplib::Server& routes) { answerWith(routes, kPath, asked, 200, verdict(1)); },
                              &certificate);
        std::string address = server.address();
        address.replace(address.find("127.0.0.1"), 9, c.host);
        Check check(address, c.settings);
        check.game.expectProblem("the real-name");
        check.enter("韩梅梅", kThirty);
        if (c.believed) {
            check.game.waitUntil([] { return scene().name() == core::kHallScene; }, 5);
        } else {
            EXPECT_EQ(awaitPrompt(check.game).text, kNoAnswer);
            // The connection is dropped before the form is sent, so the name and number never
            // reach a server that can't prove who it is.
            EXPECT_EQ(asked.count, 0);
        }
    }
}

TEST(RealName, OverTheLobbyAnAdultIsWelcomedAndAClosedCheckStoresNothing) {
    Asked asked;
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Post(kPath, [&](const httplib::Request&, httplib::Response& response) {
            ++asked.count;
            // Half a second leaves room to close the dialog while the request is still open.
            server.linger(0.5);
            response.set_content(verdict(1), "application/json");
        });
    });
    TestGame game({.settings = {"services.realname=" + server.address(), "device.language=ChineseSimplified"}});
    game.reachLobby();
    int welcomed = 0;
    // Connected before the first submission, so the final count of 1 also shows that the closed
    // check raised no event.
    platform::onlineEvents().verifiedInLobby.connect([&] { ++welcomed; });
    // Used twice: once for the check that is closed early and once for the one that completes.
    const auto submit = [&] {
        game.run("open UI/DialogRealName");
        game.tap("input_name");
        game.type("韩梅梅");
        game.tap("input_id");
        game.type(kThirty);
        game.tap("btn_toAuthentication");
    };
    submit();
    // Lets the request leave before the dialog is closed; the count below confirms that it did.
    game.wait(0.1);
    game.tap("DialogRealName/frame/btn_close");
    // Well past the server's delay, so the answer to the closed dialog has had time to arrive and
    // be ignored.
    game.wait(2);
    EXPECT_EQ(asked.count, 1);
    EXPECT_FALSE(core::realNamePassed);
    EXPECT_FALSE(game.shows("UI/DialogPrompt"));

    submit();
    EXPECT_EQ(awaitPrompt(game).text, "实名成功，祝您游戏愉快");
    EXPECT_EQ(welcomed, 1) << "the lobby may show its sign-in";
    EXPECT_TRUE(core::realNamePassed);
    game.wait(0.1);
    EXPECT_FALSE(game.shows("DialogRealName"));
    EXPECT_EQ(scene().name(), core::kHallScene);
}

TEST(RealName, TheLobbysStartButtonAsksOnlyWhereTheCheckIsNeeded) {
    TestGame game;
    game.reachLobby();
    Node& lobby = *scene().roots().back();
    struct Case {
        std::string platform;
        bool passed;
        int verified;
        std::string birthday;
        bool plays;
        std::string opens;
    };
    // Platform 3 needs no check, so the other values don't matter there. On 7 and 8 a pass with
    // class 1 plays whatever the birth date says. With class 2 the date decides: 20080302 is 18
    // today and plays, 20080303 is told to leave, and "0" is no date, so the check is opened
    // again. Without a pass the check opens too.
    const std::vector<Case> cases = {
        {"3", false, 2, "0", true, ""},
        {"7", true, 1, "0", true, ""},
        {"8", true, 2, "20080302", true, ""},
        {"7", true, 2, "20080303", false, "UI/DialogPrompt"},
        {"7", true, 2, "0", false, "UI/DialogRealName"},
        {"8", false, 2, "0", false, "UI/DialogRealName"},
    };
    for (const Case& c : cases) {
        // The gate reads these values when it is called, so one game can serve all the rows
        // without a restart.
        core::game().m_strPlatformID = c.platform;
        core::realNamePassed = c.passed;
        core::verifiedAge = c.verified;
        core::playerBirthday = c.birthday;
        EXPECT_EQ(platform::passLobbyAgeGate(lobby), c.plays) << c.platform << " " << c.birthday;
        game.wait(0.1);
        // An empty name means that neither dialog may be open; otherwise the named one must be.
        EXPECT_EQ(c.opens.empty() ? !game.shows("UI/DialogPrompt") && !game.shows("UI/DialogRealName")
                                  : game.shows(c.opens),
                  true)
            << c.platform << " " << c.birthday;
        // Clears both dialogs, as one left open would be taken for the next row's result.
        for (const char* open : {"UI/DialogPrompt", "UI/DialogRealName"})
            if (Node* dialog = game.find(open))
                dialog->destroy();
        game.wait(0.1);
    }
}

} // namespace
