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

namespace {

namespace fs = std::filesystem;
using core::DefineData;
using core::tr;
using faults::DiskFaults;
using support::TestGame;

std::string noticeOf(TestGame& g) {
    g.wait(3);
    return g.shows("DialogPrompt/frame/text_info") ? g.text("DialogPrompt/frame/text_info") : std::string();
}

// A store that never reached the disk, or one full of garbage: a new profile begins, and the rooms of the
// old one are set aside, never overwritten, and named in the notice with the store.
TEST(LostProgress, ADamagedStoreSetsItsRoomsAsideAndSaysWhere) {
    for (const std::string damage : {"empty", "garbage"}) {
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
        engine::writeFileAtomically(data.path() / "preferences.db",
                                    damage == "empty" ? "" : std::string(5000, 'g'));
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
