/*
 * Checks how the game repairs its two room files, the current room's and the copy that the lobby
 * shows. A test saves good records, then breaks or removes a file behind the game's back, restarts
 * on the same folder and reads both files again. A lost file is taken from the other one if that
 * holds the right room, and otherwise built anew from the facility table and the player's stored
 * attributes. Unreadable content is first set aside under a numbered name, so nothing is
 * overwritten.
 */
#include "core/json_manager.h"
#include "core_fixture.h"
#include "engine/store/files.h"

#include <functional>

namespace {

using namespace prelude;

using core::DefineData;
using core::JsonManager;
using support::TestGame;
using Room = DefineData::BallRoomStu;

// Names without the extension: on disk they are BallRoom.json and HallFile.json.
const std::string kCurrent = DefineData::BallRoomFile, kShown = DefineData::HallFileFile;

Room read(const std::string& name) {
    const auto rooms = JsonManager::ReadJsonFile(name);
    // Anything but exactly one record gives Level -1, which no good room has, so a lost file fails
    // the comparison instead of crashing the test.
    return rooms && rooms->size() == 1 ? rooms->front() : Room{.Level = -1};
}

// A room part of the way through its second level.
Room roomInProgress(int number) {
    // Starts from the level 2 row and sets progress on top, so a record rebuilt from level 1 can
    // never be taken for this one.
    Room room = core::newRoomRecord(*JsonManager::GetFacilityData(number, 2));
    room.Aim = 30, room.Rotate = 20, room.Power = 10, room.Time = 2.5f, room.Aimnumerator = 2;
    return room;
}

class RoomFiles : public testing::Test {
protected:
    void write(const std::string& name, const std::string& content) {
        // Goes straight to the disk, past JsonManager, so the content may be as broken as a test
        // needs.
        engine::writeFileAtomically(file(name), content);
    }
    std::filesystem::path file(const std::string& name) { return driver.dataFolder() / (name + ".json"); }
    // Starts again on the same data, and lets the start repair what it finds.
    void restart() {
        driver.restart();
        // The repair runs once the game is running, so files read straight after the restart could
        // still be the broken ones.
        driver.wait(0.1);
    }

    // gtest builds a new fixture for each test, and the game has started before the body runs.
    // restart() keeps this object and its data folder.
    TestGame driver;
};

TEST_F(RoomFiles, TheFirstStartWritesRoomOneToBoth) {
    const auto& row = *JsonManager::GetFacilityData(1, 1);
    const Room room = read(kCurrent);
    EXPECT_EQ(room.Level, 1);
    // The record's attribute copies are the player's own, none yet: its cards show what a level-up adds.
    EXPECT_EQ(room.Aim, 0);
    EXPECT_EQ(room.Rotate, 0);
    EXPECT_EQ(room.Power, 0);
    EXPECT_EQ(room.Time, 0.f);
    EXPECT_EQ(room.TimeLevel, 1);
    // Record and table use different names: the row's storage fills Rotatemoney, and its
    // progressOutput fills Poweroutmoney.
    EXPECT_EQ(room.Rotatemoney, row.storage);
    EXPECT_EQ(room.Poweroutmoney, row.progressOutput);
    EXPECT_EQ(room.Aimnumerator, 0);
    EXPECT_EQ(room.Timedenominator, row.progressIncreaseTimes);
    EXPECT_EQ(read(kShown), room);
    EXPECT_EQ(prefs().getInt("FirstInstallationQVBiliardGame"), 1);
    EXPECT_EQ(DefineData::Ins()->NowTempballRoomStu.Level, 0);
}

TEST_F(RoomFiles, ALaterStartLeavesGoodFilesAlone) {
    // The two files hold different rooms, so a start that copied one over the other would show.
    ASSERT_TRUE(JsonManager::SaveJsonBall({roomInProgress(2)}, kCurrent));
    ASSERT_TRUE(JsonManager::SaveJsonBall({roomInProgress(1)}, kShown));
    restart();
    EXPECT_EQ(read(kCurrent), roomInProgress(2));
    EXPECT_EQ(read(kShown), roomInProgress(1));
}

TEST_F(RoomFiles, ADamagedCurrentRoomIsKeptAsideAndTakenFromTheLobbysCopy) {
    Room room = roomInProgress(3);
    room.Rotatenumerator = room.Rotatedenominator;                    // level 2 full
    room.PowerLevel = 3, room.Powernumerator = room.Powerdenominator; // complete
    ASSERT_TRUE(JsonManager::SaveJsonBall({room}, kCurrent));
    ASSERT_TRUE(JsonManager::CopyJsonData(kCurrent, kShown));
    // Wrong on purpose: the record's Aim is not full, so the restart has to clear both flags, not
    // just set the missing ones.
    DefineData::Toogle2ValueMax = true;
    DefineData::Toogle2AllMax = true;
    write(kCurrent, "{\"BallRoom\":[{\"Lev");
    // Takes the first number, so the new damage has to go to -2 and leave this file as it is.
    engine::writeFileAtomically(driver.dataFolder() / "BallRoom.json.damaged-1", "an older loss");
    driver.expectProblem("is damaged");
    restart();
    EXPECT_EQ(read(kCurrent), room);
    EXPECT_EQ(engine::readFile(driver.dataFolder() / "BallRoom.json.damaged-1"), "an older loss");
    EXPECT_EQ(engine::readFile(driver.dataFolder() / "BallRoom.json.damaged-2"), "{\"BallRoom\":[{\"Lev");
    // The flags follow the record that was restored.
    EXPECT_FALSE(DefineData::Toogle2ValueMax || DefineData::Toogle2AllMax);
    // Rotate is full at level 2, which sets ValueMax alone. Power is full at level 3, the last,
    // which sets AllMax too.
    EXPECT_TRUE(DefineData::Toogle3ValueMax && !DefineData::Toogle3AllMax);
    EXPECT_TRUE(DefineData::Toogle4ValueMax && DefineData::Toogle4AllMax);
    EXPECT_FALSE(DefineData::Toogle5ValueMax || DefineData::Toogle5AllMax);
}

TEST_F(RoomFiles, ALostCurrentRoomThatTheLobbyDoesNotShowStartsAnew) {
    ASSERT_TRUE(JsonManager::SaveJsonBall({roomInProgress(4)}, kCurrent));
    Room earlier = roomInProgress(2);
    earlier.AimLevel = earlier.RotateLevel = earlier.PowerLevel = earlier.TimeLevel = 3;
    // The lobby shows room 2 while the player is in room 4, so its copy can't replace the lost
    // file.
    ASSERT_TRUE(JsonManager::SaveJsonBall({earlier}, kShown));
    // The player's attributes are stored apart from the room files, so they outlive the loss and
    // must appear in the new record.
    DefineData::PlayerRoomAim = 41;
    DefineData::PlayerRoomRotate = 42;
    DefineData::PlayerRoomPower = 23;
    DefineData::PlayerRoomTime = 4.5f;
    std::filesystem::remove(file(kCurrent));
    restart();

    // The room keeps its number but goes back to level 1: progress within the room is lost, the
    // attributes are not.
    Room fresh = core::newRoomRecord(*JsonManager::GetFacilityData(4, 1));
    fresh.Aim = 41, fresh.Rotate = 42, fresh.Power = 23, fresh.Time = 4.5f;
    EXPECT_EQ(read(kCurrent), fresh);
    EXPECT_EQ(read(kShown), earlier);
}

TEST_F(RoomFiles, ALostLobbyCopyIsCopiedFromTheCurrentRoom) {
    // The empty text stands for a removed file, the other two for content that can't be read as a
    // room.
    for (const std::string damage : {"", "{}", "not json"}) {
        SCOPED_TRACE(damage);
        ASSERT_TRUE(JsonManager::SaveJsonBall({roomInProgress(5)}, kCurrent));
        // Points away from room 5, so the repair must also move the index to the room it copied.
        DefineData::ShowSwitchBallRoomIndex = 2;
        if (damage.empty())
            std::filesystem::remove(file(kShown));
        else
            write(kShown, damage);
        driver.expectProblem("is damaged");
        restart();
        EXPECT_EQ(read(kShown), roomInProgress(5));
        EXPECT_EQ(read(kCurrent), roomInProgress(5));
        EXPECT_EQ(DefineData::ShowSwitchBallRoomIndex, 5);
    }
    // The three rounds share one folder. The removed file leaves nothing to set aside, the two
    // unreadable ones leave -1 and -2.
    EXPECT_TRUE(std::filesystem::exists(driver.dataFolder() / "HallFile.json.damaged-2"));
}

TEST_F(RoomFiles, BothLostGiveAFreshRoomInBoth) {
    ASSERT_TRUE(JsonManager::SaveJsonBall({roomInProgress(6)}, kCurrent));
    std::filesystem::remove(file(kCurrent));
    std::filesystem::remove(file(kShown));
    restart();
    // The room number is known without either file, but the facility levels are not, so they start
    // again at 1.
    EXPECT_EQ(read(kCurrent).Level, 6);
    EXPECT_EQ(read(kCurrent).AimLevel, 1);
    EXPECT_EQ(read(kShown), read(kCurrent));
}

TEST_F(RoomFiles, AFileLostWhileTheGameRunsIsRepairedWhenRead) {
    ASSERT_TRUE(JsonManager::SaveJsonBall({roomInProgress(2)}, kCurrent));
    ASSERT_TRUE(JsonManager::CopyJsonData(kCurrent, kShown));
    std::filesystem::remove(file(kCurrent));
    // Unlike read() above, readRoom repairs what it finds missing, so no restart is needed here.
    EXPECT_EQ(core::readRoom(kCurrent), roomInProgress(2));
    EXPECT_EQ(read(kCurrent), roomInProgress(2));
}

// A file that the game takes in, it must also write out so that it reads back: a value that only fits the
// file's numbers, or more records than there are rooms, is damage, set aside once.
TEST_F(RoomFiles, AFileTheGameCouldNotWriteBackIsDamagedOnce) {
    const auto withTime = [](std::string text) {
        const auto at = text.find("\"Time\":2.5");
        // Replaces the ten characters of "Time":2.5, the value that roomInProgress sets. A float
        // can't hold 2147483647 and rounds it up to 2147483648.
        return text.replace(at, 10, "\"Time\":2147483647.0");
    };
    const auto elevenRecords = [](const std::string& text) {
        // The search from position 1 skips the outer brace and finds the record's own; the record
        // ends just before the last bracket.
        const std::string record = text.substr(text.find('{', 1), text.rfind(']') - text.find('{', 1));
        std::string many = "{\"BallRoom\":[" + record;
        // One record is already in place, so ten more make eleven.
        for (int i = 1; i < 11; ++i)
            many += "," + record;
        return many + "]}";
    };
    for (const auto& damage : {std::function<std::string(std::string)>(withTime), {elevenRecords}}) {
        // The rounds share one folder, so files set aside by the first would otherwise decide the
        // checks of the second.
        for (const char* aside : {"BallRoom.json.damaged-1", "BallRoom.json.damaged-2", "HallFile.json.damaged-1"})
            std::filesystem::remove(driver.dataFolder() / aside);
        ASSERT_TRUE(JsonManager::SaveJsonBall({roomInProgress(5)}, kCurrent));
        ASSERT_TRUE(JsonManager::CopyJsonData(kCurrent, kShown));
        write(kCurrent, damage(engine::readFile(file(kCurrent)).value()));
        driver.expectProblem("is damaged");
        restart();
        // The second restart finds what the first one wrote. If the repair had written something
        // that the game refuses to read, a second damaged file would appear.
        restart();
        EXPECT_EQ(read(kCurrent), roomInProgress(5));
        EXPECT_EQ(read(kShown), roomInProgress(5));
        EXPECT_TRUE(std::filesystem::exists(driver.dataFolder() / "BallRoom.json.damaged-1"));
        EXPECT_FALSE(std::filesystem::exists(driver.dataFolder() / "BallRoom.json.damaged-2"));
        EXPECT_FALSE(std::filesystem::exists(driver.dataFolder() / "HallFile.json.damaged-1"));
    }
}

} // namespace
