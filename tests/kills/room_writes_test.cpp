// A billiard-room purchase writes the store and the room files. Killed before any one of those writes, or
// after the last, the game starts again with the purchase whole: its bills, its gains, its record and its
// reward, or none of them.
#include "core/game_manager.h"
#include "core/items.h"
#include "core/json_manager.h"
#include "faults/disk_faults.h"
#include "room/room_rules.h"
#include "support/lobby_fixture.h"

#include <csignal>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using core::DefineData;
using engine::prefs;
using faults::DiskFaults;
using support::TestGame;

void closePopups(TestGame& g) {
    lobby_test::dismissPopups(g);
    if (g.find("RoomReward/CloseBtn") && g.tapPoint(g.node("RoomReward/CloseBtn")))
        g.tapAndWait("RoomReward/CloseBtn", 0.3);
}

// The taps build on each other: the room has to be open for its level button, and the panel for
// its tabs.
void openPanel(TestGame& g, int tab) {
    closePopups(g);
    g.tapAndWait("btnBilliardRoom", 1.5);
    g.tapAndWait("LevelBtn", 0.3);
    g.tapAndWait("Toggle" + std::to_string(tab), 0.2);
}

// What the player has, all that a room purchase touches included.
std::string holdings() {
    // Outcomes are compared as whole strings, so equal holdings must give equal text: ordered_json
    // keeps the keys in the order they are set here, and the loops below run in a fixed order. The
    // values come from the running game's globals, so a TestGame must be alive.
    nlohmann::ordered_json held;
    held["gold"] = prefs().getText("qv_fesko_gold_str", "50000");
    held["diamonds"] = core::game().myDiamond.get();
    held["tickets"] = core::game().myTicket.get();
    held["account"] = {core::game().m_nMyAccountLevel.get(), core::game().m_nMyAccountExp.get()};
    held["bills"] = DefineData::GetSuperMoney.get().get_str();
    held["output"] = DefineData::OutSuperMoney.get();
    held["storage"] = DefineData::StorageMax.get().get_str();
    held["attributes"] = {DefineData::PlayerRoomAim.get(), DefineData::PlayerRoomRotate.get(),
                          DefineData::PlayerRoomPower.get(), prefs().getText("PlayerRoomTime", "0")};
    for (const core::FacilityFields& fields : core::kFacilityFields)
        held["flags"].push_back({bool(fields.valueMax), bool(fields.allMax)});
    const auto room = room::currentRoom();
    held["room"] = {room.Level,       room.AimLevel, room.Aimnumerator, room.Aim,
                    room.Aimoutmoney, room.Aimmoney, room.TimeLevel,    room.Timenumerator};
    held["lobby"] = {DefineData::ShowSwitchBallRoomIndex.get(), core::readRoom(DefineData::HallFileFile).Level};
    held["owed"] = int(room::pendingReward().kind);
    for (const core::ItemKind kind : core::kItemKinds)
        for (core::Item item{kind, 0}; item.index < core::Item::count(kind); ++item.index)
            if (item.state() != core::Ownership::None)
                held["owned"].push_back({int(kind), item.index});
    return held.dump();
}

// Starts the game again on the folder, lets what is owed be paid and gives what the player has.
std::string afterRestart(const fs::path& data) {
    TestGame g({.dataFolder = data});
    g.expectProblem("");
    g.reachLobby();
    closePopups(g);
    // Going into the room and waiting gives an owed reward the time to be paid before the holdings
    // are read.
    g.tapAndWait("btnBilliardRoom", 1.5);
    g.wait(3);
    closePopups(g);
    g.wait(0.5);
    // The string is built before `g` is destroyed, while the game's state is still there.
    return holdings();
}

void copyFolder(const fs::path& from, const fs::path& to) {
    // The lock file stays behind, as it belongs to the game that ran on the source folder. Without
    // the recursive option subfolders are not copied either.
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != "lock")
            fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// `tab` serves twice: as the number of the panel's toggle and as the facility given to
// room::buyFacility().
struct Case {
    std::string name;
    int tab;
    // Brings the room to just before the purchase.
    std::function<void()> prepare;
};

void PrintTo(const Case& each, std::ostream* out) {
    *out << each.name;
}

// Buys through the room rules, without taps. `done` is asked first, so nothing is bought if it
// already holds; it is also the only way out of the loop, so the bills must last until then. The
// pending reward is cleared at the end so that the preparation leaves none owed to mix with the
// purchase under test.
void buyUntil(int tab, const std::function<bool(const room::Room&)>& done) {
    while (!done(room::currentRoom()))
        room::buyFacility(tab);
    room::setPendingReward({});
}

struct RoomWrites : testing::TestWithParam<Case> {};

// First finds the two allowed outcomes, `none` without the purchase and `all` with it, then
// repeats the purchase from the same start, killing it one write later each time. What is left
// after a restart must equal one of the two.
TEST_P(RoomWrites, KilledBeforeAnyWriteThePurchaseIsWholeOrNotThere) {
    const Case& each = GetParam();
    drive::TemporaryFolder start;
    {
        TestGame g({.dataFolder = start.path()});
        g.reachLobby();
        closePopups(g);
        // Set before prepare(), which spends from it.
        DefineData::GetSuperMoney = core::BigInt("100000000000");
        each.prepare();
        g.wait(0.1);
    }
    drive::TemporaryFolder untouched, bought;
    // Running a game changes its folder, so each run gets a copy and `start` stays as it was
    // prepared.
    copyFolder(start.path(), untouched.path());
    copyFolder(start.path(), bought.path());
    // Goes through the same restart as the killed runs, so whatever the restart itself changes is
    // on both sides of the comparison.
    const std::string none = afterRestart(untouched.path());
    {
        TestGame g({.dataFolder = bought.path()});
        g.reachLobby();
        openPanel(g, each.tab);
        g.tap("UpLevelBtn");
        g.wait(4);
        closePopups(g);
    }
    const std::string all = afterRestart(bought.path());
    // If both outcomes were equal, the checks below could not tell a kept purchase from a lost
    // one.
    ASSERT_NE(none, all) << "the purchase changed nothing";

    bool past = false;
    // With five writes, runs 1 to 5 are killed and run 6 ends by itself. That last run is checked
    // too, then the loop stops.
    for (int write = 1; !past; ++write) {
        drive::TemporaryFolder data;
        copyFolder(start.path(), data.path());
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipes[0]);
            {
                TestGame g({.dataFolder = data.path()});
                g.reachLobby();
                openPanel(g, each.tab);
                // Watching starts with the panel already open, so the writes of starting up are
                // not counted.
                DiskFaults::watch(data.path());
                DiskFaults::count([&](int n, const std::string& what) {
                    if (n < write)
                        return;
                    // Told before the kill, since nothing in the child runs after SIGKILL. The
                    // parent uses it to name the write.
                    [[maybe_unused]] const auto told = ::write(pipes[1], what.data(), what.size());
                    kill(getpid(), SIGKILL);
                });
                g.tap("UpLevelBtn");
                g.wait(4);
                closePopups(g);
                g.wait(0.5);
            }
            // The block above has closed the game by now, with the callback still in place.
            // _exit() then skips the exit handlers and static destructors inherited from the test
            // process.
            _exit(3);
        }
        // With the parent's own write end closed, read() returns 0 instead of blocking when the
        // child ends without telling anything.
        close(pipes[1]);
        std::string what(200, '\0');
        // A failed read gives -1, taken as 0, so `what` ends up empty.
        what.resize(std::size_t(std::max<ssize_t>(0, read(pipes[0], what.data(), what.size()))));
        close(pipes[0]);
        int status = 0;
        // The child has to be gone before the next game starts on its folder.
        waitpid(child, &status, 0);
        // Only exit code 3 means that the purchase ran to its end; a child that ended in another
        // way keeps the loop going.
        past = WIFEXITED(status) && WEXITSTATUS(status) == 3;
        const std::string left = afterRestart(data.path());
        const char* kept = left == all ? "all" : left == none ? "none" : "SPLIT";
        std::cout << fmt::format("{}: killed before write {} ({}): {}\n", each.name, write,
                                 past ? "none left, ended by itself" : what, kept);
        EXPECT_TRUE(left == all || left == none) << "killed before write " << write << " (" << what << ")\n"
                                                 << "left " << left << "\nnone " << none << "\nall  " << all;
        // Ends the test if no child ever gets to the end by itself.
        ASSERT_LT(write, 400);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, RoomWrites,
    testing::Values(Case{"Step", 2, [] {}},
                    Case{"LevelUp", 2,
                         [] { buyUntil(2, [](const room::Room&) { return bool(DefineData::Toogle2ValueMax); }); }},
                    Case{"RoomDone", 2,
                         [] {
                             // The other three facilities are finished first, which leaves tab 2
                             // as the last one open.
                             for (int tab = 3; tab <= 5; ++tab)
                                 buyUntil(tab, [&](const room::Room&) { return bool(room::fieldsOf(tab).allMax); });
                             buyUntil(2, [](const room::Room& room) {
                                 // Stops one step short: if the level takes 10 steps, at 9. The
                                 // tenth is left for the tap under test.
                                 return room.AimLevel == 3 &&
                                        room.Aimnumerator + 1 == room::rowOf(room, 2).progressIncreaseTimes;
                             });
                         }}),
    [](const auto& info) { return info.param.name; });

// A room file goes into place only once the commit that holds its content is on the disk, and its new name
// is on the disk before the store goes on: after a power cut the store and the room files agree.
TEST(RoomWrites, TheStoreAndTheRoomFilesReachTheDiskInTheOrderTheyAreWritten) {
    drive::TemporaryFolder data;
    TestGame g({.dataFolder = data.path()});
    g.reachLobby();
    DefineData::GetSuperMoney = core::BigInt("100000000000");
    openPanel(g, 2);
    std::vector<std::string> calls;
    DiskFaults::watch(data.path());
    // Nothing is killed here; the calls are only recorded, in order, to be replayed against the
    // rules below.
    DiskFaults::count([&](int, const std::string& what) { calls.push_back(what); });
    g.tap("UpLevelBtn");
    g.wait(4);
    closePopups(g);
    g.wait(0.5);
    // The callback refers to `calls`, which is destroyed before `g`, so it must be taken off
    // before the test ends.
    DiskFaults::reset();
    const std::string folderSynced = "fsync " + data.path().filename().string();
    int renamed = 0;
    bool logUnsynced = false; // the store's log has been written since it was last synced
    std::string nameUnsynced; // a room file renamed since the folder was last synced
    // Log write, log sync, rename, folder sync passes. A rename straight after the log write fails
    // at the rename; a log write between rename and folder sync fails at that write.
    for (const std::string& call : calls) {
        // The leading space makes the whole file name match, not just its ending.
        const bool log = call.ends_with(" preferences.db-wal");
        if (log && (call.starts_with("write ") || call.starts_with("pwrite "))) {
            EXPECT_EQ(nameUnsynced, "") << "the store went on before the new name was on the disk";
            logUnsynced = true;
        } else if (log && (call.starts_with("fsync ") || call.starts_with("fdatasync "))) {
            logUnsynced = false;
        } else if (call.starts_with("rename ") && call.ends_with(".json")) {
            ++renamed;
            EXPECT_FALSE(logUnsynced) << call << " went into place before the store's commit was synced";
            nameUnsynced = call;
        } else if (call == folderSynced) {
            nameUnsynced.clear();
        }
    }
    // Without a rename the order checks would pass with nothing tested, so the recorded calls are
    // printed.
    EXPECT_GT(renamed, 0) << fmt::format("{}", fmt::join(calls, "\n"));
}

} // namespace
