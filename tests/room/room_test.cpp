#include "app/game.h"
#include "core/define_data.h"
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/store/files.h"
#include "lobby/hall_ui_manager.h"
#include "room/ball_room.h"
#include "room/red_data_manager.h"
#include "support/test_game.h"

namespace room_test_detail {

// Closes the day's sign-in and slides to the billiard room.
inline void openRoom(support::TestGame& t) {
    if (t.find("panel_dailySign"))
        t.tapAndWait("panel_dailySign/frame/btn_close", 0.5);
    t.tapAndWait("btnBilliardRoom", 1.5);
}

// The room with bills to spare and its upgrade panel open on `facility`.
inline void openUpgrades(support::TestGame& t, int facility) {
    openRoom(t);
    core::DefineData::GetSuperMoney = core::BigInt("100000000");
    t.tapAndWait("LevelBtn", 0.3);
    t.tapAndWait("Toggle" + std::to_string(facility), 0.3);
}

} // namespace room_test_detail

namespace {

using core::DefineData;
using core::game;
using support::TestGame;

struct RoomGame {
    explicit RoomGame(std::string now = "2026-03-02T10:00:00")
        : game({.settings = {"host.videos=false"}, .now = std::move(now), .dataFolder = data.path()}) {
        game.reachLobby();
    }
    drive::TemporaryFolder data;
    TestGame game;
};

TEST(RoomRules, ArtTableAnswersItsNumbersAndNothingElse) {
    RoomGame g;
    EXPECT_EQ(room::LoadTexturestr(1011), "BallRoom/UpLevel/5/Buddy/1/5_SkeletonData");
    EXPECT_EQ(room::LoadTexturestr(2013), "BallRoom/UpLevel/8/Buddy/3/4_SkeletonData");
    EXPECT_EQ(room::LoadTexturestr(4021), "BallRoom/UpLevel/4/GolfClub/1/1");
    EXPECT_EQ(room::LoadTexturestr(10043), "BallRoom/UpLevel/7/RoomTable/3/3");
    EXPECT_EQ(room::LoadTexturestr(300010), "BallRoom/Scalepicture/10");
    EXPECT_EQ(room::LoadTexturestr(30010), "");
    EXPECT_EQ(room::LoadTexturestr(1014), "");
    EXPECT_EQ(room::artCodeOf(10012), 1);
    EXPECT_EQ(room::artCodeOf(3042), 4);
}

// Each room's companion, in each of its outfits, is a drawn cut-out figure whose head and lids move.
TEST(RoomRules, EveryCompanionIsAFigureThatBreathesSwaysAndBlinks) {
    RoomGame g;
    auto& resources = engine::Engine::current().resources;
    engine::Node& holder = g.game.node("Hall").addChild("companions");
    for (int roomNumber = 1; roomNumber <= 10; ++roomNumber)
        for (int level = 1; level <= 3; ++level) {
            const std::string path = room::LoadTexturestr(room::facilityArt(roomNumber, 5, level));
            engine::Node* role = engine::instantiate(path, &holder, "role");
            ASSERT_TRUE(role) << path;
            ASSERT_TRUE(role->get<engine::Skeleton>()) << path;
            const std::string folder = path.substr(0, path.rfind('/') + 1);
            EXPECT_TRUE(resources.hasPicture(folder + "body") && resources.hasPicture(folder + "head")) << path;
            const float before = role->child("head").rotation;
            role->need<engine::Skeleton>().play("blink", false);
            g.game.wait(0.1);
            EXPECT_GT(role->child("lids").alpha, 0.5f) << path;
            role->need<engine::Skeleton>().play("idle", true);
            g.game.wait(1);
            EXPECT_NE(role->child("head").rotation, before) << path;
            role->destroy();
        }
}

TEST(RoomRules, OfflineCreditCountsWholeTicksAndNothingForAClockSetBack) {
    EXPECT_EQ(room::offlineCredit(12, 2).ticks, 2);
    EXPECT_EQ(room::offlineCredit(12, 2).elapsed, 4);
    EXPECT_EQ(room::offlineCredit(3, 0).ticks, 0);
    EXPECT_EQ(room::offlineCredit(3, 0).elapsed, 3);
    EXPECT_EQ(room::offlineCredit(-500, 2).ticks, 0);
    EXPECT_EQ(room::TimerTools::GetSecondInterval(1'700'000'012, 1'700'000'000), 12);
    EXPECT_EQ(room::TimerTools::GetSecondInterval(0, 16'777'217), -16'777'216); // beyond a float's whole numbers
    EXPECT_EQ(room::billsPerTick(20000), 27);
    EXPECT_EQ(room::billsPerTick(36000), 50);
    EXPECT_EQ(room::billsPerTick(719), 0);
}

TEST(RoomRules, ABalanceEqualToThePriceBuysAStepAndLeavesNothing) {
    RoomGame g;
    const int price = room::rowOf(room::currentRoom(), 2).increaseCostPerTime;
    DefineData::GetSuperMoney = core::BigInt(price - 1);
    EXPECT_EQ(room::buyFacility(2).kind, room::Purchase::TooFewBills);
    DefineData::GetSuperMoney = core::BigInt(price);
    EXPECT_EQ(room::buyFacility(2).kind, room::Purchase::Step);
    EXPECT_EQ(DefineData::GetSuperMoney.get(), 0);
    EXPECT_EQ(room::currentRoom().Aimnumerator, 1);
}

// Every facility of every room bought to the end: the rewards arrive once each, and the attributes equal
// the table's sums.
TEST(RoomJourney, TenRoomsByTapsPayEveryRewardOnce) {
    RoomGame g;
    TestGame& t = g.game;
    int expectedAim = 0;
    int diamonds = game().myDiamond;
    if (t.shows("panel_dailySign"))
        t.tapAndWait("panel_dailySign/frame/btn_close", 0.5);
    t.tapAndWait("btnBilliardRoom", 1.5);
    for (int roomNumber = 1; roomNumber <= 10; ++roomNumber) {
        for (int level = 1; level <= 3; ++level)
            expectedAim += level < 3 || roomNumber < 10
                               ? room::rowOf({.Level = roomNumber, .AimLevel = level}, 2).aimIncrease
                               : 0;
        for (int tab = 2; tab <= 5; ++tab) {
            for (int purchase = 0; purchase < 40; ++purchase) {
                if (room::fieldsOf(tab).allMax || room::currentRoom().Level != roomNumber)
                    break;
                DefineData::GetSuperMoney = core::BigInt("1000000000");
                t.tapAndWait("LevelBtn", 0.3);
                t.tapAndWait("Toggle" + std::to_string(tab), 0.3);
                while (t.shows("Progress"))
                    t.tapAndWait("Progress/PanelObj/SureBtn", 0.2);
                t.tapAndWait("UpLevelBtn", 0.3);
                while (t.shows("Progress"))
                    t.tapAndWait("Progress/PanelObj/SureBtn", 0.2);
                if (t.shows("UpLevelPrefab"))
                    t.tapAndWait("PanelObj/CloseBtn", 0.3);
                for (int waited = 0; waited < 20 && t.shows("DontOnClickPanel") && !t.shows("RoomReward"); ++waited)
                    t.wait(0.5);
                if (t.shows("RoomReward")) {
                    for (int waited = 0; waited < 10 && !t.shows("RoomReward/CloseBtn"); ++waited)
                        t.wait(0.5);
                    t.tapAndWait("RoomReward/CloseBtn", 0.5);
                }
            }
        }
        if (roomNumber < 10) {
            EXPECT_EQ(room::currentRoom().Level, roomNumber + 1);
            diamonds += room::newRoomReward(roomNumber + 1)->diamonds;
            EXPECT_EQ(game().myDiamond, diamonds);
            EXPECT_EQ(DefineData::ShowSwitchBallRoomIndex, roomNumber + 1);
            EXPECT_EQ(core::readRoom(DefineData::HallFileFile).Level, roomNumber + 1);
        }
    }
    EXPECT_EQ(room::pendingReward().kind, room::PendingReward::None);
    EXPECT_TRUE(room::isLastRoomDone(room::currentRoom()));
    EXPECT_EQ(DefineData::PlayerRoomAim, expectedAim);
}

} // namespace

namespace {

using core::DefineData;
using room_test_detail::openRoom;
using support::TestGame;

TEST(RoomIncome, TimeAwayCreditsWholeTicksUpToTheCapAndAClockSetBackNothing) {
    drive::TemporaryFolder data;
    {
        TestGame t({.settings = {"host.videos=false"}, .dataFolder = data.path()});
        t.reachLobby();
        t.wait(3); // the leave time is saved every 2 seconds
        EXPECT_EQ(DefineData::TempSaveOutSuperMoney.get(), 0);
        t.restart();
        t.reachLobby();
        // Back 12 seconds later, 2 already counted toward the next tick: two ticks of 27.
        t.moveClock(12);
        t.restart();
        t.reachLobby();
        EXPECT_GE(DefineData::TempSaveOutSuperMoney.get(), 54);
        const core::BigInt before = DefineData::TempSaveOutSuperMoney;
        t.moveClock(-3600);
        t.restart();
        t.reachLobby();
        EXPECT_EQ(DefineData::TempSaveOutSuperMoney.get(), before);
        t.moveClock(3600 * 24 * 30);
        t.restart();
        t.reachLobby();
        EXPECT_EQ(DefineData::TempSaveOutSuperMoney.get(), DefineData::StorageMax.get());
    }
}

TEST(RoomIncome, CollectedBillsAreCreditedOnceWhateverHappensDuringTheCount) {
    drive::TemporaryFolder data;
    TestGame t({.settings = {"host.videos=false"}, .dataFolder = data.path()});
    t.reachLobby();
    openRoom(t);
    DefineData::TempSaveOutSuperMoney = core::BigInt(1000);
    const core::BigInt bills = DefineData::GetSuperMoney;
    t.tap("ProduceObj/BuddyOut");
    EXPECT_EQ(DefineData::TempSaveOutSuperMoney.get(), 0);
    // A second collection before the first is credited joins it.
    DefineData::TempSaveOutSuperMoney = core::BigInt(500);
    t.wait(0.5);
    t.tap("ProduceObj/BuddyOut");
    t.wait(3);
    EXPECT_EQ(DefineData::GetSuperMoney.get(), bills + 1500);
    // Killed during the count: the next start credits it, once.
    DefineData::TempSaveOutSuperMoney = core::BigInt(700);
    t.tap("ProduceObj/BuddyOut");
    t.frame();
    t.restart();
    t.reachLobby();
    t.wait(3);
    EXPECT_EQ(DefineData::GetSuperMoney.get(), bills + 2200);
}

// With videos offered, half an hour's output or more stored opens the offer first, in the room as in the
// lobby; the hourly output's fraction doesn't count.
TEST(RoomIncome, HalfAnHoursOutputOpensTheVideoOfferBeforeTheCollection) {
    drive::TemporaryFolder data;
    TestGame t({.settings = {"host.videos=true"}, .dataFolder = data.path()});
    t.reachLobby();
    openRoom(t);
    DefineData::OutSuperMoney = 20000.5f;
    DefineData::TempSaveOutSuperMoney = core::BigInt(9999);
    t.tap("ProduceObj/BuddyOut");
    EXPECT_EQ(DefineData::TempSaveOutSuperMoney.get(), 0);
    EXPECT_FALSE(t.shows("DialogVideoBill"));
    t.wait(3);
    DefineData::TempSaveOutSuperMoney = core::BigInt(10000);
    t.tap("ProduceObj/BuddyOut");
    t.frame();
    EXPECT_TRUE(t.shows("DialogVideoBill"));
    EXPECT_EQ(DefineData::TempSaveOutSuperMoney.get(), 10000);
}

TEST(RoomIncome, ACollectionSendsFourteenNotesToTheCounterAndTheBubbleBlinksWithTheTicks) {
    drive::TemporaryFolder data;
    TestGame t({.settings = {"host.videos=false"}, .dataFolder = data.path()});
    t.reachLobby();
    if (t.find("panel_dailySign"))
        t.tapAndWait("panel_dailySign/frame/btn_close", 0.5);
    // In the lobby, fifteen notes from Node0.
    DefineData::TempSaveOutSuperMoney = core::BigInt(100);
    t.tap("OutputMeney/BuddyOut");
    t.wait(0.3);
    ASSERT_EQ(t.node("OutputMeney").child("Chaopiao").childCount(), 15u);
    EXPECT_TRUE(t.node("OutputMeney").child("Chaopiao").find("Node0"));
    t.wait(3);
    openRoom(t);
    DefineData::TempSaveOutSuperMoney = core::BigInt(12345);
    t.tap("ProduceObj/BuddyOut");
    t.wait(0.5);
    engine::Node& holder = t.node("Chaopiao");
    ASSERT_EQ(holder.childCount(), 14u);
    for (int i = 1; i <= 14; ++i) {
        const engine::Vec3 at = holder.child("Node" + std::to_string(i)).localPosition();
        EXPECT_TRUE(at.x >= -130 && at.x <= 129 && at.y >= -130 && at.y <= 129) << i;
    }
    t.wait(1.5);
    EXPECT_EQ(holder.childCount(), 0u); // all landed and parked
    EXPECT_EQ(t.node("Addbilltext_count").need<engine::Text>().text(), "+12345");

    // Shown 4.6 s, hidden until the next production tick shows it again and restarts the cycle.
    engine::Node& bubble = t.node("BuddyOut").child("FullMoneyAni");
    room::BallRoom::instance->ActivateAnimation(false);
    EXPECT_FALSE(bubble.activeSelf());
    room::BallRoom::instance->ActivateAnimation(true);
    room::OutputMeney::instance->elapsedTime = 0;
    t.wait(4.4);
    EXPECT_TRUE(bubble.activeSelf());
    t.wait(0.4);
    EXPECT_FALSE(bubble.activeSelf());
    t.wait(0.4);
    EXPECT_TRUE(bubble.activeSelf());
}

// The new art lights up when the upgrading effect ends, the reward follows the end of its highlight, and
// nothing can be touched in between.
TEST(RoomRewards, EachStepOfALevelUpFollowsTheEndOfTheEffectBeforeIt) {
    drive::TemporaryFolder data;
    TestGame t({.settings = {"host.videos=false"}, .dataFolder = data.path()});
    t.reachLobby();
    room_test_detail::openUpgrades(t, 3);
    while (!DefineData::Toogle3ValueMax)
        t.tapAndWait("UpLevelBtn", 0.3);
    t.tap("UpLevelBtn");
    ASSERT_TRUE(t.shows("shengjizhong"));
    const bool rewarded = room::rowOf(room::currentRoom(), 3).gold > 0;
    double now = 0, effectEnd = -1, highlightEnd = -1, rewardAt = -1;
    bool highlightWithEffect = false, touchable = false;
    for (; now < 6 && rewardAt < 0; now += 1.0 / 60) {
        t.frame();
        if (effectEnd < 0 && !t.shows("shengjizhong")) {
            effectEnd = now;
            highlightWithEffect = t.shows("RoomTable/bianliang");
        }
        if (effectEnd >= 0 && highlightEnd < 0 && !t.shows("bianliang"))
            highlightEnd = now;
        if (t.shows("RoomReward"))
            rewardAt = now;
        else if (highlightEnd < 0 || rewarded)
            touchable = touchable || t.tapPoint(t.node("Back")).has_value();
    }
    ASSERT_GT(effectEnd, 1.2);
    EXPECT_TRUE(highlightWithEffect);
    ASSERT_GT(highlightEnd, effectEnd + 0.5);
    EXPECT_FALSE(touchable);
    if (rewarded)
        EXPECT_NEAR(rewardAt - highlightEnd, 0.5, 0.05);
    else
        EXPECT_TRUE(t.tapPoint(t.node("Back")).has_value());
}

TEST(RoomRewards, AKillDuringTheUpgradeEffectLeavesTheRewardOwedAndPaidOnce) {
    drive::TemporaryFolder data;
    TestGame t({.settings = {"host.videos=false"}, .dataFolder = data.path()});
    t.reachLobby();
    room_test_detail::openUpgrades(t, 3);
    for (int step = 0; step < 5; ++step)
        t.tapAndWait("UpLevelBtn", 0.3);
    const std::string gold = t.gold();
    t.tapAndWait("UpLevelBtn", 0.5); // the level-up: the panel closes and the effect plays
    EXPECT_EQ(room::currentRoom().RotateLevel, 2);
    // Nothing can be touched until the reward is paid.
    EXPECT_FALSE(t.tapPoint(t.node("Back")));
    t.restart();
    t.reachLobby();
    EXPECT_EQ(room::pendingReward().kind, room::PendingReward::Level);
    openRoom(t);
    t.wait(3);
    const int reward = room::rowOf(room::currentRoom(), 3).gold;
    EXPECT_EQ(std::stoll(t.gold()), std::stoll(gold) + reward);
    EXPECT_EQ(room::pendingReward().kind, room::PendingReward::None);
    t.tapAndWait("RoomReward/CloseBtn", 0.5);
    t.restart();
    t.reachLobby();
    openRoom(t);
    t.wait(3);
    EXPECT_FALSE(t.shows("RoomReward"));
    EXPECT_EQ(std::stoll(t.gold()), std::stoll(gold) + reward);
}

} // namespace

namespace {

using core::DefineData;
using room_test_detail::openRoom;
using support::TestGame;

TEST(RoomNotices, TooFewBillsOfferAnHoursOutputForExactlyFiveDiamonds) {
    TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    openRoom(t);
    DefineData::GetSuperMoney = core::BigInt(0);
    core::game().myDiamond = 5;
    t.tapAndWait("LevelBtn", 0.3);
    t.tapAndWait("Toggle4", 0.3);
    t.tapAndWait("UpLevelBtn", 0.3);
    ASSERT_TRUE(t.shows("NotMoney"));
    EXPECT_FALSE(t.shows("NotMoney/PanelObj/VideoBtn"));
    EXPECT_EQ(room::currentRoom().Powernumerator, 0);
    t.tapAndWait("NotMoney/PanelObj/SureBtn", 0.3);
    EXPECT_EQ(core::game().myDiamond, 0);
    EXPECT_EQ(DefineData::GetSuperMoney.get(), std::int64_t(DefineData::OutSuperMoney.get()));
    // Without diamonds the offer takes nothing and closes.
    DefineData::GetSuperMoney = core::BigInt(0);
    t.tapAndWait("UpLevelBtn", 0.3);
    t.tapAndWait("NotMoney/PanelObj/SureBtn", 0.3);
    EXPECT_FALSE(t.shows("NotMoney"));
    EXPECT_EQ(DefineData::GetSuperMoney.get(), 0);
}

} // namespace

namespace {

using core::DefineData;

TEST(RoomHints, ALevelUpShowsItsHintOnlyWithMoreBillsThanItsPrice) {
    support::TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    room::Row row = room::rowOf(room::currentRoom(), 3);
    row.increaseCostPerTime = 1000;
    row.upgradeCost = 5000;
    struct Case {
        bool full, complete;
        int bills;
        bool hint;
    };
    for (const Case& c :
         {Case{true, false, 5000, false}, Case{true, false, 5001, true}, Case{false, false, 1000, true},
          Case{false, false, 999, false}, Case{false, true, 1000000, false}}) {
        DefineData::Toogle3ValueMax = c.full;
        DefineData::Toogle3AllMax = c.complete;
        EXPECT_EQ(room::canUpgrade(3, row, c.bills), c.hint) << c.bills << " full " << c.full;
    }
}

TEST(RoomRules, TheCompanionsLevelUpStoresTheRecordsTimeAsText) {
    support::TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    DefineData::GetSuperMoney = core::BigInt("1000000000");
    DefineData::PlayerRoomTime = 9.f; // overwritten, not added to
    room::PurchaseResult last;
    while (room::currentRoom().TimeLevel == 1)
        last = room::buyFacility(5);
    const room::Room room = room::currentRoom();
    EXPECT_EQ(last.kind, room::Purchase::LevelUp);
    EXPECT_EQ(last.art, 1012);
    EXPECT_EQ(DefineData::PlayerRoomTime.get(), room.Time);
    EXPECT_EQ(room.Time, float(room::rowOf({.Level = 1, .TimeLevel = 1}, 5).timeIncrease));
}

// The panel's hints reach its dots through the update event; a dot without news of its own is hidden at the
// first update, and news of an item no dot lists changes nothing.
TEST(RoomHints, ThePanelsDotsFollowTheHintOfEachFacility) {
    support::TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    room_test_detail::openRoom(t);
    engine::Node& extra = t.node("Hall").addChild("dots");
    extra.add<room::RedDotManager>();
    for (const char* name : {"ItemId2", "ItemId5"})
        extra.addChild(name).add<room::RedDotUI>();
    t.frame();
    const room::RedDataManager& hints = room::RedDataManager::Ins();
    hints.UpdateData("ItemId9", 1);
    EXPECT_TRUE(extra.child("ItemId5").activeSelf());
    for (const auto& [value, shown] : {std::pair{0.5f, true}, {0.f, false}, {-1.f, false}, {1.f, true}}) {
        hints.UpdateData("ItemId2", value);
        EXPECT_EQ(extra.child("ItemId2").activeSelf(), shown) << value;
        EXPECT_FALSE(extra.child("ItemId5").activeSelf());
    }

    // In the panel: enough bills for a step of the table, then too few, then the table complete.
    t.tapAndWait("LevelBtn", 0.3);
    t.tapAndWait("Toggle3", 0.3);
    engine::Node& dots = t.node("RedPointObj");
    DefineData::GetSuperMoney = core::BigInt(room::rowOf(room::currentRoom(), 3).increaseCostPerTime);
    t.frame();
    EXPECT_TRUE(dots.child("ItemId2").activeSelf());
    EXPECT_EQ(extra.child("ItemId2").activeSelf(), true); // both managers hear every update
    DefineData::GetSuperMoney = core::BigInt(0);
    t.frame();
    EXPECT_FALSE(dots.child("ItemId2").activeSelf());
    DefineData::GetSuperMoney = core::BigInt("100000000");
    DefineData::Toogle3AllMax = true;
    t.frame();
    EXPECT_FALSE(dots.child("ItemId2").activeSelf());
    EXPECT_TRUE(dots.child("ItemId1").activeSelf());
}

// The panel reads the room when it opens and when a purchase changes it, not in every frame: a file
// spoiled behind its back is only found by the next reader that needs it.
TEST(RoomHints, TheOpenPanelsDotsFollowTheBillsWithoutReadingTheRoomAgain) {
    RoomGame g;
    room_test_detail::openUpgrades(g.game, 3);
    engine::writeFileAtomically(g.data.path() / "BallRoom.json", "{\"BallRoom\":[{\"Lev");
    DefineData::GetSuperMoney = core::BigInt(0);
    g.game.wait(1);
    EXPECT_FALSE(g.game.node("RedPointObj").child("ItemId2").activeSelf());
    EXPECT_FALSE(std::filesystem::exists(g.data.path() / "BallRoom.json.damaged-1"));
}

// In the last room with all four facilities at their last level, the summary dot is off for good, but the
// panel's dots still show each step that the bills pay for.
TEST(RoomHints, TheLastRoomsPanelDotsStayWhileAStepIsAffordable) {
    support::TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    room::Room room = core::newRoomRecord(*core::JsonManager::GetFacilityData(10, 1));
    room.AimLevel = room.RotateLevel = room.PowerLevel = room.TimeLevel = 3;
    core::JsonManager::SaveJsonBall({room}, DefineData::BallRoomFile);
    room_test_detail::openUpgrades(t, 3);
    t.frame();
    EXPECT_FALSE(room::RedDataManager::IsHaveRedPoint());
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(t.node("RedPointObj").child("ItemId" + std::to_string(i)).activeSelf()) << i;
    DefineData::GetSuperMoney = core::BigInt(0);
    t.frame();
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(t.node("RedPointObj").child("ItemId" + std::to_string(i)).activeSelf()) << i;
}

// The cue is long and thin: on both cards it lies across its picture's box, longer than the box is wide and
// within it.
TEST(UpLevel, TheCueLiesAcrossBothCardsAsLargeAsTheyHold) {
    TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    room_test_detail::openUpgrades(t, 4);
    for (const char* side : {"ReadyRoleObj", "LevelRoleObj"}) {
        SCOPED_TRACE(side);
        const engine::Node& box = t.node(std::string(side) + "/Plyaer");
        const engine::Node& cue = box.child("picture");
        EXPECT_GT(cue.rotation, 10);
        EXPECT_GT(cue.size().x, box.size().x);
        const engine::Rect outer = box.screenRect().grown(1), turned = cue.screenRect();
        EXPECT_TRUE(outer.contains(turned.min) && outer.contains(turned.max));
    }
}

// Room 4 is current and the lobby shows room 2: the list opens rooms 1 to 4, previews set the display
// buttons, and choosing room 3 keeps the rest of the lobby's record.
TEST(RoomList, EarlierRoomsArePreviewedAndChosenForTheLobby) {
    support::TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    core::JsonManager::SaveJsonBall({core::newRoomRecord(*core::JsonManager::GetFacilityData(4, 1))},
                                    DefineData::BallRoomFile);
    room::Room hall = core::newRoomRecord(*core::JsonManager::GetFacilityData(2, 1));
    hall.AimLevel = hall.RotateLevel = hall.PowerLevel = hall.TimeLevel = 3;
    hall.Aim = 77;
    core::JsonManager::SaveJsonBall({hall}, DefineData::HallFileFile);
    DefineData::ShowSwitchBallRoomIndex = 2;
    room_test_detail::openRoom(t);
    const auto shown = [&](const char* name) { return t.node("BallRoomPrefab").child(name).activeSelf(); };
    EXPECT_TRUE(shown("SetBallRoom") && shown("BackRoom") && shown("LevelBtn") && shown("RoomProgress"));
    EXPECT_FALSE(shown("NowBallRoomBtn") || shown("NextLevel"));

    t.tapAndWait("BallRoomList", 0.3);
    for (int i = 1; i <= 10; ++i) {
        engine::Node& row = t.node("room_" + std::to_string(i));
        // An open room shows its picture and name; a locked one the drawn curtain under a lock, no name, and
        // can't be tapped.
        EXPECT_EQ(row.child("thumb").need<engine::Image>().picture()->path,
                  i <= 4 ? "BallRoom/Scalepicture/" + std::to_string(i) : "BallRoom/Scalepicture/weijiesuo");
        EXPECT_EQ(row.child("titleimage").activeSelf(), i <= 4) << i;
        EXPECT_EQ(row.child("colckimage").activeSelf(), i > 4) << i;
        EXPECT_EQ(row.child("thumb").need<engine::Button>().interactable(), i <= 4) << i;
        EXPECT_EQ(row.child("showimage").activeSelf(), i == 2) << i;
    }
    t.tapAndWait("room_2/thumb", 0.3);
    EXPECT_FALSE(t.shows("RoomList"));
    EXPECT_TRUE(shown("NowBallRoomBtn") && shown("NextLevel"));
    EXPECT_FALSE(shown("SetBallRoom") || shown("LevelBtn") || shown("RoomProgress") || shown("BackRoom"));

    t.tapAndWait("BallRoomList", 0.3);
    t.tapAndWait("room_3/thumb", 0.3);
    EXPECT_EQ(room::BallRoom::IsTempRoom, 3);
    EXPECT_TRUE(shown("SetBallRoom") && shown("BackRoom") && shown("NextLevel"));
    t.tapAndWait("SetBallRoom", 0.3);
    const room::Room chosen = core::readRoom(DefineData::HallFileFile);
    EXPECT_EQ(chosen.Level, 3);
    EXPECT_EQ(chosen.Aim, 77);
    EXPECT_EQ(chosen.PowerLevel, 3);
    EXPECT_EQ(DefineData::ShowSwitchBallRoomIndex.get(), 3);
    EXPECT_EQ(room::BallRoom::IsTempRoom, 0);
    EXPECT_TRUE(shown("NowBallRoomBtn"));

    // Back to the current room, and then to the lobby's.
    t.tapAndWait("InNowBallRoomBtn", 0.3);
    EXPECT_TRUE(shown("LevelBtn") && shown("RoomProgress") && shown("SetBallRoom") && shown("BackRoom"));
    EXPECT_FALSE(shown("NextLevel") || shown("NowBallRoomBtn"));
    t.tapAndWait("BackRoom", 0.3);
    EXPECT_TRUE(shown("NowBallRoomBtn") && shown("NextLevel"));
    EXPECT_FALSE(shown("LevelBtn") || shown("BackRoom"));
}

// A complete facility's tab opens the progress notice each time it is shown, except in the last room, whose
// finished facility shows one picture in place of its two sides.
TEST(RoomPanel, ACompleteFacilityShowsItsProgressOrTheLastRoomsPicture) {
    support::TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    const auto finishedCue = [](int roomNumber) {
        room::Room room = core::newRoomRecord(*core::JsonManager::GetFacilityData(roomNumber, 1));
        room.PowerLevel = 3;
        room.Powernumerator = room.Powerdenominator = room::rowOf(room, 4).progressIncreaseTimes;
        core::JsonManager::SaveJsonBall({room}, DefineData::BallRoomFile);
    };
    finishedCue(9);
    DefineData::Toogle4ValueMax = DefineData::Toogle4AllMax = true;
    room_test_detail::openRoom(t);
    t.tapAndWait("LevelBtn", 0.3);
    for (int shown = 0; shown < 2; ++shown) {
        t.tapAndWait("Toggle4", 0.3);
        ASSERT_TRUE(t.shows("Progress")) << shown;
        t.tapAndWait("Progress/PanelObj/SureBtn", 0.3);
        EXPECT_FALSE(t.shows("Progress"));
        t.tapAndWait("Toggle2", 0.3);
    }
    EXPECT_FALSE(t.node("UpLevelPrefab").child("MaxRoleObj").activeSelf());
    t.tapAndWait("CloseBtn", 0.3);

    finishedCue(10);
    t.tapAndWait("LevelBtn", 0.3);
    t.tapAndWait("Toggle4", 0.3);
    engine::Node& panel = t.node("UpLevelPrefab");
    EXPECT_TRUE(panel.child("MaxRoleObj").activeSelf());
    EXPECT_FALSE(panel.child("ReadyRoleObj").activeSelf() || panel.child("LevelRoleObj").activeSelf());
    EXPECT_FALSE(t.shows("Progress"));
    t.tapAndWait("Toggle3", 0.3);
    EXPECT_TRUE(panel.child("ReadyRoleObj").activeSelf() && panel.child("LevelRoleObj").activeSelf());
    EXPECT_FALSE(panel.child("MaxRoleObj").activeSelf());
}

// Every fixed label of the panel is on show somewhere in it: the overview, a facility while it steps, when its
// level is full and when it is complete. "Cancel" has no place: the panel closes by its round button.
TEST(RoomPanel, EveryLabelOfThePanelIsShownInThePlayersLanguage) {
    for (const char* language : {"ChineseSimplified", "English"}) {
        SCOPED_TRACE(language);
        support::TestGame t({.settings = {"host.videos=false", std::string("device.language=") + language}});
        t.reachLobby();
        std::vector<std::string> shown;
        const auto look = [&] {
            for (engine::Node* node : t.activeNodes())
                if (const auto* text = node->get<engine::Text>(); text && node->isUnder(t.node("UpLevelPrefab")))
                    shown.push_back(text->text());
        };
        room_test_detail::openUpgrades(t, 2);
        look();
        t.tapAndWait("Toggle1", 0.3);
        look();
        t.tapAndWait("Toggle2", 0.3);
        for (int step = room::currentRoom().Aimdenominator; step > 0; --step)
            t.tapAndWait("UpLevelBtn", 0.3);
        ASSERT_TRUE(DefineData::Toogle2ValueMax.get());
        look();
        EXPECT_EQ(t.text("LevelRoleObj/T4/T42"),
                  fmt::format("+{}", room::rowOf(room::currentRoom(), 2).upgradeRewardPlayerExperience));
        EXPECT_EQ(t.text("ReadyRoleObj/DownDescribeObj/T12").rfind(core::tr("100200"), 0), 0u)
            << "the card names its attribute";
        // A complete cue.
        room::Room room = room::currentRoom();
        room.PowerLevel = 3;
        room.Powernumerator = room.Powerdenominator = room::rowOf(room, 4).progressIncreaseTimes;
        core::JsonManager::SaveJsonBall({room}, DefineData::BallRoomFile);
        DefineData::Toogle4ValueMax = DefineData::Toogle4AllMax = true;
        t.tapAndWait("Toggle4", 0.3);
        look();
        for (int key = 100193; key <= 100223; ++key) {
            const std::string words = core::tr(std::to_string(key));
            EXPECT_TRUE(std::ranges::any_of(
                shown, [&](const std::string& s) { return s.find(words) != std::string::npos; }))
                << key << " " << words;
        }
    }
}

// Presses within 0.2 s of an accepted one are dropped, the close button's among them.
TEST(RoomPanel, PressesTooCloseTogetherMakeOnePurchase) {
    support::TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    room_test_detail::openUpgrades(t, 2);
    t.tapAndWait("UpLevelBtn", 0.1);
    t.tapAndWait("UpLevelBtn", 0.1);
    EXPECT_EQ(room::currentRoom().Aimnumerator, 1);
    t.tapAndWait("UpLevelBtn", 0.05);
    t.tapAndWait("PanelObj/CloseBtn", 0.3);
    EXPECT_EQ(room::currentRoom().Aimnumerator, 2);
    EXPECT_TRUE(t.shows("UpLevelPrefab"));
    t.tapAndWait("UpLevelPrefab/PanelObj/CloseBtn", 0.3);
    EXPECT_FALSE(t.shows("UpLevelPrefab"));
}

} // namespace

namespace {

// The lobby's counters read what is stored, after every road back to the lobby: the room (an upgrade step
// and a collection there), a collection in the lobby itself and the shop opened from the ranked panel.
TEST(LobbyCounters, ReadTheStoreAfterEveryRoadBack) {
    support::TestGame t({.settings = {"host.videos=false"}});
    t.reachLobby();
    const auto expectCountersTrue = [&](const std::string& road) {
        SCOPED_TRACE(road);
        const auto shown = [](const char* name) { return lobby::hall()->child(name).need<engine::Text>().text(); };
        EXPECT_EQ(shown("textBill"), game().myBill(0));
        EXPECT_EQ(shown("textGold"), game().myGold(0));
        EXPECT_EQ(shown("textDiamond"), std::to_string(game().myDiamond.get()));
        EXPECT_EQ(shown("text_energy"), std::to_string(game().myEnergy.get()));
    };
    if (t.find("panel_dailySign"))
        t.tapAndWait("panel_dailySign/frame/btn_close", 0.5);
    DefineData::GetSuperMoney = core::BigInt("50000");
    lobby::hall()->updateProperty();
    t.tapAndWait("btnShop", 0.5);
    t.tapAndWait("panel_shop/bar/btnGoHome", 0.5);
    expectCountersTrue("the shop");

    room_test_detail::openRoom(t);
    t.tapAndWait("LevelBtn", 0.3);
    t.tapAndWait("Toggle2", 0.3);
    t.tapAndWait("UpLevelBtn", 0.5);
    t.tapAndWait("UpLevelPrefab/PanelObj/CloseBtn", 0.3);
    DefineData::TempSaveOutSuperMoney = core::BigInt(1000);
    t.tapAndWait("ProduceObj/BuddyOut", 3);
    t.tapAndWait("Back", 1.5);
    ASSERT_LT(DefineData::GetSuperMoney.get(), core::BigInt(51000)) << "the step was paid";
    expectCountersTrue("an upgrade step and a collection in the room");

    DefineData::TempSaveOutSuperMoney = core::BigInt(800);
    t.tapAndWait("OutputMeney/BuddyOut", 3);
    expectCountersTrue("a collection in the lobby");

    // Gold bought in the shop that the ranked panel opened: the panel's own counter follows.
    game().myDiamond = 10;
    t.tapAndWait("btnRank", 0.5);
    t.tapAndWait("btn_buyGold", 0.5);
    t.tapAndWait("btn_gold_0", 2);
    t.tapAndWait("gongxihuode/tapArea", 0.3);
    t.tapAndWait("panel_shop/bar/btnGoHome", 0.5);
    expectCountersTrue("gold bought from the ranked panel");
    EXPECT_EQ(t.text("btn_buyGold/text_count"), game().myGold(0));
}

} // namespace
