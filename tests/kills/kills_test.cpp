// A purchase or reward that was finished before a kill is kept, once: what was paid for is owned and what was
// paid is exactly the price. The game is killed at random moments while it buys, and started again on the
// same data folder.
#include "core/game_manager.h"
#include "core/json_manager.h"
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
    std::function<void(const Balances& before, const Balances& after)> check;
};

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
        [](const Balances& before, const Balances& after) {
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
        [](const Balances& before, const Balances& after) {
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
        [](const Balances& before, const Balances& after) {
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
    return all;
}

void PrintTo(const Purchase& purchase, std::ostream* out) {
    *out << purchase.name;
}

struct Kills : testing::TestWithParam<Purchase> {};

// The child plays the purchase over and over; once it has begun, it is killed after a random while.
bool killWhileBuying(const fs::path& data, const Purchase& purchase, std::uint64_t seed, int micros) {
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        try {
            TestGame g({.settings = {"host.videos=true"}, .seed = seed, .dataFolder = data});
            g.reachLobby();
            closePopups(g);
            if (write(ready[1], "!", 1) != 1)
                _exit(3);
            for (;;) {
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
    close(ready[1]);
    char byte = 0;
    const bool began = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (began)
        usleep(useconds_t(micros));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return began && WIFSIGNALED(status);
}

TEST_P(Kills, AFinishedPurchaseIsKeptOnceAndPaidAtItsPrice) {
    const Purchase& purchase = GetParam();
    drive::TemporaryFolder data;
    std::mt19937 random(11);
    Balances before, first;
    {
        TestGame g({.settings = {"host.videos=true"}, .dataFolder = data.path()});
        g.reachLobby();
        closePopups(g);
        purchase.prepare(g);
        g.wait(0.1);
        first = before = balancesOf(g);
    }
    for (int round = 0; round < killsPerKind(); ++round) {
        SCOPED_TRACE(fmt::format("{} kill {}", purchase.name, round));
        ASSERT_TRUE(killWhileBuying(data.path(), purchase, random(), int(random() % 400000)))
            << "the game ended before its kill";
        TestGame g({.settings = {"host.videos=true"}, .seed = random(), .dataFolder = data.path()});
        g.expectProblem("");
        g.reachLobby();
        closePopups(g);
        purchase.settle(g);
        const Balances after = balancesOf(g);
        purchase.check(before, after);
        if (HasFailure())
            return;
        if (round == killsPerKind() - 1) { // something was bought on the way
            EXPECT_TRUE(after.owned != first.owned || after.gold != first.gold || after.bills != first.bills);
        }
        purchase.prepare(g);
        g.wait(0.1);
        before = balancesOf(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Purchases, Kills, testing::ValuesIn(purchases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
