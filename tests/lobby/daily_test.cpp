#include "core/game_manager.h"
#include "core/stored.h"
#include "lobby/daily.h"
#include "lobby/lucky_turn.h"
#include "support/lobby_fixture.h"

#include <cstdlib>
#include <ctime>

namespace {

using namespace lobby_test;
using core::game;
using support::TestGame;

// Runs with the process in a time zone that changes its clocks.
class InBerlin {
public:
    InBerlin() {
        if (const char* zone = std::getenv("TZ"))
            saved_ = zone;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    ~InBerlin() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// A day of March 2026, at some hour of it.
std::string day(int d) {
    return fmt::format("2026-03-{:02}T{:02}:30:00", d, 8 + d % 5);
}

TEST(SignIn, FifteenDaysWithRestartsAndAMissedDayPayEachSlotInOrder) {
    InBerlin zone;
    Package package;
    drive::TemporaryFolder data;
    struct Paid {
        int gold = 0, tickets = 0, diamonds = 0;
    };
    std::vector<Paid> paid;
    for (int d = 14; d <= 28; ++d) {
        if (d == 19)
            continue; // a day without playing
        SCOPED_TRACE(day(d));
        Lobby lobby(package, data.path(), day(d));
        TestGame& g = lobby.game;
        ASSERT_TRUE(g.shows("panel_dailySign"));
        const Paid before{gold(g), game().myTicket, game().myDiamond};
        const int slot = int(paid.size() % 7);
        doubleTap(g, fmt::format("slot{}/btn_slot", slot));
        paid.push_back(
            {gold(g) - before.gold, game().myTicket - before.tickets, game().myDiamond - before.diamonds});
        dismissPopups(g);
        // Reopened the same day, nothing more is claimable.
        g.tap("btn_dailySign");
        g.wait(0.5);
        g.tap(fmt::format("slot{}/btn_slot", slot));
        g.wait(0.5);
        EXPECT_FALSE(g.shows("GameAnimations/daochu/rewardCanVideo"));
        EXPECT_FALSE(g.shows("GameAnimations/daochu/gongxihuode"));
        EXPECT_EQ(g.text(fmt::format("slot{}/text_waitSign", slot)), "Claimed");
        if (paid.size() == 7) {
            EXPECT_EQ(game().m_bGetCueIndexHas(6, -1), 1);
        }
    }
    ASSERT_EQ(paid.size(), 14u);
    const std::array<Paid, 7> cycle{
        {{10000, 0, 0}, {0, 2, 0}, {30000, 0, 0}, {0, 4, 0}, {50000, 0, 0}, {0, 6, 0}, {0, 0, 0}}};
    for (std::size_t i = 0; i < paid.size(); ++i) {
        SCOPED_TRACE(i);
        Paid want = cycle[i % 7];
        if (i == 13)
            want.diamonds = 30; // the cue is given once; the next cycles give diamonds
        EXPECT_EQ(paid[i].gold, want.gold);
        EXPECT_EQ(paid[i].tickets, want.tickets);
        EXPECT_EQ(paid[i].diamonds, want.diamonds);
    }
}

TEST(SignIn, AClockSetBackClaimsNothingMore) {
    Package package;
    drive::TemporaryFolder data;
    {
        Lobby lobby(package, data.path(), "2026-03-10T12:00:00");
        lobby.game.tap("slot0/btn_slot");
        lobby.game.wait(0.5);
    }
    for (const char* back : {"2026-03-09T12:00:00", "2026-03-01T08:00:00"}) {
        SCOPED_TRACE(back);
        Lobby lobby(package, data.path(), back);
        EXPECT_FALSE(lobby.game.shows("panel_dailySign")); // it opens by itself only while a slot waits
        lobby.game.tap("btn_dailySign");
        lobby.game.wait(0.5);
        const int tickets = game().myTicket;
        lobby.game.tap("slot1/btn_slot");
        lobby.game.wait(0.5);
        EXPECT_EQ(game().myTicket, tickets);
        EXPECT_EQ(prefs().getInt(lobby::kSignDayKey, 0), 1);
    }
    Lobby lobby(package, data.path(), "2026-03-11T07:00:00");
    const int tickets = game().myTicket;
    lobby.game.tap("slot1/btn_slot");
    lobby.game.wait(0.5);
    EXPECT_EQ(game().myTicket, tickets + 2);
}

TEST(DailyAllowances, RenewOncePerCalendarDayAlsoOverTheClockChange) {
    InBerlin zone;
    Package package;
    drive::TemporaryFolder data;
    const auto spinsLeft = [] { return prefs().getInt(lobby::kLuckyTurnCountKey, -1); };
    {
        // The clocks go forward in the night to the 30th: that day begins 23 hours after this one.
        Lobby lobby(package, data.path(), "2026-03-29T23:10:00");
        EXPECT_EQ(spinsLeft(), 50);
        EXPECT_EQ(prefs().getInt(lobby::kFreeGoldCountKey, -1), 5);
        prefs().setInt(lobby::kLuckyTurnCountKey, 3);
        prefs().setInt(lobby::kFreeGoldCountKey, 0);
        game().myCanExchangeCount = 2;
        prefs().setInt(lobby::kDailyPackageKey, 1);
        // Within the same day, a new lobby renews nothing.
        lobby.game.moveClock(30 * 60);
        lobby.game.engine().loadScene(core::kHallScene);
        lobby.game.reachLobby();
        EXPECT_EQ(spinsLeft(), 3);
    }
    {
        Lobby lobby(package, data.path(), "2026-03-30T00:30:00");
        EXPECT_EQ(spinsLeft(), 50);
        EXPECT_EQ(prefs().getInt(lobby::kFreeGoldCountKey, -1), 5);
        EXPECT_EQ(game().myCanExchangeCount, 10);
        EXPECT_EQ(prefs().getInt(lobby::kDailyPackageKey, -1), 0);
        prefs().setInt(lobby::kLuckyTurnCountKey, 7);
        // The clock set back two days gives nothing more, then or on returning to the same day.
        lobby.game.moveClock(-2 * 86400);
        lobby.game.engine().loadScene(core::kHallScene);
        lobby.game.reachLobby();
        EXPECT_EQ(spinsLeft(), 7);
        lobby.game.moveClock(2 * 86400 + 3600);
        lobby.game.engine().loadScene(core::kHallScene);
        lobby.game.reachLobby();
        EXPECT_EQ(spinsLeft(), 7);
    }
}

// The level-reward dot of the lobby tells of a daily package that the day's first lobby has just renewed.
TEST(DailyAllowances, TheFirstLobbyOfADayShowsTheDailyPackageDot) {
    Package package;
    drive::TemporaryFolder data;
    const auto dot = [](TestGame& g) { return g.shows("btn_showLevelReward/spr_haveNew"); };
    {
        Lobby lobby(package, data.path(), "2026-03-10T20:00:00");
        game().m_nMyAccountLevel = 3;
        for (int n = 1; n <= 3; ++n)
            prefs().setInt("qv_fesko_get_level_package_" + std::to_string(n), 1);
        prefs().setInt(lobby::kDailyPackageKey, 1);
        lobby.game.engine().loadScene(core::kHallScene);
        lobby.game.reachLobby();
        EXPECT_FALSE(dot(lobby.game)) << "all claimed";
    }
    Lobby lobby(package, data.path(), "2026-03-11T08:00:00");
    EXPECT_EQ(prefs().getInt(lobby::kDailyPackageKey, -1), 0);
    EXPECT_TRUE(dot(lobby.game));
}

// The seconds that the energy counter shows until the next point.
int countdown(TestGame& g) {
    const std::string shown = g.text("text_restoreTtime");
    return std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3, 2));
}

TEST(Energy, RegainsAPointEveryTenMinutesAlsoWhileAwayAndSurvivesAClockSetBack) {
    Package package;
    drive::TemporaryFolder data;
    Lobby lobby(package, data.path(), "2026-03-02T10:00:00");
    TestGame& g = lobby.game;
    dismissPopups(g);
    g.tap("btnChallenge"); // from the full 10: the regeneration starts now
    g.wait(0.3);
    EXPECT_EQ(game().myEnergy, 9);
    game().myEnergy = 7;
    // 25 minutes away from the lobby.
    g.moveClock(25 * 60);
    g.engine().loadScene(core::kHallScene);
    g.reachLobby();
    dismissPopups(g);
    EXPECT_EQ(game().myEnergy, 9);
    // Two points for the 20 minutes, and the 5 minutes towards the next one carry over.
    EXPECT_NEAR(countdown(g), 300, 5);
    // A clock set back an hour: no point is given, and the countdown starts over rather than running past 10:00.
    g.moveClock(-3600);
    g.wait(1);
    EXPECT_EQ(game().myEnergy, 9);
    EXPECT_LE(countdown(g), 600);
    EXPECT_GE(countdown(g), 595);
    g.moveClock(10 * 60);
    g.wait(0.5);
    EXPECT_EQ(game().myEnergy, 10);
    EXPECT_FALSE(g.node("btnEnergy").need<Button>().interactable());
}

TEST(Energy, DiamondsBuyAPointAndTooFewBuyNothing) {
    Package package;
    drive::TemporaryFolder data;
    Lobby lobby(package, data.path(), "2026-03-02T10:00:00", {"host.videos=false"});
    TestGame& g = lobby.game;
    dismissPopups(g);
    game().myEnergy = 4;
    core::storeTime(core::kEnergyRestoreTimeKey, engine::now());
    game().myDiamond = 15;
    g.wait(0.2);
    g.tap("btnEnergy");
    g.wait(0.4);
    EXPECT_FALSE(g.shows("DialogBuyEnergy/frame/btn_video"));
    // A hasty second tap lands on the lobby once the dialog has gone, and starts no challenge there.
    doubleTap(g, "btn_buy");
    g.wait(0.4);
    EXPECT_EQ(game().myEnergy, 5);
    EXPECT_EQ(game().myDiamond, 5);
    EXPECT_EQ(engine::scene().name(), core::kHallScene);
    g.tap("btnEnergy");
    g.wait(0.4);
    g.tap("btn_buy");
    g.wait(0.4);
    EXPECT_EQ(game().myEnergy, 5);
    EXPECT_EQ(game().myDiamond, 5);
    EXPECT_TRUE(g.shows("DialogBuyEnergy"));
}

} // namespace
