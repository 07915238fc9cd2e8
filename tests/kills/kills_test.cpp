// A purchase or reward that was finished before a kill is kept, once: what was paid for is owned and what was
// paid is exactly the price. The game is killed at random moments while it buys, and started again on the
// same data folder.
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "engine/ui/button.h"
#include "lobby/daily.h"
#include "lobby/level_reward.h"
#include "lobby/lucky_turn.h"
#include "room/room_rules.h"
#include "shop/cards.h"
#include "shop/my_shop.h"
#include "shop_fixture.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace shop_test;
using core::DefineData;
using core::game;
namespace fs = std::filesystem;

// Kills per kind of purchase; a long soak sets EIGHTBALL_KILLS.
int killsPerKind() {
    const char* set = std::getenv("EIGHTBALL_KILLS");
    return set ? std::max(1, std::atoi(set)) : 3;
}

struct Balances {
    std::int64_t gold = 0, diamonds = 0, tickets = 0, bills = 0;
    std::set<std::pair<int, int>> owned; // kind, index
    int signDay = 0, signCue = 0, dailyPackage = 0;
    std::set<int> levelPackages; // claimed
    DefineData::BallRoomStu room{};
};

Balances balancesOf(TestGame& g) {
    Balances held;
    held.gold = std::stoll(g.gold());
    held.diamonds = game().myDiamond;
    held.tickets = game().myTicket;
    held.bills = std::stoll(DefineData::GetSuperMoney.get().get_str());
    for (const core::ItemKind kind : core::kItemKinds)
        for (Item item{kind, 0}; item.index < Item::count(kind); ++item.index)
            if (item.state() != core::Ownership::None)
                held.owned.emplace(int(kind), item.index);
    held.signDay = prefs().getInt(lobby::kSignDayKey, 0);
    held.signCue = prefs().getInt(lobby::kSignCueKey, 0);
    held.dailyPackage = prefs().getInt(lobby::kDailyPackageKey, 0);
    for (int level = 1; level <= core::kTopAccountLevel; ++level)
        if (prefs().getInt("qv_fesko_get_level_package_" + std::to_string(level), 0) == 1)
            held.levelPackages.insert(level);
    held.room = room::currentRoom();
    return held;
}

// One kind of purchase: what the player has before a round, what the killed game does over and over, and
// how much the round may have moved each balance by for what is now owned.
struct Purchase {
    std::string name;
    std::function<void(TestGame&)> prepare; // before the round, on the data folder
    std::function<void(TestGame&)> buy;     // one purchase, repeated until the kill
    std::function<void(TestGame&)> settle;  // after the restart: lets owed rewards be paid
    // `events`: what the killed game told as it went, a letter each (see tell()).
    std::function<void(const Balances& before, const Balances& after, const std::string& events)> check;
};

// Where the killed game tells its parent what it did.
int tellings = -1;
void tell(char letter) {
    if (tellings >= 0 && write(tellings, &letter, 1) != 1)
        _exit(4);
}

// From now on the next tap on any button on the screen ends the game right after it is handled, in the
// middle of its frame.
void killAtTheNextTap(TestGame& g) {
    for (Node* node : g.activeNodes())
        if (auto* button = node->get<engine::Button>())
            button->clicked.connect([] { kill(getpid(), SIGKILL); });
}

void closePopups(TestGame& g) {
    lobby_test::dismissPopups(g);
    if (g.find("RoomReward/CloseBtn") && g.tapPoint(g.node("RoomReward/CloseBtn")))
        g.tapAndWait("RoomReward/CloseBtn", 0.3);
}

void openRoom(TestGame& g) {
    closePopups(g);
    g.tapAndWait("btnBilliardRoom", 1.5);
}

// Bills spent on a facility up to (level, paid steps) of the room, all rooms before it included.
std::int64_t spentOn(int roomNumber, int level, int steps) {
    std::int64_t spent = 0;
    for (int number = 1; number <= roomNumber; ++number)
        for (int at = 1; at <= core::kFacilityLevels; ++at) {
            const auto* row = core::JsonManager::GetFacilityData(number, at);
            if (number == roomNumber && at == level) {
                spent += std::int64_t(steps) * row->increaseCostPerTime;
                return spent;
            }
            spent += std::int64_t(row->progressIncreaseTimes) * row->increaseCostPerTime + row->upgradeCost;
        }
    return spent;
}

// Gold and tickets of the level rewards a facility has had up to its level in the room: each level-up pays
// the reward of the level it reaches, and the rooms before were completed whole.
std::pair<std::int64_t, std::int64_t> rewardedFor(int roomNumber, int level) {
    std::pair<std::int64_t, std::int64_t> paid;
    for (int number = 1; number <= roomNumber; ++number)
        for (int at = 2; at <= (number < roomNumber ? core::kFacilityLevels : std::min(level, 3)); ++at) {
            paid.first += core::JsonManager::GetFacilityData(number, at)->gold;
            paid.second += core::JsonManager::GetFacilityData(number, at)->Ticket;
        }
    return paid;
}

std::array<std::array<int, 3>, 4> progressOf(const DefineData::BallRoomStu& room) {
    return {{{room.Level, room.AimLevel, room.Aimnumerator},
             {room.Level, room.RotateLevel, room.Rotatenumerator},
             {room.Level, room.PowerLevel, room.Powernumerator},
             {room.Level, room.TimeLevel, room.Timenumerator}}};
}

std::vector<Purchase> purchases() {
    std::vector<Purchase> all;
    all.push_back({
        "ShopItems",
        [](TestGame& g) {
            for (const int type : {core::PriceInGold, core::PriceInDiamonds, core::PriceInBills})
                setBalance(g, type, 2000000000);
        },
        [](TestGame& g) {
            const std::vector<Item> items = itemsOnSale();
            if (items.empty())
                return g.wait(0.5);
            const Item item = items[std::size_t(rng().range(0, int(items.size()) - 1))];
            showPageOf(g, item);
            g.tap(shop::cardName(item) + "/btn_buy");
            lobby_test::dismissPopups(g);
        },
        [](TestGame&) {},
        [](const Balances& before, const Balances& after, const std::string&) {
            std::int64_t paid[3] = {};
            for (const auto& [kind, index] : after.owned)
                if (!before.owned.contains({kind, index})) {
                    const Item item{core::ItemKind(kind), index};
                    paid[item.priceType()] += std::stoll(item.priceText());
                }
            for (const auto& owned : before.owned)
                EXPECT_TRUE(after.owned.contains(owned)) << "item " << owned.first << "/" << owned.second;
            EXPECT_EQ(before.gold - after.gold, paid[core::PriceInGold]) << "gold";
            EXPECT_EQ(before.diamonds - after.diamonds, paid[core::PriceInDiamonds]) << "diamonds";
            EXPECT_EQ(before.bills - after.bills, paid[core::PriceInBills]) << "bills";
        },
    });
    // The first gold pack (a diamond for 1000 gold) and the first exchange (100000 bills for 10000 gold).
    all.push_back({
        "GoldPacksAndExchanges",
        [](TestGame& g) {
            game().myDiamond = 1000000;
            DefineData::GetSuperMoney = core::BigInt("100000000000");
            g.setGold(0);
        },
        [](TestGame& g) {
            if (!g.shows("panel_shop")) {
                g.tapAndWait("btnShop", 0.2);
            }
            const bool pack = rng().range(0, 1) == 0;
            choose(g, "list_btnShopMode" + std::to_string(pack ? shop::TabGold : shop::TabExchange));
            if (!pack && game().myCanExchangeCount == 0) {
                g.moveClock(86400);
                g.tapAndWait("panel_shop/bar/btnGoHome", 0.3);
                return;
            }
            g.tap(pack ? "btn_gold_0" : "list_btnExchange0");
            lobby_test::dismissPopups(g);
        },
        [](TestGame&) {},
        [](const Balances& before, const Balances& after, const std::string&) {
            const std::int64_t diamonds = before.diamonds - after.diamonds, bills = before.bills - after.bills;
            EXPECT_GE(diamonds, 0);
            EXPECT_EQ(bills % 100000, 0);
            EXPECT_EQ(after.gold - before.gold, diamonds * 1000 + bills / 10);
        },
    });
    // Steps and level-ups of the room's four facilities, and the level rewards that follow them.
    all.push_back({
        "RoomFacilities",
        [](TestGame& g) {
            DefineData::GetSuperMoney = core::BigInt("100000000000");
            g.setGold(0);
        },
        [](TestGame& g) {
            if (!g.shows("UpLevelBtn")) {
                closePopups(g);
                if (!g.shows("LevelBtn"))
                    return openRoom(g);
                g.tapAndWait("LevelBtn", 0.3);
            }
            g.tapAndWait("Toggle" + std::to_string(rng().range(2, 5)), 0.1);
            g.tapAndWait("UpLevelBtn", 0.1);
            g.wait(rng().range(0, 30) / 10.0);
            closePopups(g);
        },
        [](TestGame& g) {
            openRoom(g);
            g.wait(3);
            closePopups(g);
        },
        [](const Balances& before, const Balances& after, const std::string&) {
            std::int64_t spent = 0, gold = 0, tickets = 0;
            const auto earlier = progressOf(before.room), later = progressOf(after.room);
            for (std::size_t facility = 0; facility < 4; ++facility) {
                EXPECT_GE(later[facility], earlier[facility]) << "facility " << facility;
                const auto& [roomNow, levelNow, stepsNow] = later[facility];
                const auto& [roomThen, levelThen, stepsThen] = earlier[facility];
                spent += spentOn(roomNow, levelNow, stepsNow) - spentOn(roomThen, levelThen, stepsThen);
                gold += rewardedFor(roomNow, levelNow).first - rewardedFor(roomThen, levelThen).first;
                tickets += rewardedFor(roomNow, levelNow).second - rewardedFor(roomThen, levelThen).second;
            }
            for (int number = before.room.Level + 1; number <= after.room.Level; ++number) {
                gold += room::newRoomReward(number)->gold;
                tickets += room::newRoomReward(number)->tickets;
            }
            EXPECT_EQ(before.bills - after.bills, spent) << "bills";
            EXPECT_EQ(after.tickets - before.tickets, tickets) << "tickets";
            EXPECT_EQ(after.gold - before.gold, gold)
                << "gold of the level rewards, from " << testing::PrintToString(earlier) << " to "
                << testing::PrintToString(later);
            EXPECT_EQ(room::pendingReward().kind, room::PendingReward::None);
        },
    });
    // Diamond packs paid through the host: each payment the host reports is credited once.
    all.push_back({
        "DiamondPacks",
        [](TestGame&) {},
        [](TestGame& g) {
            if (!g.shows("panel_shop"))
                g.tapAndWait("btnShop", 0.2);
            choose(g, "list_btnShopMode" + std::to_string(shop::TabDiamonds));
            g.tap("btn_diamond_2");
            g.wait(rng().range(0, 20) / 10.0);
            lobby_test::dismissPopups(g);
        },
        [](TestGame&) {},
        [](const Balances& before, const Balances& after, const std::string& events) {
            const auto asked = std::int64_t(std::ranges::count(events, 'p'));
            const std::int64_t credited = after.diamonds - before.diamonds;
            EXPECT_EQ(credited % 300, 0) << credited;
            // A payment the host had not yet reported when the game was killed is the host's to report again.
            EXPECT_LE(credited / 300, asked);
            EXPECT_GE(credited / 300, asked - 1);
        },
    });
    // The seven-day sign-in, a day at a time: each claimed slot pays its reward once.
    all.push_back({
        "SignIn",
        [](TestGame&) {},
        [](TestGame& g) {
            if (!g.shows("panel_dailySign"))
                g.tapAndWait("btn_dailySign", 0.5);
            for (int slot = 0; slot < 7; ++slot)
                g.tap(fmt::format("slot{}/btn_slot", slot));
            g.wait(0.3);
            lobby_test::dismissPopups(g);
            g.moveClock(86400);
            g.restart();
            g.reachLobby();
        },
        [](TestGame&) {},
        [](const Balances& before, const Balances& after, const std::string&) {
            static constexpr int kGold[] = {10000, 0, 30000, 0, 50000, 0, 0}, kTickets[] = {0, 2, 0, 4, 0, 6, 0};
            std::int64_t gold = 0, tickets = 0, diamonds = 0;
            int cue = before.signCue;
            // Claimed slots, from the day before to the day after, over the end of a week.
            const int from = before.signDay % 7 == 0 && after.signDay < before.signDay ? 0 : before.signDay;
            for (int day = before.signDay == 7 && after.signDay < 7 ? 0 : from;
                 day != after.signDay + (after.signDay < from ? 7 : 0); ++day) {
                const int slot = day % 7;
                gold += kGold[slot];
                tickets += kTickets[slot];
                if (slot == 6 && cue)
                    diamonds += 30;
                cue = cue || slot == 6;
            }
            EXPECT_EQ(after.gold - before.gold, gold) << before.signDay << " to " << after.signDay;
            EXPECT_EQ(after.tickets - before.tickets, tickets);
            EXPECT_EQ(after.diamonds - before.diamonds, diamonds);
            EXPECT_EQ(after.signCue, cue);
        },
    });
    // The account level's packages, from the top level down, and its daily package.
    all.push_back({
        "LevelRewards",
        [](TestGame&) { game().m_nMyAccountLevel = core::kTopAccountLevel; },
        [](TestGame& g) {
            if (!g.shows("panel_levelReward"))
                g.tapAndWait("btn_showLevelReward", 0.5);
            g.tap("btn_getLevelReward");
            g.tap("btn_getDailyReward");
            g.wait(0.3);
            lobby_test::dismissPopups(g);
            g.tapAndWait("btn_previousLevel", 0.2);
        },
        [](TestGame&) {},
        [](const Balances& before, const Balances& after, const std::string&) {
            using lobby::LevelReward;
            std::int64_t gold = 0, diamonds = 0, tickets = 0;
            for (const int level : after.levelPackages)
                if (!before.levelPackages.contains(level)) {
                    gold += LevelReward::list_levelRewardGold[std::size_t(level)];
                    diamonds += LevelReward::list_levelRewardDiamond[std::size_t(level)];
                    tickets += LevelReward::list_levelRewardTicket[std::size_t(level)];
                }
            EXPECT_TRUE(std::ranges::includes(after.levelPackages, before.levelPackages));
            if (after.dailyPackage && !before.dailyPackage) {
                gold += LevelReward::list_dailyRewardGold[core::kTopAccountLevel];
                tickets += LevelReward::list_dailyRewardTicket[core::kTopAccountLevel];
            }
            EXPECT_EQ(after.gold - before.gold, gold) << "gold";
            EXPECT_EQ(after.diamonds - before.diamonds, diamonds) << "diamonds";
            EXPECT_EQ(after.tickets - before.tickets, tickets) << "tickets";
        },
    });
    return all;
}

void PrintTo(const Purchase& purchase, std::ostream* out) {
    *out << purchase.name;
}

struct Kills : testing::TestWithParam<Purchase> {};

// The child plays the purchase over and over; once it has begun, it is killed after a random while, or at
// the first tap after a random purchase. Gives what the child told, or nothing when it ended by itself.
std::optional<std::string> killWhileBuying(const fs::path& data, const Purchase& purchase, std::uint64_t seed,
                                           int micros) {
    int pipes[2];
    if (pipe(pipes) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        tellings = pipes[1];
        std::mt19937 chance{std::uint32_t(seed)};
        try {
            TestGame g({.settings = {"host.videos=true"}, .seed = seed, .dataFolder = data});
            g.host().called.connect(g.host(), [](const std::string& method, const auto&) {
                if (method == "googlepayCode" || method == "orderPayCode")
                    tell('p');
            });
            g.reachLobby();
            closePopups(g);
            tell('!');
            for (;;) {
                if (chance() % 4 == 0)
                    killAtTheNextTap(g);
                try {
                    purchase.buy(g);
                } catch (const drive::CommandError&) {
                    g.wait(0.2); // a button under an effect, say: it is there again later
                }
            }
        } catch (const std::exception& failure) {
            fmt::print(stderr, "the killed game failed: {}\n", failure.what());
        }
        _exit(2);
    }
    close(pipes[1]);
    std::string told;
    char letter = 0;
    const bool began = read(pipes[0], &letter, 1) == 1;
    if (began)
        usleep(useconds_t(micros));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(pipes[0], &letter, 1) == 1)
        told += letter;
    close(pipes[0]);
    if (!began || !WIFSIGNALED(status))
        return std::nullopt;
    return told;
}

TEST_P(Kills, AFinishedPurchaseIsKeptOnceAndPaidAtItsPrice) {
    const Purchase& purchase = GetParam();
    drive::TemporaryFolder data;
    std::mt19937 random(11);
    Balances before;
    bool moved = false;
    {
        TestGame g({.settings = {"host.videos=true"}, .dataFolder = data.path()});
        g.reachLobby();
        closePopups(g);
        purchase.prepare(g);
        g.wait(0.1);
        before = balancesOf(g);
    }
    for (int round = 0; round < killsPerKind(); ++round) {
        SCOPED_TRACE(fmt::format("{} kill {}", purchase.name, round));
        const auto told = killWhileBuying(data.path(), purchase, random(), int(random() % 400000));
        ASSERT_TRUE(told) << "the game ended before its kill";
        TestGame g({.settings = {"host.videos=true"}, .seed = random(), .dataFolder = data.path()});
        g.expectProblem("");
        g.reachLobby();
        closePopups(g);
        purchase.settle(g);
        const Balances after = balancesOf(g);
        purchase.check(before, after, *told);
        if (HasFailure())
            return;
        moved = moved || after.owned != before.owned || after.gold != before.gold || after.bills != before.bills ||
                after.diamonds != before.diamonds || after.signDay != before.signDay ||
                after.levelPackages != before.levelPackages;
        purchase.prepare(g);
        g.wait(0.1);
        before = balancesOf(g);
    }
    EXPECT_TRUE(moved) << "nothing was bought in any round";
}

INSTANTIATE_TEST_SUITE_P(Purchases, Kills, testing::ValuesIn(purchases()),
                         [](const auto& info) { return info.param.name; });

// Killed in the very frame of a claim, right after the tap was handled: the day is claimed with its reward,
// or not at all and still claimable.
TEST(Kills, ASignInKilledInTheFrameOfItsTapIsClaimedWithItsRewardOrNotAtAll) {
    drive::TemporaryFolder data;
    const pid_t child = fork();
    if (child == 0) {
        TestGame g({.dataFolder = data.path()});
        g.reachLobby();
        if (!g.shows("panel_dailySign"))
            _exit(2);
        g.node("slot0/btn_slot").need<engine::Button>().clicked.connect([] { kill(getpid(), SIGKILL); });
        g.tap("slot0/btn_slot");
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before its kill";
    TestGame g({.dataFolder = data.path()});
    g.reachLobby();
    const bool claimed = prefs().getInt(lobby::kSignDayKey, 0) == 1;
    EXPECT_EQ(g.gold(), claimed ? "60000" : "50000");
    if (!claimed) {
        g.tapAndWait("slot0/btn_slot");
        EXPECT_EQ(g.gold(), "60000");
    }
}

// Killed while the wheel turns: the spin that was paid for pays its prize, on the next start if not before.
TEST(Kills, AWheelKilledWhileItTurnsPaysThePrizeItWasPaidFor) {
    drive::TemporaryFolder data;
    {
        TestGame g({.settings = {"host.videos=false"}, .dataFolder = data.path()});
        g.reachLobby();
        game().myTicket = 1;
        g.wait(0.1);
    }
    const pid_t child = fork();
    if (child == 0) {
        TestGame g({.settings = {"host.videos=false"}, .dataFolder = data.path()});
        g.reachLobby();
        closePopups(g);
        g.tapAndWait("btn_luckyTurn");
        g.tapAndWait("btn_startTurn", 2);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before its kill";
    TestGame g({.settings = {"host.videos=false"}, .dataFolder = data.path()});
    g.expectProblem("");
    g.reachLobby();
    g.wait(1);
    EXPECT_EQ(prefs().getInt(lobby::kLuckyTurnCountKey, 0), lobby::kLuckyTurnsPerDay - 1);
    // What the spin brought, the ticket it cost given back: exactly one segment's prize.
    const std::array<std::int64_t, 4> got{std::stoll(g.gold()) - 50000, game().myDiamond - 10,
                                          game().myTicket.get(), game().myEnergy - 10};
    bool one = false;
    for (std::size_t i = 0; i < 8; ++i) {
        std::array<std::int64_t, 4> prize{};
        const int type = lobby::LuckyTurn::list_luckyTurnType[i];
        prize[std::size_t(type == 0   ? 0
                          : type == 1 ? 1
                          : type == 3 ? 2
                                      : 3)] = lobby::LuckyTurn::list_luckyTurnRewardCount[i];
        one = one || prize == got;
    }
    EXPECT_TRUE(one) << testing::PrintToString(got);
    // The lobby's counters show what the prize brought.
    EXPECT_EQ(g.text("textDiamond"), std::to_string(game().myDiamond.get()));
    EXPECT_EQ(g.text("textGold"), g.gold());
}

} // namespace
