/*
 * Sends the game the text messages a host would send and checks what they do to its state, its
 * scene and the callbacks waiting for an answer. A message goes in through sendFromHost, and its
 * effect is read from core::game(), from the scene or from a counter in the test. How the host
 * replies is a setting: with "none" the test itself plays the host, with "ask" sheets on the
 * screen are tapped, and by default the host answers unaided. The bridge is reached through
 * CallAndroid::instance, so each test makes its game first.
 */
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "platform/call_android.h"
#include "support/test_game.h"

namespace {

using engine::scene;
using platform::CallAndroid;
using support::TestGame;

// What the host's messages can change.
struct Reported {
    int age, diamonds, payChannel;
    std::string platform, account, scene;
    bool channelLogin, videos;
    bool operator==(const Reported&) const = default;
};

// The values fill Reported by position, so their order has to match its fields. The scene's name
// is included so that a message which wrongly opens the lobby shows up as a change.
Reported reported() {
    const core::GameManager& state = core::game();
    return {state.UserAge,           state.myDiamond,       state.m_nPayPlatformIndex,
            state.m_strPlatformID,   state.m_strAccountID,  std::string(scene().name()),
            state.m_bIsChannelLogin, state.g_bIsNeedVideoAd};
}

// Nothing answers the login, so the loading screen waits for the host's messages.
TestGame silentHost() {
    return TestGame({.settings = {"host.replies=none"}});
}

TEST(Bridge, MalformedMessagesChangeNothing) {
    // Wrong in different ways: empty, not a number, negative, too large for an int, over-long, or
    // holding a space or a line break. Pack 6 is refused as well, while packs 2 and 3 are accepted
    // in later tests.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"setMyAge", ""},
        {"setMyAge", "sixteen"},
        {"setMyAge", "16.5"},
        {"setMyAge", "-3"},
        {"setMyAge", "99999999999"},
        {"getPlatformID", ""},
        {"getPlatformID", "7a"},
        {"getPlatformID", "-7"},
        {"getPlayerAccount", ""},
        {"getPlayerAccount", "two words"},
        {"getPlayerAccount", "line\nbreak"},
        {"getPlayerAccount", std::string(500, 'a')},
        {"SetPayPlatIndex", ""},
        {"SetPayPlatIndex", "seven"},
        {"SetNeedShowVideoAd", ""},
        {"SetNeedShowVideoAd", "off"},
        {"getBillingGold", ""},
        {"getBillingGold", "com.mivo.zuan6"},
        {"getBillingGold", "com.mivo.zuanX"},
        {"getQueryGold", "com.mivo.zuan6"},
        {"getQueryGold", "com.mivo.zuan-"},
        {"PayResultFromAndroid", "paid"},
        {"CallBackCancelPay", ""},
        {"playerIsUnderAge", ""},
        {"noSuchMessage", "1"},
    };
    TestGame game = silentHost();
    // Gives the loading screen time to come to rest, so that the snapshot isn't taken while the
    // game is still changing by itself.
    game.wait(3);
    // One snapshot serves all the messages, so after a message that does change something the
    // later ones fail too. The first failure names the culprit.
    const Reported before = reported();
    for (const auto& [method, text] : cases) {
        game.sendFromHost(method, text);
        EXPECT_EQ(reported(), before) << method << " \"" << text << "\"";
    }
}

TEST(Bridge, StoresWhatTheHostReports) {
    TestGame game = silentHost();
    // The spaces around the number are trimmed: the id is stored as "3".
    game.sendFromHost("getPlatformID", " 3 ");
    game.sendFromHost("getPlayerAccount", "player-42");
    game.sendFromHost("SetPayPlatIndex", "9");
    // The 0 switches the videos off, and the 1 after it must have no effect.
    game.sendFromHost("SetNeedShowVideoAd", "0");
    game.sendFromHost("SetNeedShowVideoAd", "1");
    EXPECT_EQ(core::game().m_strPlatformID, "3");
    EXPECT_EQ(core::game().m_strAccountID, "player-42");
    EXPECT_TRUE(core::game().m_bIsChannelLogin);
    EXPECT_EQ(core::game().m_nPayPlatformIndex, 9);
    EXPECT_FALSE(core::game().g_bIsNeedVideoAd) << "nothing switches the videos on again";
}

TEST(Bridge, TheAgeReportOpensTheLobbyOrTheRealNameCheck) {
    {
        TestGame game = silentHost();
        game.wait(3);
        game.sendFromHost("setMyAge", "16"); // before any platform id: no check
        game.frame();
        EXPECT_EQ(scene().name(), "myHall");
        EXPECT_EQ(core::game().UserAge, 16);
    }
    {
        TestGame game = silentHost();
        const std::string missingDialog = "DialogRealName"; // another screen's
        // Announced before the messages that cause it: the real-name check asks for a dialog that
        // can't be opened here, and that is reported as a problem.
        game.expectProblem(missingDialog);
        game.wait(3);
        // The platform id has to come before the age, because the age report decides between the
        // lobby and the check. In the other order there would be no check, as in the block above.
        game.sendFromHost("getPlatformID", "7");
        game.sendFromHost("setMyAge", "16");
        game.frame();
        EXPECT_EQ(scene().name(), "myLoadingScene") << "platform 7 asks for the real name first";
    }
}

TEST(Bridge, AVideoReportRunsTheLatestContinuationOnce) {
    TestGame game = silentHost();
    CallAndroid& bridge = *CallAndroid::instance;
    game.sendFromHost("watchVideoComplete"); // nothing asked for yet
    int first = 0, second = 0;
    // The second request replaces the first, so a single report leaves `first` at 0 and brings
    // `second` to 1.
    bridge.showVideoForAndroid([&] { ++first; });
    bridge.showVideoForAndroid([&] { ++second; });
    game.sendFromHost("watchVideoComplete");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    game.sendFromHost("watchVideoComplete"); // a repeated report grants nothing more
    EXPECT_EQ(second, 1);
    // The continuation asks for another video while it is itself running. The bridge has to let go
    // of the old one before calling it, or the new request would be lost: the first report runs
    // the outer one, the second the inner one.
    bridge.showVideoForAndroid([&] {
        ++first;
        bridge.showVideoForAndroid([&] { ++second; }); // the reward offers another video
    });
    game.sendFromHost("watchVideoComplete");
    game.sendFromHost("watchVideoComplete");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(Bridge, MissedOrdersAreCreditedFromTheirTable) {
    TestGame game = silentHost();
    std::vector<int> shown;
    // Collects the amounts announced, to show that the order is credited once and that listeners
    // hear the same 600 that is added.
    CallAndroid::instance->missedOrderCredited.connect([&](int diamonds) { shown.push_back(diamonds); });
    const int start = core::game().myDiamond;
    game.sendFromHost("getQueryGold", "com.mivo.zuan3");
    EXPECT_EQ(core::game().myDiamond, start + 600);
    EXPECT_EQ(shown, std::vector{600});
}

TEST(Bridge, APaymentWithNoShopOpenIsCreditedOnce) {
    TestGame game;
    game.wait(3);
    const int start = core::game().myDiamond;
    std::vector<std::string> calls;
    // Records each call to the host, so the comparison below also catches a payment that is
    // requested twice.
    game.host().called.connect([&](const std::string& method, const auto&) { calls.push_back(method); });
    // The second argument is the number of diamonds, and exactly that is credited when the host
    // has answered.
    CallAndroid::instance->payForDiamond(4, 1280, 128);
    game.wait(1);
    EXPECT_EQ(calls, std::vector<std::string>{"googlepayCode"});
    EXPECT_EQ(core::game().myDiamond, start + 1280);
}

TEST(Bridge, AnOpenShopCreditsThePayment) {
    TestGame game = silentHost();
    const int start = core::game().myDiamond;
    std::vector<int> credited;
    // The loading screen stands in for the shop.
    CallAndroid::instance->till = {core::myLoadingScene::instance.get(),
                                   [&](int pack) { credited.push_back(pack); }};
    // The number at the end of the text is the pack, so the open till receives 2.
    game.sendFromHost("getBillingGold", "com.mivo.zuan2");
    EXPECT_EQ(credited, std::vector{2});
    EXPECT_EQ(core::game().myDiamond, start) << "the shop credits it, not the bridge";
}

TEST(Bridge, EachPressOfTheBackKeyAsksForTheExitDialog) {
    TestGame game = silentHost();
    int asked = 0;
    // The comparison adds 1 for exitGame and 0 for any other call, so unrelated calls to the host
    // don't count.
    game.host().called.connect([&](const std::string& method, const auto&) { asked += method == "exitGame"; });
    game.back();
    game.wait(0.2);
    game.back();
    EXPECT_EQ(asked, 2);
}

} // namespace

namespace {

// Logs in through the sheets.
struct AskingHost {
    TestGame game{{.settings = {"host.replies=ask"}}};
    AskingHost() {
        // Has to come before the wait, during which the login is asked for and the problem
        // reported.
        game.expectProblem("host.login");
        game.wait(3);
        // The order is fixed: the consent comes first, and the login sheet can be answered only
        // after it. The last tap waits longer so that the lobby can open.
        game.tapAndWait("Privacy/frame/btn_agree");
        game.tapAndWait("Privacy/frame/buttons/btn_sure");
        game.tapAndWait("Login/sheet/buttons/btn_yes", 1);
    }
};

TEST(DesktopHost, AVideoClosedEarlyGrantsNothing) {
    AskingHost host;
    TestGame& game = host.game;
    int rewards = 0;
    CallAndroid::instance->showVideoForAndroid([&] { ++rewards; });
    game.wait(2);
    game.tapAndWait("Video/sheet/buttons/btn_close");
    // Longer than a whole video lasts, so a reward that was merely late would show up here.
    game.wait(5);
    EXPECT_EQ(rewards, 0);
    CallAndroid::instance->showVideoForAndroid([&] { ++rewards; });
    // Pins the length down: no reward after 4.5 seconds, one after 5.5. The total of 1 also shows
    // that the continuation of the closed video never ran.
    game.wait(4.5);
    EXPECT_EQ(rewards, 0);
    game.wait(1);
    EXPECT_EQ(rewards, 1);
}

TEST(DesktopHost, ACancelledPaymentCreditsNothing) {
    AskingHost host;
    TestGame& game = host.game;
    const int start = core::game().myDiamond;
    CallAndroid::instance->payForDiamond(1, 60, 6, "order-7");
    game.wait(0.5);
    game.tapAndWait("Payment/sheet/buttons/btn_close");
    EXPECT_EQ(core::game().myDiamond, start);
    CallAndroid::instance->payForDiamond(1, 60, 6);
    game.wait(0.5);
    EXPECT_EQ(game.text("text_order"), core::tr("host.payment.order", 60, 6));
    game.tapAndWait("Payment/sheet/buttons/btn_yes");
    // Measured from before both payments, so the cancelled one has added nothing here either.
    EXPECT_EQ(core::game().myDiamond, start + 60);
}

TEST(DesktopHost, AsksForConsentOnceAndLetsACancelledLoginBeRetried) {
    // Declared outside the block so that it outlives the first game: the second one finds the
    // stored consent in it.
    drive::TemporaryFolder folder;
    {
        TestGame game({.settings = {"host.replies=ask"}, .dataFolder = folder.path()});
        game.expectProblem("host.login");
        game.wait(3);
        game.tapAndWait("Privacy/frame/btn_agree");
        game.tapAndWait("Privacy/frame/buttons/btn_sure");
        game.tapAndWait("Login/sheet/buttons/btn_close");
        EXPECT_EQ(scene().name(), "myLoadingScene");
        // The cancelled login leaves the loading screen open, and this button brings the sheet
        // back.
        game.tapAndWait("btn_forLogin");
        game.tapAndWait("Login/sheet/buttons/btn_yes", 1);
        EXPECT_EQ(scene().name(), "myHall");
    }
    TestGame again({.settings = {"host.replies=ask"}, .dataFolder = folder.path()});
    again.expectProblem("host.login");
    again.wait(3);
    EXPECT_FALSE(again.shows("Privacy"));
    // Only the consent is remembered. The login is asked for again at each start.
    EXPECT_TRUE(again.shows("Login/sheet"));
}

} // namespace
