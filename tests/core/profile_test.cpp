/*
 * Checks the player's profile, item ownership, rewards and progress against the stored
 * preferences. Values are read from the store at each access and written back on assignment, so
 * tests can change either side and look at the other. Unusable stored values are logged and
 * replaced on reading. Rewards go through grantReward, which picks a counter or an item from a
 * code; adding experience can raise the account level within the same assignment.
 */
#include "core/define_data.h"
#include "core/items.h"
#include "core_fixture.h"

namespace {

using namespace prelude;

using core::game;
using core::Item;
using core::ItemKind;
using core::Ownership;
using support::TestGame;

TEST(Profile, FreshValues) {
    TestGame driver;
    auto& g = game();
    // Called with 0 it leaves the balance alone, and the result is text, hence the quotes.
    EXPECT_EQ(g.myGold(0, false), "50000");
    EXPECT_EQ(g.myDiamond, 10);
    EXPECT_EQ(g.myTicket, 1);
    EXPECT_EQ(g.myEnergy, 10);
    EXPECT_EQ(g.myNickName.get(), "1234");
    // One sum for three switches, each expected to be 1.
    EXPECT_EQ(g.musicSwitch + g.SoundSwitch + g.VibrateSwitch, 3);
    EXPECT_EQ(g.m_nLanguage, -1);
    EXPECT_EQ(g.ShootPowerSliderLeft, 1);
    EXPECT_EQ(g.myCanExchangeCount, 10);
    EXPECT_EQ(g.myChallengeIndex, 1);
    EXPECT_EQ(g.UserAge, 18);
    EXPECT_EQ(g.m_nMyRankLevel + g.m_nMyAccountLevel + g.m_nMyAccountExp, 0);
}

TEST(Profile, EveryReadAsksTheStore) {
    TestGame driver;
    prefs().setInt("qv_fesko_diamond", 77);
    // The game saw no call, only a changed store; a value cached in the profile would still be 10.
    EXPECT_EQ(game().myDiamond, 77);
    game().myTicket += 4;
    EXPECT_EQ(prefs().getInt("qv_fesko_ticket"), 5);
    prefs().clear();
    // With its key gone the ticket count falls back to its start value, not to 0.
    EXPECT_EQ(game().myTicket, 1);
}

TEST(Profile, UnusableStoredValuesAreReportedAndReadAsTheNearestValid) {
    TestGame driver;
    core_test::LoggedLines logged;
    prefs().setInt("UseCueIndex", 99);
    prefs().setInt("qv_fesko_headindex", -3);
    prefs().setText("qv_fesko_diamond", "many");
    prefs().setInt("HasTableIndex4", 7);
    prefs().setText(core::kEnergyRestoreTimeKey, "yesterday");
    // Numbers outside the range move to the nearest end: 99 to the last cue, -3 to 0, table state
    // 7 to 2. Text where a number belongs has no nearest value, so diamonds read as their start
    // value 10, and an unreadable time reads as no time.
    EXPECT_EQ(game().m_nUseCueIndex, core::kCueCount - 1);
    EXPECT_EQ(game().cueInUse().strCueIndex, "5-5");
    EXPECT_EQ(game().myHeadIndex, 0);
    EXPECT_EQ(game().myDiamond, 10);
    EXPECT_EQ(game().m_bGetTableIndexHas(4, -1), 2);
    EXPECT_FALSE(core::storedTime(core::kEnergyRestoreTimeKey));
    for (const char* key :
         {"UseCueIndex", "qv_fesko_headindex", "qv_fesko_diamond", "HasTableIndex4", core::kEnergyRestoreTimeKey})
        EXPECT_TRUE(logged.contains(key)) << key;
}

TEST(Items, OwnershipIsStoredPerKindAndPosition) {
    TestGame driver;
    // A second argument of 0 or more stores that state, and this call returns 0 rather than the
    // new state; -1 only reads.
    EXPECT_EQ(game().m_bGetCueIndexHas(5, 2), 0);
    EXPECT_EQ(prefs().getInt("HasCueIndex5"), 2);
    EXPECT_EQ(game().m_bGetCueIndexHas(5, -1), 2);
    EXPECT_EQ(game().m_bGetCueIndexHas(12, -1), 0);
    game().m_bGetInHoleSpecialIndexHas(12, 1);
    EXPECT_EQ(prefs().getInt("HasInHoleSpecialIndex12"), 1);
    // Position 12 was set for the in-hole effects; the shot effects have a key of their own and
    // stay at 0.
    EXPECT_EQ(game().m_bGetShootSpecialIndexHas(12, -1), 0);
}

TEST(Items, AGrantNeverLowersTheState) {
    TestGame driver;
    const Item cue{ItemKind::Cue, 3};
    cue.equip();
    ASSERT_EQ(cue.state(), Ownership::InUse);
    ASSERT_EQ(game().m_nUseCueIndex, 3);
    const Item table{ItemKind::Table, 7}, effect{ItemKind::ShootSpecial, 2};
    game().m_bGetShootSpecialIndexHas(2, 1);

    // The three items start at different states: in use, not owned and owned. The grant must raise
    // only the table.
    for (const Item& item : {cue, table, effect})
        core::grantReward(item.rewardCode(), 1);
    EXPECT_EQ(cue.state(), Ownership::InUse);
    EXPECT_EQ(table.state(), Ownership::Owned);
    EXPECT_EQ(effect.state(), Ownership::Owned);
    EXPECT_EQ(game().m_nUseCueIndex, 3);
    // The cue's power still matches the equipped cue, so the grants did not disturb it.
    EXPECT_EQ(game().m_nCuePower, game().listCueAttribute[3].nStrength);
}

TEST(Items, RewardCodesReachTheRightCounter) {
    TestGame driver;
    core::grantReward(core::RewardGold, 500);
    core::grantReward(core::RewardDiamonds, 2);
    core::grantReward(core::RewardBills, 1000);
    core::grantReward(core::RewardTickets, 3);
    core::grantReward(core::RewardExperience, 40);
    core::grantReward(core::RewardEnergy, 15);
    core::grantReward(2000 + 13, 1);
    EXPECT_EQ(game().myGold(0, false), "50500");
    EXPECT_EQ(game().myDiamond, 12);
    // Bills and gold are separate counters with the same start: 50000 + 1000 here, 50000 + 500
    // above.
    EXPECT_EQ(core::DefineData::GetSuperMoney.get(), 51000);
    EXPECT_EQ(game().myTicket, 4);
    EXPECT_EQ(game().m_nMyAccountLevel, 1);
    // Level 0 takes 30 experience, so 40 gives level 1 with 10 left over.
    EXPECT_EQ(game().m_nMyAccountExp, 10);
    EXPECT_EQ(game().myEnergy, 25) << "rewards pass the regeneration limit";
    // Code 2000 + 13 is the in-hole effect at position 13.
    EXPECT_EQ(game().m_bGetInHoleSpecialIndexHas(13, -1), 1);

    driver.expectProblem("of type 3010");
    core::grantReward(3010, 1);
}

TEST(Progress, OneRankStepAtATime) {
    struct Case {
        int level, stars, levelAfter, starsAfter;
    };
    // The step's cost is taken off and the rest carried over: 4 stars at level 9 pay 3 and leave 1
    // at level 10. Seven stars at level 0 pay 2 and rise one level, though 5 remain. Level 30 is
    // the top and keeps its stars.
    const Case cases[] = {
        {4, 2, 5, 0}, {9, 4, 10, 1}, {10, 1, 10, 1}, {0, 1, 0, 1}, {0, 7, 1, 5}, {29, 5, 30, 0}, {30, 9, 30, 9},
    };
    TestGame driver;
    for (const Case& each : cases) {
        game().m_nMyRankLevel = each.level;
        game().m_nMyRankExp = each.stars;
        game().CheckRankLevelUp();
        EXPECT_EQ(game().m_nMyRankLevel, each.levelAfter) << each.level << "/" << each.stars;
        EXPECT_EQ(game().m_nMyRankExp, each.starsAfter) << each.level << "/" << each.stars;
    }
}

TEST(Progress, ExperienceRaisesTheAccountLevel) {
    struct Case {
        int level, experience, gain, levelAfter, experienceAfter;
    };
    // Level 0 takes 30 and level 1 takes 100, so 150 ends at level 2 with 20. From 14 to 15 takes
    // the full 5,000,000: 4,000,000 + 3,000,000 is capped to that and leaves 0. At level 15
    // experience stays, up to the cap.
    const Case cases[] = {
        {0, 0, 150, 2, 20},
        {0, 0, 29, 0, 29},
        {14, 10, 5'000'000, 15, 0},
        {14, 4'000'000, 3'000'000, 15, 0},
        {15, 4'999'000, 5'000, 15, 5'000'000},
        {3, 0, 6'000'000, 12, 1'827'000}, // capped at 5,000,000 first, then levels 4 to 12
    };
    TestGame driver;
    for (const Case& each : cases) {
        // The level is written first, because writing experience can raise whatever level is
        // stored at that moment.
        game().m_nMyAccountLevel = each.level;
        game().m_nMyAccountExp = each.experience;
        game().m_nMyAccountExp += each.gain;
        EXPECT_EQ(game().m_nMyAccountLevel, each.levelAfter) << each.level << " + " << each.gain;
        EXPECT_EQ(game().m_nMyAccountExp, each.experienceAfter) << each.level << " + " << each.gain;
    }
    game().m_nMyAccountLevel = 40;
    // A stored level above the top reads as 15.
    EXPECT_EQ(game().m_nMyAccountLevel, 15);
}

TEST(Progress, ALevelUpAwayFromTheLobbyWaitsForIt) {
    TestGame driver;
    ASSERT_EQ(scene().name(), core::kLoadingScene);
    game().m_nMyAccountExp += 30;
    EXPECT_EQ(game().m_nMyAccountLevel, 1);
    // Away from the lobby the level-up leaves a flag for later. In the lobby the event is sent at
    // once and the flag stays down.
    EXPECT_TRUE(game().g_bNeedShowLevelUp);

    driver.reachLobby();
    // Lowered by hand, so that finding it down at the end says something about the second
    // level-up.
    game().g_bNeedShowLevelUp = false;
    int told = 0;
    core::events().accountLevelChanged.connect([&] { ++told; });
    // Exactly what level 1 takes, starting from no experience.
    game().m_nMyAccountExp += 100;
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(game().g_bNeedShowLevelUp);
}

} // namespace
