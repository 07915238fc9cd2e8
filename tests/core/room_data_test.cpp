/*
 * Drives a running game to check its stored values, its money arithmetic, the short number format
 * and the room save files. The value tests write through one side, DefineData or the raw prefs()
 * store, and look at the other, so both the stored form and the repaired reading are pinned down.
 * The save file tests do the same with JsonManager, using fileText to see what is really on disk.
 * A TestGame has to be alive while values or files are used, and a changed package has to be in
 * place before the game starts on it.
 */
#include "core/define_data.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "core_fixture.h"
#include "engine/store/files.h"

#include <nlohmann/json.hpp>

namespace {

using namespace prelude;

using core::DefineData;
using core::game;
using core::JsonManager;
using support::TestGame;
using Room = DefineData::BallRoomStu;

TEST(RoomValues, FreshValues) {
    TestGame driver;
    EXPECT_EQ(DefineData::GetSuperMoney.get(), 50000);
    EXPECT_EQ(game().myCanPlusBill, 0);
    EXPECT_EQ(DefineData::TempSaveOutSuperMoney.get(), 0);
    EXPECT_EQ(DefineData::StorageMax.get(), 40000);
    EXPECT_EQ(DefineData::OutSuperMoney.get(), 20000);
    // A sum of 0 shows three zeros only because none of the attributes is expected to be negative.
    EXPECT_EQ(DefineData::PlayerRoomAim + DefineData::PlayerRoomRotate + DefineData::PlayerRoomPower, 0);
    EXPECT_EQ(DefineData::PlayerRoomTime.get(), 0);
    for (const core::FacilityFields& facility : core::kFacilityFields)
        EXPECT_FALSE(facility.valueMax || facility.allMax) << facility.attribute;
    // Rooms count from 1, so a new player is shown room 1, not 0.
    EXPECT_EQ(DefineData::ShowSwitchBallRoomIndex, 1);
    EXPECT_EQ(DefineData::NowRolepathIndex, 1011);
}

TEST(RoomValues, StoredFormsRoundTrip) {
    TestGame driver;
    // Twenty digits are more than a signed 64-bit integer holds (about 9.2e18), so the amount has
    // to be stored as text.
    DefineData::GetSuperMoney = core::BigInt("12345678901234567890");
    EXPECT_EQ(prefs().getText("GetSuperMoney"), "12345678901234567890");
    EXPECT_EQ(DefineData::GetSuperMoney.get(), core::BigInt("12345678901234567890"));
    DefineData::Toogle3ValueMax = true;
    EXPECT_EQ(prefs().getInt("Toogle3ValueMax"), 1);
    // A stored 7 must read as true as well: reading the flag may not compare it with the 1 that
    // setting it writes.
    prefs().setInt("Toogle3ValueMax", 7);
    EXPECT_TRUE(DefineData::Toogle3ValueMax);
    // 20500.5 has an exact float form, so its text shows no rounding tail.
    DefineData::OutSuperMoney = 20500.5f;
    EXPECT_EQ(prefs().getText("OutSuperMoney"), "20500.5");
}

TEST(RoomValues, UnusableStoredValuesAreReportedAndReadAsValid) {
    TestGame driver;
    core_test::LoggedLines logged;
    prefs().setText("GetSuperMoney", "lots");
    prefs().setText("StorageMax", "-20");
    prefs().setText("OutSuperMoney", "fast");
    prefs().setInt("ShowSwitchBallRoomIndex", 12);
    prefs().setInt("PlayerRoomPower", 100000);
    // There are two kinds of repair. Text that is no number gives the fresh value, here 50000 and
    // 20000. A number out of range goes to the nearest bound: -20 becomes 0, room 12 becomes the
    // last room, and a power of 100000 becomes the most that rooms can give.
    EXPECT_EQ(DefineData::GetSuperMoney.get(), 50000);
    EXPECT_EQ(DefineData::StorageMax.get(), 0);
    EXPECT_EQ(DefineData::OutSuperMoney.get(), 20000);
    EXPECT_EQ(DefineData::ShowSwitchBallRoomIndex, core::kRoomCount);
    EXPECT_EQ(DefineData::PlayerRoomPower, core::kMostRoomPower);
    for (const char* key :
         {"GetSuperMoney", "StorageMax", "OutSuperMoney", "ShowSwitchBallRoomIndex", "PlayerRoomPower"})
        EXPECT_TRUE(logged.contains(key)) << key;
}

// The room attributes are read no higher than all the facility table's level-ups give.
TEST(RoomValues, TheMostOfEachAttributeIsWhatAllRoomsGive) {
    TestGame driver;
    int aim = 0, rotate = 0, power = 0;
    for (int room = 1; room <= core::kRoomCount; ++room)
        for (int level = 1; level <= core::kFacilityLevels; ++level) {
            const auto* row = JsonManager::GetFacilityData(room, level);
            ASSERT_TRUE(row);
            aim += row->aimIncrease, rotate += row->rotationIncrease, power += row->strengthIncrease;
        }
    // Ties the three constants to the table: raising an increase in the table without raising its
    // constant would cut the attributes of a player who has finished every room.
    EXPECT_EQ(aim, core::kMostRoomAim);
    EXPECT_EQ(rotate, core::kMostRoomRotate);
    EXPECT_EQ(power, core::kMostRoomPower);
}

TEST(Bills, AreCheckedAndChangedInFullPrecision) {
    TestGame driver;
    // This amount needs 67 bits, and a double can't tell it from the amount one higher, so the
    // pair of checks below fails if any step goes through a built-in number type.
    DefineData::GetSuperMoney = core::BigInt("100000000000000000000");
    EXPECT_TRUE(game().CheckBillIsEnough("100000000000000000000"));
    EXPECT_FALSE(game().CheckBillIsEnough("100000000000000000001"));
    // The flag gives the direction: false takes the amount away and leaves 1, true adds 5 and
    // makes 6.
    game().SetBillPlus("99999999999999999999", false);
    EXPECT_EQ(DefineData::GetSuperMoney.get(), 1);
    game().SetBillPlus("5", true);
    // myBill adds its signed argument to the balance, stores the sum and gives it back: 6 - 2 = 4.
    EXPECT_EQ(game().myBill(-2), "4");
    EXPECT_EQ(DefineData::GetSuperMoney.get(), 4);
}

TEST(Bills, AnAmountThatIsNotANumberChangesNothing) {
    TestGame driver;
    driver.expectProblem("is not an amount of bills");
    EXPECT_FALSE(game().CheckBillIsEnough("12x"));
    game().SetBillPlus("", true);
    // The direction comes from the flag alone, so a minus sign is refused rather than turning the
    // payment into a gain.
    game().SetBillPlus("-5", false);
    EXPECT_EQ(DefineData::GetSuperMoney.get(), 50000);
}

TEST(Bills, AreShownShortInTheLanguageInUse) {
    struct Case {
        int language;
        long amount;
        std::string number, unitKey;
    };
    // Amounts under 10000 stay whole. Above that, 100315 counts ten thousands with two decimals,
    // and the larger units show one decimal: 100316 for 100 million, 100367 for 1000 million in
    // language 2. Rounding comes before the choice of unit: 99'994'999 is 9999.4999 and shows as
    // 9999.50, while 99'999'999 would round to 10000.00 and so moves up to 1.0 of the next unit.
    const Case cases[] = {
        {0, 9999, "9999", ""},
        {0, 15000, "1.50", "100315"},
        {0, 99'994'999, "9999.50", "100315"},
        {0, 99'999'999, "1.0", "100316"},
        {2, 999'950'000, "99995.00", "100315"},
        {2, 999'999'000, "99999.90", "100315"},
        {2, 999'999'999, "1.0", "100367"},
        {1, 250'000'000, "2.5", "100316"},
        {2, 9999, "9999", ""},
        {2, 250'000'000, "25000.00", "100315"},
        {2, 3'000'000'000, "3.0", "100367"},
        {2, 3'060'000'000, "3.1", "100367"},
    };
    TestGame driver;
    for (const Case& each : cases) {
        game().m_nLanguage = each.language;
        // The unit is looked up after the language is set, so both sides of the comparison use the
        // same language.
        const std::string unit = each.unitKey.empty() ? "" : core::tr(each.unitKey);
        EXPECT_EQ(DefineData::FormatNumber(core::BigInt(std::to_string(each.amount))), each.number + unit)
            << each.amount;
    }
}

TEST(RoomValues, NamesAndTheDailyRatingResetComeWithTheRoomData) {
    TestGame driver({.settings = {"device.language=ChineseSimplified"}});
    // The name list is filled on the way to the lobby, so it can't be read before this.
    driver.reachLobby();
    const auto& names = DefineData::Ins()->NameList;
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], core::tr("100177"));
    EXPECT_EQ(names[9], core::tr("100186"));
    EXPECT_EQ(prefs().getText("LastResetDate"), engine::now().dateText());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().getInt("IsTodayComment", -1), 0);
}

Room sampleRoom(int level) {
    // The six Aim members all differ, so two of them swapped in writing or reading would show.
    // Members not named here stay 0.
    Room room{.Level = level, .Aim = 12, .AimLevel = 2, .Aimmoney = 20000, .Aimoutmoney = 6000};
    room.Aimnumerator = 3, room.Aimdenominator = 5, room.RotateLevel = 4, room.Rotatedenominator = 8;
    room.PowerLevel = room.TimeLevel = 1, room.Powerdenominator = room.Timedenominator = 5, room.Time = 1.5f;
    return room;
}

std::string fileText(TestGame& driver, const std::string& name) {
    // A missing file gives a readable text instead of an exception, so it shows up in the
    // comparison's message.
    return engine::readFile(driver.dataFolder() / (name + ".json")).value_or("(missing)");
}

TEST(SaveFiles, RecordsRoundTripInTheirKeyOrder) {
    TestGame driver;
    ASSERT_TRUE(JsonManager::SaveJsonBall({sampleRoom(2)}, "Sample"));
    EXPECT_EQ(JsonManager::GetJsonName(), "Sample");
    // The whole text is compared, so the key order, the lack of spaces and the zeros of unset
    // members are part of the format.
    EXPECT_EQ(fileText(driver, "Sample"),
              R"({"BallRoom":[{"Level":2,"Aim":12,"AimLevel":2,"Aimmoney":20000,"Aimoutmoney":6000,)"
              R"("Aimnumerator":3,"Aimdenominator":5,"Rotate":0,"RotateLevel":4,"Rotatemoney":0,)"
              R"("Rotateoutmoney":0,"Rotatenumerator":0,"Rotatedenominator":8,"Power":0,"PowerLevel":1,)"
              R"("Powermoney":0,"Poweroutmoney":0,"Powernumerator":0,"Powerdenominator":5,"Time":1.5,)"
              R"("TimeLevel":1,"Timemoney":0,"Timeoutmoney":0,"Timenumerator":0,"Timedenominator":5}]})");
    EXPECT_EQ(JsonManager::ReadJsonFile("Sample"), JsonManager::Rooms{sampleRoom(2)});

    // A file with no records is valid and reads as an empty list, which differs from the empty
    // optional of a damaged file.
    ASSERT_TRUE(JsonManager::SaveJsonBall({}, "Empty"));
    EXPECT_EQ(fileText(driver, "Empty"), R"({"BallRoom":[]})");
    EXPECT_EQ(JsonManager::ReadJsonFile("Empty"), JsonManager::Rooms{});
}

TEST(SaveFiles, CopyReplacesTheTargetAndDeleteOnlyWarnsOfAMissingFile) {
    TestGame driver;
    // Two records against one: anything left of the old target would show in the comparison.
    ASSERT_TRUE(JsonManager::SaveJsonBall({sampleRoom(3), sampleRoom(4)}, "Source"));
    ASSERT_TRUE(JsonManager::SaveJsonBall({sampleRoom(9)}, "Target"));
    EXPECT_TRUE(JsonManager::CopyJsonData("Source", "Target"));
    EXPECT_EQ(fileText(driver, "Target"), fileText(driver, "Source"));
    EXPECT_EQ(JsonManager::GetJsonName(), "Target") << "a copy is not a save";

    JsonManager::DeleteJson("Source");
    EXPECT_FALSE(JsonManager::isHaveData("Source"));
    // Listens from here on, so the line found can't come from the first deletion, which had a file
    // to delete.
    core_test::LoggedLines logged;
    JsonManager::DeleteJson("Source");
    EXPECT_TRUE(logged.contains("File Source not found at "));
    EXPECT_FALSE(JsonManager::CopyJsonData("Source", "Target")) << "nothing to copy";
    EXPECT_TRUE(JsonManager::isHaveData("Target"));
    driver.expectProblem("JSON file not found!");
}

TEST(SaveFiles, ReadingAMissingOrDamagedFileGivesNothing) {
    TestGame driver;
    driver.expectProblem("JSON file not found!");
    driver.expectProblem("is damaged");
    EXPECT_FALSE(JsonManager::ReadJsonFile("Nowhere"));
    // No content, a record that lacks members, a record cut short, a list in place of the object,
    // and a word in place of a number. None of them is filled up with defaults: the whole file
    // counts as unreadable.
    for (const char* damaged : {"", "{\"BallRoom\":[{\"Level\":1}]}", "{\"BallRoom\":[{\"Level\":", "[]",
                                R"({"BallRoom":[{"Level":"one"}]})"}) {
        engine::writeFileAtomically(driver.dataFolder() / "Bad.json", damaged);
        EXPECT_FALSE(JsonManager::ReadJsonFile("Bad")) << damaged;
    }
}

TEST(SaveFiles, FacilityRowsAreFoundByRoomAndLevel) {
    TestGame driver;
    for (int room = 1; room <= core::kRoomCount; ++room)
        for (int level = 1; level <= core::kFacilityLevels; ++level) {
            const auto* row = JsonManager::GetFacilityData(room, level);
            ASSERT_TRUE(row) << room << "/" << level;
            // Packs the pair into one number, which stays unique while levels are below 10.
            EXPECT_EQ(row->roomNumber * 10 + row->facilityLevel, room * 10 + level);
        }
    // One past the last room and one past the last level give null, not the nearest row.
    EXPECT_FALSE(JsonManager::GetFacilityData(11, 1));
    EXPECT_FALSE(JsonManager::GetFacilityData(1, 4));
}

TEST(SaveFiles, TheFirstOfTwoMatchingRowsIsFound) {
    core_test::PackageCopy package;
    auto table = nlohmann::json::parse(*engine::readFile(package.data("jsondata/FacilityData.json")));
    auto twin = table["facilities"][4];
    // The gold of 1 marks the appended twin, which otherwise equals the row before it, so the
    // result shows which of the two was found.
    twin["gold"] = 1;
    table["facilities"].push_back(twin);
    package.write("jsondata/FacilityData.json", table.dump());
    TestGame driver({.packageFolder = package.folder()});
    const auto* row = JsonManager::GetFacilityData(twin["roomNumber"], twin["facilityLevel"]);
    ASSERT_TRUE(row);
    EXPECT_NE(row->gold, 1);
}

TEST(SaveFiles, AMissingOrMalformedPackagedFileStopsTheStart) {
    struct Case {
        std::string file, content, named;
    };
    const Case cases[] = {
        {"jsondata/FacilityData.json", "", "FacilityData.json"},
        {"jsondata/FacilityData.json", R"({"facilities":[{"roomNumber":1}]})", "FacilityData.json"},
        {"jsondata/FacilityData.json", R"({"facilities":[]})", "FacilityData.json"},
        {"Language/Language.json", "", "Language.json"},
        {"Language/Language.json", "[{\"key\":\"1\",", "Language.json"},
        {"Language/Language.json", "[]", "Language.json"},
        {"Language/Language.json", R"([{"key":"100177","chinese":1,"english":"","traditional_chinese":""}])",
         "Language.json"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file + ": " + each.content);
        core_test::PackageCopy package;
        package.write(each.file, each.content);
        // Empty content stands for a missing file, so what was just written is taken away again.
        if (each.content.empty())
            std::filesystem::remove(package.data(each.file));
        // Building the game and reaching the lobby are both inside the try, as either may be where
        // the bad file is met.
        try {
            TestGame driver({.packageFolder = package.folder()});
            driver.reachLobby();
            ADD_FAILURE() << "the game started";
        } catch (const engine::FatalError& failure) {
            EXPECT_THAT(failure.what(), testing::HasSubstr(each.named));
        }
    }
}

} // namespace
