/*
 * Drives the consent dialog, the log-off dialog and the rating prompt in a running game by tapping
 * their buttons, then checks both the screen and the flags the game keeps. The consent fixture
 * stops where the dialog first appears, before login, while the rating fixture starts in the lobby
 * and can move the clock on by a day. The rating tests read and set static members of DefineData,
 * which belong to no single game.
 */
#include "core/age_gate.h"
#include "core/define_data.h"
#include "core/language_manager.h"
#include "online_support.h"
#include "platform/compliance.h"
#include "platform/panel_comment.h"

namespace {

using namespace online;
using core::DefineData;

// The consent dialog as the desktop host shows it before the first login.
struct Consent {
    TestGame game{{.settings = {"host.replies=ask", "links.privacy=https://pages.example",
                                "device.language=ChineseSimplified"}}};
    // Returns only once the dialog is on screen, so a test can tap its buttons straight away.
    Consent() {
        game.expectProblem("host.login");
        game.waitUntil([this] { return game.shows("Privacy"); });
    }
    void tap(const std::string& button) { game.tapAndWait("Privacy/frame/" + button, 0.2); }
};

TEST(Consent, IsStoredOnlyWhenTickedAndAccepted) {
    Consent consent;
    // No tick leaves the box as it starts and two ticks set and clear it. Both rounds must end
    // unticked, so accepting brings the reminder and stores nothing.
    for (const int ticks : {0, 2}) {
        for (int i = 0; i < ticks; ++i)
            consent.tap("btn_agree");
        EXPECT_FALSE(consent.game.shows("spr_agree"));
        consent.tap("buttons/btn_sure");
        EXPECT_EQ(awaitPrompt(consent.game).text, "请阅读并勾选同意后再点击接受按钮");
        // An open prompt would make the next awaitPrompt() return at once with the old text.
        closePrompt(consent.game);
        EXPECT_FALSE(core::privacyAgreed);
    }
    consent.tap("links/btn_service");
    consent.tap("links/btn_privacy");
    // Each page is the base address from links.privacy plus its own path, and the list keeps the
    // order of the taps.
    EXPECT_EQ(consent.game.device().openedUrls,
              (std::vector<std::string>{"https://pages.example/mivo/services.html",
                                        "https://pages.example/mivo/privacy.html"}));
    consent.tap("btn_agree");
    EXPECT_TRUE(consent.game.shows("spr_agree"));
    consent.tap("buttons/btn_sure");
    EXPECT_TRUE(core::privacyAgreed);
    EXPECT_FALSE(consent.game.shows("Privacy"));
    EXPECT_TRUE(consent.game.shows("Login/sheet")) << "the login goes on";
}

TEST(Consent, RefusingLeavesTheGame) {
    Consent consent;
    consent.tap("buttons/btn_cancle");
    EXPECT_TRUE(consent.game.engine().quitting());
    EXPECT_FALSE(core::privacyAgreed);
}

// This game sets no links.privacy, so the tap must bring a toast and open nothing.
TEST(Consent, ALinkWithNoAddressSaysSo) {
    TestGame game;
    game.run("open UI/DialogPrivace");
    game.tapAndWait("DialogPrivace/frame/links/btn_privacy", 0.2);
    EXPECT_TRUE(game.device().openedUrls.empty());
    EXPECT_EQ(game.text("TipLifeprefab/obj/text_toast"), core::tr("link.unset"));
}

TEST(LogOff, EitherButtonOnlyCloses) {
    TestGame game;
    game.reachLobby();
    for (const char* button : {"btn_close", "btn_sure"}) {
        game.run("open UI/DialogLogOff");
        // Read anew for each button, so a change is pinned to the button that made it.
        const auto before = prefs().getInt("qv_fesko_diamond");
        game.tapAndWait(std::string("DialogLogOff/frame/") + button, 0.2);
        EXPECT_FALSE(game.shows("DialogLogOff"));
        EXPECT_EQ(prefs().getInt("qv_fesko_diamond"), before);
    }
}

// The table's screen stands for the table here: the prompt needs only a screen to open over.
struct Rating {
    TestGame game;
    Rating() { game.reachLobby(); }
    Node& screen() { return *scene().roots().back(); }
    // Asks for the prompt once and tells whether it came. An open panel is destroyed and given
    // time to go, so the next offer can't mistake it for a new one.
    bool offer() {
        DefineData::ShowComment(screen());
        game.wait(0.2);
        const bool shown = game.shows("panel_Comment");
        if (Node* panel = game.find("panel_Comment"))
            panel->destroy();
        game.wait(0.1);
        return shown;
    }
    // Moving the clock is not enough for these tests: the day's count is reset by an explicit call
    // after it.
    void nextDay() {
        game.moveClock(24 * 3600);
        DefineData::ResetIsTodayCommentIfNeeded();
    }
};

// The fifth day's first showing is the last.
TEST(RatingPrompt, ComesThreeTimesADayOnFiveDays) {
    Rating rating;
    std::vector<int> shownPerDay;
    // Four offers a day go one past the daily limit of three, and seven days go past the fifth.
    // The total is 3+3+3+3+1 = 13 showings.
    for (int day = 0; day < 7; ++day) {
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            shown += rating.offer();
        shownPerDay.push_back(shown);
        rating.nextDay();
    }
    EXPECT_EQ(shownPerDay, (std::vector{3, 3, 3, 3, 1, 0, 0}));
}

TEST(RatingPrompt, LowStarsThankAndEndTheDay) {
    Rating rating;
    DefineData::ShowComment(rating.screen());
    rating.game.wait(0.2);
    EXPECT_FALSE(rating.game.shows("closebtn")) << "the close button waits";
    // The button is absent after 0.2 seconds and present after 1.7.
    rating.game.wait(1.5);
    EXPECT_TRUE(rating.game.shows("closebtn"));
    rating.game.tapAndWait("BtnStarObj/star2", 0.2);
    EXPECT_FALSE(rating.game.shows("panel_Comment"));
    EXPECT_EQ(rating.game.text("TipLifeprefab/obj/text_toast"), core::tr("100385"));
    // Only one of the day's three showings is used, so it is the low rating that stops this offer.
    // The next day's offer comes again.
    EXPECT_FALSE(rating.offer());
    EXPECT_EQ(DefineData::isCommentSuccess, 0);
    rating.nextDay();
    EXPECT_TRUE(rating.offer());
}

TEST(RatingPrompt, AVisitToTheStoreOfMoreThanFiveSecondsIsAReview) {
    for (const auto& [away, reviewed] : std::vector<std::pair<int, bool>>{{4, false}, {6, true}}) {
        Rating rating;
        std::vector<std::string> calls;
        rating.game.host().called.connect([&](const std::string& method, const auto&) { calls.push_back(method); });
        DefineData::ShowComment(rating.screen());
        rating.game.wait(0.2);
        rating.game.tapAndWait("BtnStarObj/star5", 0.2);
        EXPECT_EQ(calls, std::vector<std::string>{"showcomment"});
        rating.game.run("pause");
        // The clock moves between pause and resume, so the game sees an absence of 4 seconds,
        // which doesn't count, or 6, which does.
        rating.game.moveClock(away);
        rating.game.run("resume");
        rating.game.wait(0.2);
        EXPECT_FALSE(rating.game.shows("panel_Comment"));
        EXPECT_EQ(DefineData::isCommentSuccess == 1, reviewed) << away;
        EXPECT_FALSE(rating.offer());
        rating.nextDay();
        EXPECT_EQ(rating.offer(), !reviewed) << "a review ends the prompt for good";
        // A static flag outlives this round's game, so it is put back by hand before the next
        // round.
        DefineData::isGoToGoogleComment = false;
    }
}

} // namespace
