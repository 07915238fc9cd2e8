/*
 * Follows the start from the loading scene to the lobby: the screen's shape, the first save, the
 * age notice, the login and the age check. The tests tap the buttons as a player would and answer
 * for the host themselves through sendFromHost, while SilentHost keeps the built-in replies off
 * and counts the login requests. The order matters throughout: the room files come before the
 * first-run marker, the age notice is closed before the login, and the account comes before the
 * age.
 */
#include "core/age_gate.h"
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "engine/base/strings.h"
#include "support/test_game.h"

namespace {

using engine::prefs;
using engine::scene;
using support::TestGame;

constexpr const char* kMarker = "FirstInstallationQVBiliardGame";

// Counts the host's login requests; nothing answers them.
struct SilentHost {
    TestGame game{{.settings = {"host.replies=none"}}};
    int logins = 0;
    SilentHost() {
        // The handler keeps a pointer to this object, so a SilentHost must not be moved. It is
        // connected once the game is built, and requests made before that would not be counted.
        game.host().called.connect(
            [this](const std::string& method, const auto&) { logins += method == "showPrivicePrompt"; });
    }
};

TEST(StartUp, ClassifiesTheScreenAndDrawsAnAccountId) {
    struct Case {
        glm::ivec2 size;
        bool pad, longScreen;
    };
    // The width to height ratios are about 1.33, 2.17 and 1.78; the middle one is neither a pad
    // nor a long screen.
    for (const Case& each :
         {Case{{1024, 768}, true, false}, Case{{2340, 1080}, false, true}, Case{{1920, 1080}, false, false}}) {
        TestGame game({.size = each.size});
        EXPECT_EQ(core::game().g_bIsPad, each.pad) << each.size.x;
        EXPECT_EQ(core::game().g_bIsLongScreen, each.longScreen) << each.size.x;
        EXPECT_EQ(core::game().m_strRandAccountID.size(), 8u);
        EXPECT_TRUE(engine::isDigits(core::game().m_strRandAccountID));
    }
}

TEST(StartUp, TheFirstRunWritesTheRoomBeforeItsMarker) {
    TestGame game;
    game.reachLobby();
    EXPECT_TRUE(prefs().has(kMarker));
    for (const char* file : {"BallRoom.json", "HallFile.json"})
        EXPECT_TRUE(std::filesystem::exists(game.dataFolder() / file)) << file;
}

TEST(StartUp, AFailedFirstSaveIsShownAndTriedAgain) {
    // Declared before the game, so the folder outlives it.
    drive::TemporaryFolder folder;
    // A folder in the file's place: the write fails.
    std::filesystem::create_directory(folder.path() / "BallRoom.json");
    TestGame game({.dataFolder = folder.path()});
    game.expectProblem("progress can't be saved");
    game.wait(3);
    EXPECT_EQ(game.text("text_info"), core::tr("save.failed"));
    // With the marker stored but no room saved, the next start would not count as the first and
    // the room would be missing.
    EXPECT_FALSE(prefs().has(kMarker)) << "no marker without a room";
    EXPECT_EQ(scene().name(), "myLoadingScene");

    game.tapAndWait("btn_sure", 2);
    EXPECT_TRUE(game.shows("text_info")) << "still failing, so it says so again";
    // Clears the way for the file, so the next tap on the same button succeeds without a restart.
    std::filesystem::remove(folder.path() / "BallRoom.json");
    game.tap("btn_sure");
    game.reachLobby();
    EXPECT_TRUE(prefs().has(kMarker));
}

TEST(StartUp, WaitsForTheAgeNoticeAndThenLogsIn) {
    SilentHost host;
    TestGame& game = host.game;
    game.tap("btn_forAgeNotice");
    game.wait(5);
    // Loading runs to its end behind the open notice; just the login waits.
    EXPECT_EQ(game.text("text_percent"), "100%");
    EXPECT_EQ(host.logins, 0);
    game.tap("btn_return");
    // Closing the notice lets the login go within a tenth of a second. The small extra absorbs the
    // rounding of added frame times.
    EXPECT_LE(game.waitUntil([&] { return host.logins == 1; }), 0.1 + 1e-6);
    game.sendFromHost("setMyAge", "18");
    game.frame();
    EXPECT_EQ(scene().name(), "myHall");
}

TEST(StartUp, TheLoginButtonWorksOncePerPermission) {
    SilentHost host;
    TestGame& game = host.game;
    game.wait(3);
    ASSERT_EQ(host.logins, 1);
    EXPECT_FALSE(game.shows("btn_forLogin"));
    // The first login went out by itself. This call permits one more by the button, which the tap
    // uses up, so the next tap finds nothing to press.
    core::myLoadingScene::instance->SetHuaweiCanTouchLogin();
    game.tapAndWait("btn_forLogin");
    EXPECT_EQ(host.logins, 2);
    EXPECT_THROW(game.tap("btn_forLogin"), drive::CommandError);
    EXPECT_EQ(host.logins, 2);
}

TEST(StartUp, AgeRule) {
    // A fixed day keeps the limits still: 18 years before it is 2008-12-18, so a player born that
    // day is an adult and one born a day later a minor. Years before 1906, days still to come and
    // texts that aren't eight digits give Unknown.
    const auto today = *engine::DateTime::parse("2026-12-18T12:00:00");
    struct Case {
        const char* birthday;
        core::Age age;
    };
    using enum core::Age;
    for (const Case& each :
         {Case{"20081218", Adult}, Case{"20081219", Minor}, Case{"20071231", Adult}, Case{"20090101", Minor},
          Case{"20080101", Adult}, Case{"20081231", Minor}, Case{"19051231", Unknown}, Case{"19060101", Adult},
          Case{"20300101", Unknown}, Case{"0", Unknown}, Case{"00000000", Unknown}, Case{"2008121", Unknown},
          Case{"2008-12-1", Unknown}, Case{"", Unknown}})
        EXPECT_EQ(core::GetIDIsAudlt(each.birthday, today), each.age) << each.birthday;
}

TEST(StartUp, AVerifiedAdultGoesStraightToTheLobby) {
    SilentHost host;
    host.game.wait(3);
    core::realNamePassed = true;
    core::verifiedAge = core::kVerifiedAdult;
    // The age rule could make nothing of this, so reaching the lobby shows that the stored
    // verification decides.
    core::playerBirthday = "not a date";
    host.game.sendFromHost("getPlatformID", "7");
    host.game.sendFromHost("setMyAge", "30");
    host.game.frame();
    EXPECT_EQ(scene().name(), "myHall");
    EXPECT_TRUE(core::realNamePassed);
}

TEST(StartUp, AMinorMaySwitchAccountAndStartsAfresh) {
    SilentHost host;
    TestGame& game = host.game;
    game.wait(3);
    prefs().setText("qv_fesko_gold_str", "123");
    core::realNamePassed = true;
    core::verifiedAge = core::kVerifiedMinor;
    core::playerBirthday = "20200101";
    game.sendFromHost("getPlatformID", "8");
    game.sendFromHost("setMyAge", "6");
    game.frame();
    EXPECT_EQ(game.text("text_info"), "Players under 18 may not play this game.");
    EXPECT_FALSE(game.shows("btn_close"));
    EXPECT_EQ(game.text("text_returnGame"), "Switch Account");

    game.tap("btn_returnGame");
    game.wait(3);
    EXPECT_EQ(scene().name(), "myLoadingScene");
    // The 123 belonged to the old account; the new one reads the starting amount.
    EXPECT_EQ(game.gold(), "50000");
    EXPECT_FALSE(core::realNamePassed);
    EXPECT_TRUE(core::privacyAgreed) << "the terms were accepted on this device";
    EXPECT_TRUE(prefs().has(kMarker)) << "the new profile has its own room";
    // One login for the first start and one for the start after the switch.
    EXPECT_EQ(host.logins, 2);
}

} // namespace
