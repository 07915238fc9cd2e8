/*
 * Drives the ways from the lobby into a game by tapping the real buttons, then checks the scene,
 * the player's gold or energy and the game mode. A test opens its lobby through the fixture, sets
 * the balance it needs and waits between taps for the interface to follow. Prices are taken at
 * different moments: an AI room charges on entry, while a match charges when the rival appears.
 * The state read through game() belongs to the running lobby, so tests that loop over cases end
 * each lobby before opening the next.
 */
#include "core/events.h"
#include "core/game_manager.h"
#include "core/stored.h"
#include "lobby/hall_ui_manager.h"
#include "support/lobby_fixture.h"

namespace {

using namespace lobby_test;
using core::game;
using core::GameMode;
using support::TestGame;

class Entry : public LobbyTest {
protected:
    // A lobby with the sign-in already closed; videos as the host offers them.
    TestGame& open(bool videos = true) { return openLobby({videos ? "host.videos=true" : "host.videos=false"}); }
    bool atTable() { return engine::scene().name() == core::kTableScene; }
};

TEST_F(Entry, AnAiRoomTakesItsCostOnceAndStartsTheTable) {
    TestGame& g = open();
    const int before = gold(g);
    g.tap("btnVsAI");
    g.wait(0.5);
    doubleTap(g, "btnLevel1");
    g.wait(0.5);
    EXPECT_TRUE(atTable());
    EXPECT_EQ(gold(g), before - 10000);
    EXPECT_EQ(game().nGameMode, GameMode::AiRoom);
    EXPECT_EQ(game().g_nAILevel, 1);
    EXPECT_EQ(game().m_nEnterCostGold, 10000);
    EXPECT_TRUE(game().localPlayMode && game().g_bIsInRoom);
}

// Level 0 costs 2000 and level 1 costs 10000, so 1999 and 9999 are each one coin short. The last
// case uses a room that could offer a video, to show that the host's setting alone withdraws the
// offer.
TEST_F(Entry, TooLittleGoldTakesNothing) {
    struct Case {
        bool videos;
        int level, gold;
        bool offer;
    };
    // The two cheapest rooms offer a video while videos are on; the others only say so.
    for (const Case& each : {Case{true, 0, 1999, true}, Case{true, 2, 49999, false}, Case{false, 1, 9999, false}}) {
        SCOPED_TRACE(each.level);
        TestGame& g = open(each.videos);
        g.setGold(each.gold);
        g.tap("btnVsAI");
        g.wait(0.3);
        g.tap(fmt::format("btnLevel{}", each.level));
        g.wait(0.3);
        EXPECT_FALSE(atTable());
        EXPECT_EQ(gold(g), each.gold);
        EXPECT_EQ(game().m_nEnterCostGold, 0);
        EXPECT_EQ(g.shows("DialogVideoPlay"), each.offer);
        if (each.offer) {
            g.tap("btn_cancle");
            g.wait(0.3);
            EXPECT_EQ(gold(g), each.gold);
        }
        lobby.reset();
    }
}

TEST_F(Entry, GoldExactlyTheCostIsEnough) {
    TestGame& g = open();
    g.setGold(2000);
    g.tap("btnVsAI");
    g.wait(0.3);
    g.tap("btnLevel0");
    g.wait(0.3);
    EXPECT_TRUE(atTable());
    EXPECT_EQ(gold(g), 0);
}

// The amounts run 500 + 10000 = 10500 after the video and back to 500 once the rival has shown, so
// the video covers exactly the price.
TEST_F(Entry, AWatchedVideoPaysTheEntryWhichIsThenTaken) {
    TestGame& g = open();
    g.setGold(500);
    g.tap("btnVsPlayer");
    g.wait(0.3);
    g.tap("btnMatchLevel1");
    g.wait(0.3);
    g.tap("btn_videoStart");
    g.waitUntil([&] { return !g.shows("DialogVideoPlay"); }, 3); // the host plays it to the end
    EXPECT_EQ(gold(g), 10500);
    ASSERT_TRUE(g.shows("GameAnimations/daochu/newMatch"));
    EXPECT_EQ(game().g_nAILevel, 1);
    g.waitUntil([&] { return atTable(); }, 12);
    EXPECT_EQ(gold(g), 500);
}

TEST_F(Entry, AMatchPaysWhenTheRivalShowsAndACancelledOnePaysNothing) {
    TestGame& g = open();
    const int before = gold(g);
    g.tap("btnVsPlayer");
    g.wait(0.3);
    doubleTap(g, "btnMatchLevel0");
    g.wait(0.5);
    EXPECT_EQ(gold(g), before);
    g.tap("GameAnimations/daochu/newMatch/btn_close");
    // Waits as long as the later search may take, so a cancelled search that went on running would
    // have charged or opened the table by now.
    g.wait(8);
    EXPECT_FALSE(g.shows("GameAnimations/daochu/newMatch"));
    EXPECT_EQ(gold(g), before);
    EXPECT_FALSE(atTable());

    g.tap("btnMatchLevel0");
    const double waited = g.waitUntil([&] { return g.shows("text_rivalNick"); }, 8);
    EXPECT_GE(waited, 1.4);
    EXPECT_EQ(gold(g), before - 2000);
    // Once the entry is paid there is no way to cancel, hence no close button. Reaching the table
    // afterwards must not charge a second time.
    EXPECT_FALSE(g.shows("newMatch/btn_close"));
    EXPECT_EQ(game().strRivalNick.size(), 4u);
    EXPECT_NE(game().strRivalNick, game().myNickName.get());
    g.waitUntil([&] { return atTable(); }, 4);
    EXPECT_EQ(gold(g), before - 2000);
    EXPECT_EQ(game().nGameMode, GameMode::MatchRoom);
}

TEST_F(Entry, GoldGoneByTheTimeTheRivalShowsMeansNoGame) {
    TestGame& g = open();
    g.tap("btnVsPlayer");
    g.wait(0.3);
    g.tap("btnMatchLevel1");
    // Set after the tap, so the room was chosen with the starting gold. 9000 is below the 10000
    // this room costs, and the balance has to be checked again at the moment of payment.
    g.setGold(9000); // as if spent while the matching ran
    g.wait(8);
    EXPECT_FALSE(g.shows("GameAnimations/daochu/newMatch"));
    EXPECT_NE(engine::scene().name(), core::kTableScene);
    EXPECT_EQ(gold(g), 9000);
}

TEST_F(Entry, ARankedGameFindsARivalNearThePlayersRank) {
    TestGame& g = open();
    game().m_nMyRankLevel = 12;
    const int before = gold(g);
    g.tap("btnRank");
    g.wait(0.5);
    doubleTap(g, "btn_matchPlayer");
    g.waitUntil([&] { return atTable(); }, 12);
    EXPECT_EQ(gold(g), before - 5000);
    EXPECT_EQ(game().nGameMode, GameMode::Ranked);
    EXPECT_GE(game().m_nRivalRankLevel, 8);
    // The rival may stand up to four ranks from 12, thus 8 to 16. The AI level follows by whole
    // division: rank 8 gives 8 / 5 + 1 = 2, and rank 16 gives 4.
    EXPECT_LE(game().m_nRivalRankLevel, 16);
    EXPECT_EQ(game().g_nAILevel, game().m_nRivalRankLevel / 5 + 1);
}

TEST_F(Entry, AChallengeTakesOneEnergyAndNoneLeftOffersToBuy) {
    TestGame& g = open();
    game().myEnergy = 1;
    core::storeTime(core::kEnergyRestoreTimeKey, engine::now()); // regenerating, not yet a point further
    doubleTap(g, "btnChallenge");
    g.wait(0.3);
    EXPECT_TRUE(atTable());
    EXPECT_EQ(game().myEnergy, 0);
    EXPECT_EQ(game().nGameMode, GameMode::Challenge);
    game().leaveTable();
    g.reachLobby();
    dismissPopups(g);
    g.tap("btnChallenge");
    g.wait(0.3);
    EXPECT_FALSE(atTable());
    EXPECT_TRUE(g.shows("DialogBuyEnergy"));
}

TEST_F(Entry, ARematchReopensTheListOfTheModeLeft) {
    struct Case {
        GameMode mode;
        const char* opened;
    };
    for (const Case& each : {Case{GameMode::AiRoom, "panel_level"}, Case{GameMode::MatchRoom, "panel_match"},
                             Case{GameMode::Ranked, "panel_rankWait"}, Case{GameMode::Practice, nullptr}}) {
        TestGame& g = open();
        game().nGameMode = each.mode;
        game().m_bNeedRematch = true;
        g.engine().loadScene(core::kHallScene);
        g.reachLobby();
        dismissPopups(g);
        // Looks at each of the three panels in every case, so an extra one fails as well. Practice
        // expects none: its null pointer is tested first because a string_view can't be made from
        // it.
        for (const char* panel : {"panel_level", "panel_match", "panel_rankWait"})
            EXPECT_EQ(g.shows(panel), each.opened && std::string_view(each.opened) == panel) << panel;
        EXPECT_FALSE(game().m_bNeedRematch);
        lobby.reset();
    }
}

TEST_F(Entry, AfterAnAccountSwitchTheStartButtonLetsThePlayerIn) {
    TestGame& g = open();
    core::events().accountChanged.emit();
    g.wait(0.2);
    ASSERT_TRUE(g.shows("btn_gameStart"));
    g.tap("btn_gameStart");
    g.wait(0.5);
    // The real-name dialog may come up instead of the sign-in; the two checks apply when it
    // doesn't.
    if (!g.shows("DialogRealName")) {
        EXPECT_FALSE(g.shows("btn_gameStart"));
        EXPECT_TRUE(g.shows("panel_dailySign"));
    }
}

TEST_F(Entry, TwoPlayersGetDifferentAvatars) {
    TestGame& g = open();
    std::set<int> drawn;
    // If the nine other avatars are equally likely, 200 draws miss one of them in fewer than one
    // run in a billion.
    for (int i = 0; i < 200; ++i)
        drawn.insert(core::drawOtherHead(3));
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 4, 5, 6, 7, 8, 9}));
    g.tap("btnVsFriend");
    EXPECT_EQ(game().nGameMode, GameMode::TwoPlayers);
    EXPECT_NE(game().rivalHeadIndex, game().myHeadIndex);
}

} // namespace
