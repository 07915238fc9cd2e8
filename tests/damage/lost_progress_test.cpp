// What the disk can do to progress while it is made: an empty store, a full disk. The player is told, and
// nothing of what was played is lost or overwritten while the game can still save it.
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "engine/store/files.h"
#include "faults/disk_faults.h"
#include "room/room_rules.h"
#include "support/lobby_fixture.h"

#include <cstring>
#include <gmock/gmock.h>
#include <map>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
using core::DefineData;
using core::tr;
using faults::DiskFaults;
using support::TestGame;

void sql(const fs::path& file, const std::string& statements) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    sqlite3_close(database);
}

std::string noticeOf(TestGame& g) {
    g.wait(3);
    return g.shows("DialogPrompt/frame/text_info") ? g.text("DialogPrompt/frame/text_info") : std::string();
}

// A store that never reached the disk, one full of garbage, or one that holds none of the game's tables: a
// new profile begins, and the rooms of the old one are set aside, never overwritten, and named in the notice
// with the store.
TEST(LostProgress, ADamagedStoreSetsItsRoomsAsideAndSaysWhere) {
    const fs::path store = "preferences.db";
    const std::map<std::string, std::function<void(const fs::path&)>> damages = {
        {"empty", [](const fs::path& file) { engine::writeFileAtomically(file, ""); }},
        {"garbage", [](const fs::path& file) { engine::writeFileAtomically(file, std::string(5000, 'g')); }},
        {"another database",
         [](const fs::path& file) {
             fs::remove(file);
             sql(file, "CREATE TABLE sounds (a);");
         }},
        {"tables dropped", [](const fs::path& file) { sql(file, "DROP TABLE prefs; DROP TABLE files;"); }},
    };
    for (const auto& [damage, apply] : damages) {
        SCOPED_TRACE(damage);
        drive::TemporaryFolder data;
        std::string room;
        {
            TestGame g({.dataFolder = data.path()});
            g.reachLobby();
            core::JsonManager::SaveJsonBall({core::newRoomRecord(*core::JsonManager::GetFacilityData(3, 1))},
                                            DefineData::BallRoomFile);
            g.setGold(123456);
            g.wait(0.1);
            room = engine::readFile(data.path() / "BallRoom.json").value();
        }
        fs::remove(data.path() / "preferences.db-wal");
        apply(data.path() / store);
        TestGame g({.dataFolder = data.path()});
        g.expectProblem("");
        EXPECT_EQ(noticeOf(g), tr("save.storeDamaged.rooms", "preferences.db.damaged-1",
                                  "BallRoom.json.damaged-1, HallFile.json.damaged-1", data.path().string()));
        EXPECT_EQ(engine::readFile(data.path() / "BallRoom.json.damaged-1"), room);
        EXPECT_TRUE(fs::exists(data.path() / "HallFile.json.damaged-1"));
        EXPECT_EQ(g.gold(), "50000");
        EXPECT_EQ(room::currentRoom().Level, 1);
    }
}

// One step bought in the room through its upgrade panel.
void buyStep(TestGame& g) {
    g.tapAndWait("UpLevelBtn", 0.3);
}

std::string quitPrompt(TestGame& g) {
    g.back();
    g.wait(0.3);
    const std::string text = g.text("Exit/sheet/text_info");
    g.tapAndWait("Exit/sheet/buttons/btn_close", 0.3);
    return text;
}

// On a full disk the player is told once why progress can't be saved, the quit prompt doesn't say that it
// is, and what was played is written once there is room again.
TEST(LostProgress, AFullDiskIsToldOnceAndWhatItCouldNotTakeIsWrittenLater) {
    drive::TemporaryFolder data;
    const std::int64_t bills = 100000000;
    int price = 0;
    {
        TestGame g({.dataFolder = data.path()});
        g.reachLobby();
        DefineData::GetSuperMoney = core::BigInt(bills);
        price = core::JsonManager::GetFacilityData(1, 1)->increaseCostPerTime;
        g.wait(0.1);
    }
    for (const char* language : {"English", "ChineseSimplified"}) {
        SCOPED_TRACE(language);
        {
            TestGame g({.settings = {std::string("device.language=") + language}, .dataFolder = data.path()});
            g.expectProblem("progress can't be saved");
            g.reachLobby();
            EXPECT_EQ(quitPrompt(g), tr("host.exit.info"));
            lobby_test::dismissPopups(g);
            g.tapAndWait("btnBilliardRoom", 1.5);
            g.tapAndWait("LevelBtn", 0.3);
            g.tapAndWait("Toggle2", 0.2);
            DiskFaults::watch(data.path());
            DiskFaults::fill(true);
            buyStep(g);
            g.wait(1);
            ASSERT_TRUE(g.shows("SaveNotice/UI/DialogPrompt"));
            EXPECT_EQ(g.text("SaveNotice/UI/DialogPrompt/frame/text_info"),
                      tr("save.cantSave", tr("save.why.full")));
            g.tapAndWait("SaveNotice/UI/DialogPrompt/frame/buttons/btn_sure", 0.3);
            buyStep(g);
            g.wait(3);
            EXPECT_FALSE(g.shows("SaveNotice/UI/DialogPrompt")) << "told twice";
            EXPECT_EQ(quitPrompt(g), tr("host.exit.unsaved", tr("save.why.full")));
            // Room again: the lobby's next save takes everything with it.
            DiskFaults::fill(false);
            g.wait(3);
            EXPECT_EQ(quitPrompt(g), tr("host.exit.info"));
            DiskFaults::reset();
        }
        TestGame g({.dataFolder = data.path()});
        g.reachLobby();
        const int steps = std::string(language) == "English" ? 2 : 4;
        EXPECT_EQ(room::currentRoom().Aimnumerator, steps);
        EXPECT_EQ(DefineData::GetSuperMoney.get(), bills - steps * price);
    }
}

// The files of the data folder but the lock.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "lock")
            names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

std::string withoutFolder(std::string text, const fs::path& folder) {
    if (const std::size_t at = text.find(folder.string()); at != std::string::npos)
        text.replace(at, folder.string().size(), "…");
    return text;
}

// The very first start on a disk with little room. At every amount of room it either stops, saying that the
// disk is full and leaving nothing behind, or goes on and tells the player whenever progress can't be saved;
// the next start with room again begins afresh, with no word of damage, since nothing was ever saved. Each of
// those ways is met on the way up.
TEST(LostProgress, AFullDiskAtTheFirstStartIsToldAsSuchAndNeverAsDamage) {
    std::map<std::string, std::vector<int>> bands; // what the first start did, and at how many kB of room
    for (int kilobytes = 0; kilobytes <= 128; kilobytes += 4) {
        SCOPED_TRACE(fmt::format("{} kB free", kilobytes));
        drive::TemporaryFolder data;
        DiskFaults::watch(data.path());
        DiskFaults::room(std::uintmax_t(kilobytes) * 1024);
        std::string band;
        try {
            TestGame g({.dataFolder = data.path()});
            g.expectProblem("progress can't be saved");
            g.wait(3);
            const std::string told =
                g.shows("DialogPrompt/frame/text_info") ? g.text("DialogPrompt/frame/text_info") : "";
            band = told == tr("save.failedBecause", tr("save.why.full")) ? "told that the disk is full"
                   : !told.empty()                                       ? "told " + told
                   : g.engine().scene.name() == core::kHallScene         ? "played"
                                                                         : "stuck";
        } catch (const engine::FatalError& error) {
            band = "stopped: " + withoutFolder(error.what(), data.path());
            EXPECT_THAT(error.what(), testing::HasSubstr("the disk is full"));
            EXPECT_THAT(filesIn(data.path()), testing::IsEmpty()) << "left behind";
        }
        DiskFaults::reset();
        bands[band].push_back(kilobytes);
        EXPECT_NE(band, "stuck");
        for (const std::string& name : filesIn(data.path()))
            EXPECT_THAT(name, testing::Not(testing::AnyOf(testing::HasSubstr(".new"), testing::HasSubstr(".tmp"),
                                                          testing::HasSubstr("damaged"))));
        try {
            TestGame g({.dataFolder = data.path()});
            g.reachLobby();
            for (const std::string& name : filesIn(data.path()))
                EXPECT_THAT(name, testing::Not(testing::HasSubstr("damaged")));
            EXPECT_EQ(g.gold(), "50000");
            EXPECT_EQ(room::currentRoom().Level, 1);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the next start: " << error.what() << "; left "
                          << fmt::format("{}", fmt::join(filesIn(data.path()), ", "));
        }
    }
    for (const auto& [band, kilobytes] : bands)
        std::cout << fmt::format("{}: {} kB\n", band, fmt::join(kilobytes, ", "));
    EXPECT_TRUE(std::ranges::any_of(bands, [](const auto& band) { return band.first.starts_with("stopped"); }));
    EXPECT_TRUE(bands.contains("told that the disk is full"));
    EXPECT_TRUE(bands.contains("played"));
}

// A new data folder on a read-only disk is refused for what it is.
TEST(LostProgress, ANewDataFolderOnAReadOnlyDiskIsRefusedAsSuch) {
    drive::TemporaryFolder parent;
    const fs::path data = parent.path() / "eightball";
    DiskFaults::watch(data);
    DiskFaults::readOnly(true);
    try {
        engine::FolderLock lock(data);
        ADD_FAILURE() << "the folder was taken";
    } catch (const engine::FatalError& error) {
        EXPECT_THAT(error.what(),
                    testing::AllOf(testing::HasSubstr(data.string()), testing::HasSubstr(std::strerror(EROFS))));
    }
    DiskFaults::reset();
}

} // namespace
