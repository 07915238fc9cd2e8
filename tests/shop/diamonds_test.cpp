#include "core/game_manager.h"
#include "core/stored.h"
#include "platform/call_android.h"
#include "services/stand_in.h"
#include "shop/my_shop.h"
#include "shop_fixture.h"
#include "support/loopback.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using namespace shop_test;
using namespace lobby_test;
using core::game;

constexpr const char* kNoAnswer = "通信失败，请检查网络环境后重试。";
constexpr int kDay = 86400;

class Diamonds : public LobbyTest {
protected:
    // In Chinese: the refusals are checked in their own words.
    TestGame& open(std::vector<std::string> settings = {}) {
        settings.push_back("device.language=ChineseSimplified");
        TestGame& g = openLobby(std::move(settings));
        g.tap("btnShop");
        g.wait(0.2);
        g.tap("list_btnShopMode3");
        return g;
    }
    static std::string totalKey() { return game().m_strAccountID + "consumeNum"; }
    // The text of the prompt on screen, which is then closed; empty when there is none.
    static std::string takePrompt(TestGame& g) {
        if (!g.shows("DialogPrompt"))
            return {};
        // Copied out first, because the label goes away with the dialog.
        const std::string text = g.node("DialogPrompt").child<Text>("text_info").text();
        g.node("DialogPrompt").destroy();
        g.frame();
        return text;
    }
};

// The age bands and the 30-day spending period. A purchase that goes on is paid by the host and credited.
TEST_F(Diamonds, MinorsAreHeldToTheLimitsOfTheirAgeAndPeriod) {
    // Both are negative, so they can't be mistaken for a number of seconds since the start.
    constexpr int kNone = -1, kUnreadable = -2;
    struct Case {
        const char* what;
        int age, total, startedSecondsAgo, pack;
        const char* refusal; // empty: handed on
        int totalAfter;
        bool periodRenewed;
    };
    // At most 50 yuan at once and 200 in a month. Both texts stop where the sum still left begins,
    // since that differs from case to case.
    const std::string band50 = "当次付费不得超过50元人民币，当月付费金额累计不得超过200元人民币。（剩余";
    const std::string band100 = "当次付费不得超过100元人民币，当月付费金额累计不得超过400元人民币。（剩余";
    // Packs 0, 2, 3, 4 and 5 cost 1, 30, 60, 128 and 328 yuan. At 12 with 180 spent, pack 2 would
    // make 210, over the limit of 200, so it is refused with 20 left and the total stays 180. An
    // old period is renewed only when the purchase wouldn't fit in it: 200 after 31 days starts
    // again at 30, but 150 after 40 days simply grows to 180.
    const Case cases[] = {
        {"12, inside the period, over its limit", 12, 180, 5 * kDay, 2, "（剩余20人民币）", 180, false},
        {"12, a 60-yuan pack", 12, 0, 5 * kDay, 3, "（剩余200人民币）", 0, false},
        {"8 may buy 30 yuan", 8, 0, 5 * kDay, 2, "", 30, false},
        {"15 may not buy 60", 15, 0, 5 * kDay, 3, "当次付费不得超过50元", 0, false},
        {"16 may buy 60", 16, 0, 5 * kDay, 3, "", 60, false},
        {"17 may not buy 128", 17, 0, 5 * kDay, 4, "（剩余400人民币）", 0, false},
        {"16 over the period's 400", 16, 350, 5 * kDay, 3, "（剩余50人民币）", 350, false},
        {"a period of 31 days renews", 12, 200, 31 * kDay, 2, "", 30, true},
        {"30 days and 23 hours still count", 12, 180, 30 * kDay + 23 * 3600, 2, "（剩余20人民币）", 180, false},
        {"an old period within the limit stays", 12, 150, 40 * kDay, 2, "", 180, false},
        {"no period yet: one starts", 12, 0, kNone, 0, "", 1, true},
        {"under 8", 7, 0, kNone, 0, "8周岁以下（不含8周岁）不允许充值消费。", 0, true},
        {"an unreadable start counts as now", 12, 180, kUnreadable, 2, "（剩余20人民币）", 180, true},
        {"a stored total past the limit leaves nothing", 12, 230, 5 * kDay, 0, "（剩余0人民币）", 230, false},
        {"adults are not limited", 30, 1000, kNone, 5, "", 1328, false},
    };
    TestGame& g = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game().UserAge = c.age;
        prefs().setInt(totalKey(), c.total);
        // Stays empty for the two special values, so the check for an unchanged start runs only
        // where a readable one was stored.
        std::optional<engine::DateTime> start;
        if (c.startedSecondsAgo == kNone)
            prefs().remove(shop::kPeriodStartKey);
        else if (c.startedSecondsAgo == kUnreadable)
            prefs().setText(shop::kPeriodStartKey, "02/03/2026 10:00");
        else
            core::storeTime(shop::kPeriodStartKey, *(start = engine::now().plusSeconds(-c.startedSecondsAgo)));
        // Credits add up over the cases, so the balance is read anew before each tap.
        const int diamonds = game().myDiamond;
        g.tap("btn_diamond_" + std::to_string(c.pack));
        g.wait(2);
        const std::string prompt = takePrompt(g);
        if (*c.refusal) {
            EXPECT_THAT(prompt, testing::HasSubstr(c.refusal));
            // Ages up to 7 get the text for under eights, 8 to 15 the 50-yuan text, and 16 and 17
            // the 100-yuan one.
            EXPECT_THAT(prompt, testing::AnyOf(testing::HasSubstr(c.age <= 7    ? "8周岁"
                                                                  : c.age <= 15 ? band50
                                                                                : band100)));
            EXPECT_EQ(game().myDiamond, diamonds);
        } else {
            EXPECT_EQ(prompt, "");
            EXPECT_EQ(game().myDiamond, diamonds + platform::kPackDiamonds[std::size_t(c.pack)]);
            dismissPopups(g);
        }
        EXPECT_EQ(prefs().getInt(totalKey(), 0), c.totalAfter);
        const auto now = core::storedTime(shop::kPeriodStartKey);
        // A renewal can go with a refusal: for a player under 8, or with an unreadable start, the
        // time is set to now though nothing is bought.
        if (c.periodRenewed) {
            ASSERT_TRUE(now);
            EXPECT_LE(std::abs(engine::now().secondsSince(*now)), 5);
        } else if (start) {
            ASSERT_TRUE(now);
            EXPECT_EQ(now->unixSeconds(), start->unixSeconds());
        }
    }
}

// What the order server was asked.
struct Orders {
    std::mutex mutex;
    std::vector<std::string> bodies, types;
    // Runs on the server's side while the test asks for the count, hence the lock. The same index
    // in both lists means the same request.
    void record(const httplib::Request& request) {
        const std::lock_guard lock(mutex);
        bodies.push_back(request.body);
        types.push_back(request.get_header_value("Content-Type"));
    }
    std::size_t count() {
        const std::lock_guard lock(mutex);
        return bodies.size();
    }
};

// Orders go to the stand-in service; every paid pack is credited once, whether the shop is still open
// when the payment is reported or not.
TEST_F(Diamonds, OrdersAreCreatedOnTheServerAndEachPaymentCreditsOnce) {
    drive::TemporaryFolder folder;
    for (const char* name : {"codes.txt", "parameters.txt"})
        std::ofstream(folder.path() / name) << "";
    services::StandIn standIn(folder.path() / "codes.txt", folder.path() / "parameters.txt");
    Orders orders;
    support::LoopbackServer server([&](httplib::Server& s) {
        standIn.mount(s);
        s.set_logger([&](const httplib::Request& request, const httplib::Response&) { orders.record(request); });
    });
    TestGame& g = open({"services.payment=" + server.address()});
    g.run("host SetPayUpMsgToQVService");
    g.run("host SetPayPlatIndex 8");
    const int diamonds = game().myDiamond;

    // A double tap asks for one order.
    doubleTap(g, "btn_diamond_2");
    g.waitUntil([&] { return game().myDiamond != diamonds; }, 10);
    // Waits on after the first change, so that a second credit would show up as more than 300.
    g.wait(2);
    EXPECT_EQ(game().myDiamond, diamonds + 300);
    ASSERT_EQ(orders.count(), 1u);
    // Compared as plain text, so the order of the keys and the lack of spaces count too.
    EXPECT_EQ(
        orders.bodies[0],
        R"({"goodsID":"com.mivo.zuan2","buyCnt":1,"isPackage":0,"payType":6,"packageChannel":8,"productCode":"1010"})");
    EXPECT_EQ(orders.types[0], "application/json");
    EXPECT_EQ(game().m_nRefureshShopIndex, shop::TabDiamonds);
    dismissPopups(g);
    ASSERT_TRUE(g.shows("panel_shop"));

    // Closed before the host reports the payment: the bridge credits it on its own, once.
    int paymentsAsked = 0;
    // Connected after the first payment, so it counts from zero for the second order; either
    // method name adds 1.
    g.host().called.connect(g.host(), [&](const std::string& method, const auto&) {
        paymentsAsked += method == "orderPayCode" || method == "googlepayCode";
    });
    g.tap("btn_diamond_5");
    // The order's reply must have come back and gone to the host before the shop goes.
    g.waitUntil([&] { return paymentsAsked == 1; }, 10);
    EXPECT_EQ(orders.count(), 2u);
    g.tap("panel_shop/bar/btnGoHome");
    g.wait(3);
    EXPECT_EQ(game().myDiamond, diamonds + 300 + 3280);
}

// A reply that isn't a success with an order id tells the player and hands nothing on; a failed request
// is only logged.
TEST_F(Diamonds, AnOrderThatFailsHandsNothingOn) {
    struct Reply {
        int status;
        std::string body;
        bool prompt;
    };
    // A status of 200 isn't enough: the code must be the number 0 and the data must hold an
    // orderID. The last reply has a good body, but its status of 500 makes it a failed request, so
    // no prompt is shown.
    const Reply replies[] = {
        {200, R"({"code":1})", true},
        {200, R"({"code":0})", true},
        {200, R"({"code":0,"data":{}})", true},
        {200, R"({"code":"zero","data":{"orderID":"A1"}})", true},
        {200, "not json", true},
        {500, R"({"code":0,"data":{"orderID":"A1"}})", false},
    };
    // The server's handler reads the index while the test moves it on. The test waits after each
    // tap before stepping, so the handler answers with the entry being checked.
    std::atomic<std::size_t> at = 0;
    support::LoopbackServer server([&](httplib::Server& s) {
        s.Post(shop::kOrderPath, [&](const httplib::Request&, httplib::Response& response) {
            response.status = replies[at].status;
            response.set_content(replies[at].body, "application/json");
        });
    });
    TestGame& g = open({"services.payment=" + server.address()});
    g.expectProblem("the order was not created");
    g.run("host SetPayUpMsgToQVService");
    for (; at < std::size(replies); ++at) {
        const Reply& reply = replies[at];
        SCOPED_TRACE(reply.body);
        // Pack 1 costs 6 yuan and a failed order doesn't take them back, so without this reset the
        // second reply would leave 12.
        prefs().setInt(totalKey(), 0);
        const int diamonds = game().myDiamond;
        g.tap("btn_diamond_1");
        g.wait(3);
        EXPECT_EQ(takePrompt(g), reply.prompt ? kNoAnswer : "");
        EXPECT_EQ(game().myDiamond, diamonds);
        EXPECT_EQ(prefs().getInt(totalKey(), 0), 6) << "the total keeps what was handed to the order";
    }
}

} // namespace
