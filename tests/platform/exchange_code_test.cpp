/*
 * Redeems codes in the exchange dialog against a local HTTP server and checks the request sent,
 * the prompt shown and the balances afterwards. Most tests follow one path: the fixture opens the
 * dialog and types the code, redeem() presses the button, and awaitPrompt() runs frames until the
 * result appears. Two tests call the answer reader and the text builder directly, without a
 * server. A good answer credits the grants and closes the dialog, while a bad one leaves the
 * balances alone and the dialog open.
 */
#include "online_support.h"
#include "platform/dialog_change_code.h"

namespace {

using namespace online;
using platform::DialogChangeCode;
using platform::Grant;

constexpr const char* kPath = "/cdk/exchange/single";
constexpr const char* kNoAnswer = "通信失败，请检查网络环境后重试";

// The lobby with the exchange dialog open, its code typed.
struct Exchange {
    TestGame game;
    // The server address becomes services.payment, and an empty one leaves the game with no
    // service to ask. An empty code skips the typing, so the field stays blank.
    explicit Exchange(const std::string& server, const std::string& code = "SPRING-2026")
        : game({.settings = {"services.payment=" + server, "device.language=ChineseSimplified"}}) {
        game.reachLobby();
        game.run("open UI/DialogChangeCode");
        if (!code.empty()) {
            game.tap("input_inputField");
            game.type(code);
        }
    }
    void redeem() { game.tap("btn_exchangeCode"); }
    bool open() { return game.shows("DialogChangeCode"); }
};

// The three currencies as one value, so a test can show with a single comparison that none of them
// moved. Gold and bills are held as text, which is why differences go through std::stoll.
struct Balances {
    std::string gold, bills;
    int diamonds;
    bool operator==(const Balances&) const = default;
};

Balances balances(TestGame& game) {
    return {game.gold(), core::DefineData::GetSuperMoney.get().get_str(), core::game().myDiamond};
}

TEST(ExchangeCode, SendsTheCodeAsTypedAndCreditsWhatTheServerGrants) {
    // Declared before the server because the route writes into it by reference, so it must outlive
    // the server.
    Asked asked;
    LoopbackServer server([&](httplib::Server& routes) {
        answerWith(routes, kPath, asked, 200,
                   R"({"code": 0, "data": [{"propType": 0, "sendCnt": 50000}, {"propType": 6, "sendCnt": 5000},
                       {"propType": 3, "sendCnt": 9}, {"propType": 17, "sendCnt": 20}]})");
    });
    // Listening starts before the game does, so lines logged while the code is typed are caught
    // too.
    LogRecord log;
    // Quotes and Chinese characters in one code show that the body escapes the first and sends the
    // second as plain UTF-8.
    const std::string code = "春节\"快乐\"";
    Exchange exchange(server.address(), code);
    const Balances before = balances(exchange.game);
    exchange.redeem();
    const Outcome outcome = awaitPrompt(exchange.game);

    EXPECT_EQ(asked.path, kPath);
    EXPECT_EQ(asked.contentType, "application/json;charset=utf-8");
    EXPECT_EQ(asked.body, R"({"userID":")" + core::game().m_strRandAccountID +
                              R"(","cdk":"春节\"快乐\"","productCode":"1010","packageChannel":"8"})");
    EXPECT_EQ(outcome.title, "兑换成功");
    // Type 17 is paid as diamonds, 0 as gold and 6 as bills. The nine of type 3 are neither
    // credited nor named. The text has its own order, diamonds first, whatever the order in the
    // answer.
    EXPECT_EQ(outcome.text, "获得20钻石，5万金币，5千钞票");
    const Balances after = balances(exchange.game);
    EXPECT_EQ(std::stoll(after.gold) - std::stoll(before.gold), 50000);
    EXPECT_EQ(std::stoll(after.bills) - std::stoll(before.bills), 5000);
    EXPECT_EQ(after.diamonds - before.diamonds, 20);
    exchange.game.wait(0.2);
    EXPECT_FALSE(exchange.open());
    EXPECT_FALSE(log.mentions("快乐")) << "the code is never logged";
    EXPECT_FALSE(log.mentions("propType")) << "nor the answer";
}

TEST(ExchangeCode, NamesTheAmountsReallyCreditedInThePlayersLanguage) {
    TestGame game;
    struct Case {
        Grant grant;
        std::string chinese, traditional, english;
    };
    // A grant lists diamonds, gold and bills in that order. Zero amounts are left out of the text
    // unless all three are zero. Chinese shortens round amounts, so 15000 becomes 1.5万 and
    // 300000000 becomes 3亿, but 1234 stays in full. English writes out the digits with separators.
    const std::vector<Case> cases = {
        {{20, 50000, 5000},
         "获得20钻石，5万金币，5千钞票",
         "獲得20鑽石，5萬金幣，5千鈔票",
         "You received diamonds ×20, gold ×50,000, bills ×5,000."},
        {{0, 0, 0},
         "获得0钻石，0金币，0钞票",
         "獲得0鑽石，0金幣，0鈔票",
         "You received diamonds ×0, gold ×0, bills ×0."},
        {{0, 15000, 0}, "获得1.5万金币", "獲得1.5萬金幣", "You received gold ×15,000."},
        {{1, 999, 1234},
         "获得1钻石，999金币，1234钞票",
         "獲得1鑽石，999金幣，1234鈔票",
         "You received diamonds ×1, gold ×999, bills ×1,234."},
        {{0, 0, 300'000'000}, "获得3亿钞票", "獲得3億鈔票", "You received bills ×300,000,000."},
    };
    for (const Case& each : cases) {
        for (const auto& [language, text] :
             {std::pair(0, each.chinese), {1, each.traditional}, {2, each.english}}) {
            core::game().m_nLanguage = language;
            EXPECT_EQ(platform::grantText(each.grant), text) << language;
        }
    }
}

// An answer is taken whole or not at all: one bad entry refuses the entire list, so no part of it
// can be credited.
TEST(ExchangeCode, ReadsOnlyAWholeAnswerThatTheCurrenciesCanTake) {
    const auto read = [](const std::string& body) { return platform::readExchangeAnswer(body).has_value(); };
    EXPECT_TRUE(read(R"({"code": 0, "data": []})"));
    // The data list is required only with code 0.
    EXPECT_TRUE(read(R"({"code": 1})"));
    // The largest gold amount taken in one answer; one more is refused below.
    EXPECT_TRUE(read(R"({"code": 0, "data": [{"propType": 0, "sendCnt": 99999999}]})"));
    EXPECT_TRUE(read(R"({"code": 0, "data": [{"propType": 5, "sendCnt": 2000000000}]})")) << "not credited";
    // Limits hold for the sum as well as for each entry: two lots of 60000000 gold make 120000000
    // and are refused, and 2147483647 diamonds plus 1 would overflow an int. A negative count
    // spoils the answer even for type 3, which is not credited. Numbers in quotes, fractions and
    // missing fields are refused, not converted.
    for (const char* spoilt : {
             R"({"code": 0, "data": [{"propType": 0, "sendCnt": 100000000}]})",
             R"({"code": 0, "data": [{"propType": 0, "sendCnt": 60000000}, {"propType": 0, "sendCnt": 60000000}]})",
             R"({"code": 0, "data": [{"propType": 6, "sendCnt": 3000000000}]})",
             R"({"code": 0, "data": [{"propType": 17, "sendCnt": 2147483647}, {"propType": 17, "sendCnt": 1}]})",
             R"({"code": 0, "data": [{"propType": 17, "sendCnt": -20}]})",
             R"({"code": 0, "data": [{"propType": 3, "sendCnt": -1}]})",
             R"({"code": 0, "data": [{"propType": "0", "sendCnt": 5}]})",
             R"({"code": 0, "data": [{"propType": 0, "sendCnt": 5.5}]})",
             R"({"code": 0, "data": [{"propType": 0}]})",
             R"({"code": 0, "data": {}})",
             R"({"code": 0})",
             R"({"code": "0", "data": []})",
             R"([0])",
             "",
         })
        EXPECT_FALSE(read(spoilt)) << spoilt;
}

// One way for the exchange to fail. The routes are given the server as well, so that a handler can
// hold its answer back with linger().
struct BadReply {
    std::string name;
    std::function<void(httplib::Server&, const LoopbackServer&)> routes;
    std::string prompt;
    double seconds; // of game time, from the press to the prompt
};

TEST(ExchangeCode, AnyBadReplyGrantsNothingAndNeverHoldsAFrame) {
    // Builds a route that gives a fixed answer. Status and body are captured by value because the
    // handler runs long after this call has returned.
    const auto reply = [](int status, std::string body) {
        return [status, body](httplib::Server& routes, const LoopbackServer&) {
            routes.Post(kPath, [=](const httplib::Request&, httplib::Response& response) {
                response.status = status;
                response.set_content(body, "application/json");
            });
        };
    };
    // Codes 1, 2 and 3 have prompts of their own; other failures share the no-answer text. An
    // error status, an oversized body or a broken connection is reported at once, whereas a
    // complete answer that makes no sense, or no answer at all, takes about seven seconds of game
    // time.
    const std::vector<BadReply> cases = {
        {"Used", reply(200, R"({"code": 1})"), "兑换码已被使用", 0},
        {"Wrong", reply(200, R"({"code": 3})"), "兑换码错误", 0},
        {"ServerFailure", reply(200, R"({"code": 2})"), "服务器操作异常，请稍后再试！", 0},
        {"Status500", reply(500, R"({"code": 0, "data": []})"), kNoAnswer, 0},
        {"NotJson", reply(200, "<html>busy</html>"), kNoAnswer, 7},
        {"WrongTypes", reply(200, R"({"code": 0, "data": [{"propType": "0", "sendCnt": "50000"}]})"), kNoAnswer, 7},
        {"NegativeCount", reply(200, R"({"code": 0, "data": [{"propType": 17, "sendCnt": -20}]})"), kNoAnswer, 7},
        {"TooMuchGold", reply(200, R"({"code": 0, "data": [{"propType": 0, "sendCnt": 4000000000}]})"), kNoAnswer,
         7},
        {"Noise", reply(200, std::string(10 << 20, 'x')), kNoAnswer, 0},
        {"CutOff",
         [](httplib::Server& routes, const LoopbackServer&) {
             routes.Post(kPath, [](const httplib::Request&, httplib::Response& response) {
                 response.set_content_provider(1000, "application/json",
                                               [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                   // Sends 15 of the 1000 bytes promised and then
                                                   // returns false, which breaks the connection in the
                                                   // middle of the body.
                                                   sink.write(R"({"code": 0, "da)", 15);
                                                   return false;
                                               });
             });
         },
         kNoAnswer, 0},
        {"Silence",
         [](httplib::Server& routes, const LoopbackServer& server) {
             // Holds the request for 30 seconds, far longer than the game waits.
             routes.Post(kPath, [&server](const httplib::Request&, httplib::Response&) { server.linger(30); });
         },
         kNoAnswer, 7},
    };
    for (const BadReply& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The lambda names the server inside its own initialiser. That works because only a
        // reference is passed on here, and the handlers use it later, when a request arrives.
        LoopbackServer server([&](httplib::Server& routes) { bad.routes(routes, server); });
        Exchange exchange(server.address());
        exchange.game.expectProblem("the exchange");
        const Balances before = balances(exchange.game);
        exchange.redeem();
        const Outcome outcome = awaitPrompt(exchange.game);
        EXPECT_EQ(outcome.text, bad.prompt);
        // Half a second of tolerance is ample to tell an immediate prompt from one after seven
        // seconds.
        EXPECT_NEAR(outcome.seconds, bad.seconds, 0.5);
        // A frame that waited on the network would last as long as the server's silence, seconds at least;
        // the margin leaves room for a busy machine.
        EXPECT_LT(outcome.longestFrame, 1.0);
        EXPECT_EQ(balances(exchange.game), before);
        EXPECT_TRUE(exchange.open()) << "the dialog stays for another try";
    }
}

TEST(ExchangeCode, WithNoServerOrNoCodeItSaysSoAtOnce) {
    {
        // The inner scope ends this game before the next one starts.
        Exchange exchange("");
        exchange.game.expectProblem("services.payment is not set");
        exchange.game.expectProblem("the exchange");
        exchange.redeem();
        const Outcome outcome = awaitPrompt(exchange.game);
        EXPECT_EQ(outcome.text, kNoAnswer);
        // With no address there is nothing to wait for, so the seven-second delay must not apply.
        EXPECT_LT(outcome.seconds, 0.1);
    }
    Asked asked;
    LoopbackServer server([&](httplib::Server& routes) { answerWith(routes, kPath, asked, 200, "{}"); });
    Exchange exchange(server.address(), "");
    exchange.redeem();
    EXPECT_EQ(awaitPrompt(exchange.game).text, "兑换码不能为空");
    // The blank code is caught in the dialog, before a request is made.
    EXPECT_EQ(asked.count, 0);
}

// A code in a script the fonts lack is reported by its first such character, never as the code itself.
TEST(ExchangeCode, ACharacterTheFontsLackIsNamedWithoutTheTypedCode) {
    LogRecord log;
    const std::string code = "ཀཁགམཚ";
    // Typing alone brings up the missing glyph, so the code is never redeemed and needs no server.
    Exchange exchange("", code);
    exchange.game.expectProblem("missing glyph U+0F40 in ");
    const auto& problems = exchange.game.problems();
    EXPECT_TRUE(
        std::ranges::any_of(problems, [](const std::string& p) { return p.starts_with("missing glyph U+0F40"); }));
    // The report may give the code point as U+0F40, but not the character itself, which would
    // reveal part of the code.
    EXPECT_TRUE(std::ranges::none_of(problems, [&](const std::string& p) { return p.find("ཀ") != p.npos; }));
    EXPECT_FALSE(log.mentions("ཀ"));
}

// The server answers a second after it is asked.
struct SlowServer {
    // Members are built in order, so this exists before the server whose handler counts into it.
    // The handler also captures this, so the object must stay where it was made.
    Asked asked;
    LoopbackServer server{[this](httplib::Server& routes) {
        routes.Post(kPath, [this](const httplib::Request&, httplib::Response& response) {
            // Counted before the delay, so a request shows up even if the dialog is closed before
            // its answer.
            ++asked.count;
            server.linger(1);
            response.set_content(R"({"code": 0, "data": [{"propType": 17, "sendCnt": 20}]})", "application/json");
        });
    }};
};

TEST(ExchangeCode, ASecondPressWhileWaitingIsIgnored) {
    SlowServer slow;
    Exchange exchange(slow.server.address());
    const int diamonds = core::game().myDiamond;
    exchange.redeem();
    exchange.game.wait(0.1);
    // Calls the method directly, so the result doesn't depend on whether the button still takes
    // taps while a request is under way.
    exchange.game.node("DialogChangeCode").need<DialogChangeCode>().SureExchangeCode();
    awaitPrompt(exchange.game);
    // Longer than the server's one-second delay, so a second request would have had time to be
    // answered and credited.
    exchange.game.wait(1.5);
    EXPECT_EQ(slow.asked.count, 1);
    EXPECT_EQ(core::game().myDiamond, diamonds + 20);
}

TEST(ExchangeCode, ClosingTheDialogOrTheSceneMeanwhileGrantsNothing) {
    for (const bool wholeScene : {false, true}) {
        SlowServer slow;
        Exchange exchange(slow.server.address());
        const Balances before = balances(exchange.game);
        exchange.redeem();
        // Long enough for the request to go out, but well short of the answer a second later.
        exchange.game.wait(0.2);
        if (wholeScene)
            loadScene(core::kHallScene);
        else
            exchange.game.tap("DialogChangeCode/frame/btn_close");
        // Nine seconds outlast both the server's delay and the seven after which a prompt would
        // report failure.
        exchange.game.wait(9);
        // The request did reach the server, so the unchanged balances come from closing the dialog
        // and not from a code that was never sent.
        EXPECT_EQ(slow.asked.count, 1);
        EXPECT_EQ(balances(exchange.game), before);
        EXPECT_FALSE(exchange.game.shows("UI/DialogPrompt"));
    }
}

} // namespace
