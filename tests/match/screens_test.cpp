// The result panels, the rank reward, the challenge bar and the lucky-target layouts.
#include "core/game_manager.h"
#include "core/items.h"
#include "engine/base/strings.h"
#include "match/challenge.h"
#include "match/lucky_target.h"
#include "match/rank_panels.h"
#include "support/test_game.h"
#include "table/cue_ball_controller.h"
#include "table/ui_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using namespace prelude;
using core::game;
using core::GameMode;
using support::TestGame;

// Turns on the developer buttons. The tests below tap btn_developer and then btn_win or btn_lose,
// so that a game ends at once without being played.
drive::Options developer() {
    return {.settings = {"developer=true"}};
}

// A name that isn't in the scene counts as not shown, just like a node that is there but hidden. A
// hidden parent hides the line too, because the whole hierarchy has to be active.
bool lineShown(TestGame& driver, const char* name) {
    Node* line = driver.find(name);
    return line && line->activeInHierarchy();
}

// The panel's shown buttons stand evenly about its middle.
void expectButtonsCentred(TestGame& driver, const char* panel) {
    const float middle = driver.node(panel).screenRect().center().x;
    // The infinities let the first shown button set both ends. If no button were shown, the sum
    // below would be NaN and the check would fail instead of passing on an empty row.
    float least = INFINITY, most = -INFINITY;
    for (const Node* button : driver.node(std::string(panel) + "/frame/buttons").children())
        if (button->activeSelf()) {
            least = std::min(least, button->screenRect().min.x);
            most = std::max(most, button->screenRect().max.x);
        }
    // The sum of the two ends is twice the centre of the row. Buttons from 700 to 1220 give 1920,
    // which fits a middle of 960. A tolerance of 1 on the sum allows the centre to be off by half
    // a unit.
    EXPECT_NEAR(least + most, 2 * middle, 1) << panel << "'s buttons from " << least << " to " << most;
}

TEST(ResultPanels, AMatchRoomWinShowsItsRewardsAndItsNextGameReopensTheMatchRooms) {
    TestGame driver(developer());
    driver.run("start 1 2");
    // Set after the start and before the win, so the reward is worked out from 500: the panel has
    // to show twice that, 1000.
    game().m_nEnterCostGold = 500;
    // Read after the start, so that the difference below is what the win alone paid. The driver
    // hands gold over as text.
    const std::int64_t before = std::stoll(driver.gold());
    driver.tap("btn_developer");
    driver.tapAndWait("btn_win", 1);
    ASSERT_TRUE(driver.shows("gongxihuosheng"));
    EXPECT_EQ(driver.text("txt_rewardGold"), "1000");
    EXPECT_EQ(std::stoll(driver.gold()), before + 1000);
    EXPECT_TRUE(lineShown(driver, "obj_rewardGold"));
    EXPECT_TRUE(lineShown(driver, "obj_rewardExp"));
    EXPECT_FALSE(lineShown(driver, "obj_rewardTicket"));
    EXPECT_FALSE(lineShown(driver, "obj_rewardEnergy"));
    // The win asks for a rating, over the panel.
    ASSERT_TRUE(driver.shows("panel_Comment"));
    driver.wait(0.5);
    driver.tap("panel_Comment/bg/closebtn");

    // The wait has to cover the change to the lobby, since the checks below read what the lobby
    // did with the rematch request.
    driver.tapAndWait("btn_nextStage", 2);
    EXPECT_EQ(scene().name(), core::kHallScene);
    EXPECT_EQ(game().nGameMode, GameMode::MatchRoom);
    // The lobby has taken the rematch and opened the match rooms again.
    EXPECT_FALSE(game().m_bNeedRematch);
    EXPECT_TRUE(driver.shows("panel_match"));
}

// The video doubles the gold of a win, so the win panel offers it only where the win paid gold: not at the
// end of a two-player series, not in practice, not for a game that cost nothing to enter.
TEST(ResultPanels, TheWinVideoIsOfferedOnlyWhereTheWinPaidGold) {
    // `start` is a driver command, `entry` the gold the game is said to have cost, and `offered`
    // whether the video button must be there.
    struct Case {
        const char* start;
        int entry;
        bool offered;
    };
    // Only the first case has an entry above zero, so only there does a win pay gold that the
    // video could double.
    for (const Case& c : {Case{"start 1 2", 500, true}, Case{"start 3", 0, false}, Case{"start 2", 0, false},
                          Case{"start 0 1", 0, false}}) {
        SCOPED_TRACE(c.start);
        TestGame driver(developer());
        driver.run(c.start);
        game().m_nEnterCostGold = c.entry;
        // Five wins and three make eight games behind this one. The scores are set in every case,
        // so that one loop body serves all the modes.
        game().m_nLocalDoubleLeftWin = 5;
        game().m_nLocalDoubleRightWin = 3; // the ninth game of a series ends it
        driver.tap("btn_developer");
        driver.tapAndWait("btn_win", 1);
        ASSERT_TRUE(driver.shows("gongxihuosheng"));
        EXPECT_EQ(lineShown(driver, "btn_videoReward"), c.offered);
        EXPECT_TRUE(lineShown(driver, "btn_nextStage"));
        expectButtonsCentred(driver, "gongxihuosheng");
    }
}

// Whichever buttons a lost game's panel shows, they stand about its middle: with the video, without it
// (a challenge, a game that cost nothing, videos switched off) and once the video has been watched.
TEST(ResultPanels, TheLosePanelsButtonsStandAboutItsMiddle) {
    // `watch` plays the video before the buttons are counted. `panel` is part of the case because
    // a lost rank game opens a panel of its own.
    struct Case {
        const char* start;
        int entry;
        bool videos, watch;
        const char* panel;
        int buttons;
    };
    // The first two cases differ only in `watch`: three buttons with the video on offer, two once
    // it has been watched. The others reach two through a free game, through videos switched off
    // or through a mode that offers none.
    for (const Case& c :
         {Case{"start 0 1", 2000, true, false, "yihanshibai", 3},
          Case{"start 0 1", 2000, true, true, "yihanshibai", 2},
          Case{"start 0 1", 0, true, false, "yihanshibai", 2},
          Case{"start 1 2", 500, false, false, "yihanshibai", 2}, Case{"start 5", 0, true, false, "yihanshibai", 2},
          Case{"start 4", 0, true, false, "RankModeLose", 3},
          Case{"start 4", 0, false, false, "RankModeLose", 2}}) {
        SCOPED_TRACE(fmt::format("{}, entry {}, videos {}, watched {}", c.start, c.entry, c.videos, c.watch));
        TestGame driver(developer());
        driver.run(c.start);
        game().m_nEnterCostGold = c.entry;
        // Both values have to be in place before the loss, because the panel opens on it and picks
        // its buttons then.
        game().g_bIsNeedVideoAd = c.videos;
        driver.tap("btn_developer");
        driver.tapAndWait("btn_lose", 1);
        ASSERT_TRUE(driver.shows(c.panel));
        // Watching leaves the reward popup over the panel. The tap on tapArea closes it, so that
        // the buttons are measured with the panel in its final state.
        if (c.watch) {
            driver.tapAndWait("btn_video", 3);
            driver.tapAndWait("tapArea", 0.5);
        }
        const auto shown = driver.node(std::string(c.panel) + "/frame/buttons").children();
        // The hidden buttons remain children of the row, so counting the children alone would give
        // too many.
        EXPECT_EQ(std::ranges::count_if(shown, &Node::activeSelf), c.buttons);
        expectButtonsCentred(driver, c.panel);
    }
}

TEST(ResultPanels, TheLoseVideoReturnsTheEntryOnceAndTheLobbyForgetsTheMode) {
    TestGame driver(developer());
    driver.run("start 0 1");
    game().m_nEnterCostGold = 2000;
    driver.tap("btn_developer");
    driver.tapAndWait("btn_lose", 1);
    ASSERT_TRUE(driver.shows("yihanshibai"));
    // Read after the loss, so the 2000 expected below can come only from the video.
    const std::int64_t before = std::stoll(driver.gold());
    driver.tapAndWait("btn_video", 3);
    EXPECT_EQ(std::stoll(driver.gold()), before + 2000);
    EXPECT_FALSE(lineShown(driver, "btn_video"));
    // The host reporting the same video again pays nothing more.
    driver.sendFromHost("watchVideoComplete");
    driver.wait(1);
    EXPECT_EQ(std::stoll(driver.gold()), before + 2000);
    // The returned entry shows in the reward popup, which a tap closes.
    ASSERT_TRUE(driver.shows("gongxihuode"));
    driver.tapAndWait("tapArea", 0.5);
    EXPECT_FALSE(driver.shows("gongxihuode"));

    // Leaving for the lobby has to clear the game mode, unlike the next-game button of a match
    // room, which keeps it.
    driver.tapAndWait("btn_goHome", 1);
    EXPECT_EQ(scene().name(), core::kHallScene);
    EXPECT_EQ(game().nGameMode, GameMode::None);
}

TEST(RankReward, ATierPaysOnceHoweverOftenItIsReached) {
    TestGame driver(developer());
    driver.run("start 4");
    // One step below a tier: the win lifts the rank from level 4 to 5, and level 5 is tier 1, the
    // number that ends the preference key read below.
    game().m_nMyRankLevel = 4;
    game().m_nMyRankExp = 2;
    const std::int64_t gold = std::stoll(driver.gold());
    const int diamonds = game().myDiamond, tickets = game().myTicket;
    driver.tap("btn_developer");
    driver.tapAndWait("btn_win", 1);
    ASSERT_TRUE(driver.shows("RankModeWin"));
    ASSERT_TRUE(driver.shows("RankLevelUp"));
    EXPECT_EQ(game().m_nMyRankLevel, 5);
    // This stored mark is what keeps the tier from paying a second time. It is kept per tier, not
    // per level.
    EXPECT_EQ(prefs().getInt("qv_fesko_rank_level_reward_1", 0), 1);
    EXPECT_EQ(game().myDiamond, diamonds + 30);
    EXPECT_EQ(game().myTicket, tickets + 3);
    // The second opening is compared with this amount and not with the one from before the win, so
    // gold that came with the win itself can't blur the result.
    const std::int64_t afterFirst = std::stoll(driver.gold());
    // A lower bound, because the win may bring gold besides the tier's 30000.
    EXPECT_GE(afterFirst, gold + 30000);

    // Dropped below the tier and back: the dialog may open again, but pays nothing.
    match::openRankLevelUp();
    driver.wait(0.5);
    EXPECT_EQ(std::stoll(driver.gold()), afterFirst);
    EXPECT_EQ(game().myDiamond, diamonds + 30);
}

// The tier's item is added to what the player has: one already in use stays in use.
TEST(RankReward, TheTierItemOnlyEverRaisesItsState) {
    using core::Item;
    using core::ItemKind;
    using core::Ownership;
    // `before` is the item's state when the dialog opens and `after` the state it must have then.
    // A reward may lift None to Owned but must not pull InUse down to Owned.
    struct Case {
        int tier;
        Item item;
        Ownership before, after;
    };
    // The profile's own setter, which writes any state it is given.
    const auto store = [](Item item, Ownership state) {
        using Setter = int (core::Profile::*)(int, int);
        // The array is indexed by the item's kind, so its order has to follow the values of
        // ItemKind. A kind added or moved there needs the same change here, or the wrong setter is
        // called.
        constexpr Setter setters[] = {&core::Profile::m_bGetCueIndexHas, &core::Profile::m_bGetShootSpecialIndexHas,
                                      &core::Profile::m_bGetInHoleSpecialIndexHas,
                                      &core::Profile::m_bGetTableIndexHas};
        (game().*setters[int(item.kind)])(item.index, int(state));
    };
    TestGame driver;
    driver.run("start 4");
    // The first two cases give the same table of tier 4, once in use and once not owned, so the
    // loop has to undo the first before it can set up the second.
    const Case cases[] = {
        {4, {ItemKind::Table, 5}, Ownership::InUse, Ownership::InUse},
        {4, {ItemKind::Table, 5}, Ownership::None, Ownership::Owned},
        {1, *Item::fromIndexText(ItemKind::Cue, "1-6"), Ownership::InUse, Ownership::InUse},
        {2, {ItemKind::ShootSpecial, 3}, Ownership::Owned, Ownership::Owned},
        {3, {ItemKind::InHoleSpecial, 4}, Ownership::None, Ownership::Owned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << ", before " << int(c.before));
        // Putting item 0 in use takes the place of whatever an earlier case left in use. Without
        // it, table 5 would still be the one in use when the second case stores None for it.
        Item{c.item.kind, 0}.equip();
        // An item in use goes through equip, so that the kind's record of what is in use names it
        // as well. The bare setter is enough for the other states.
        if (c.before == Ownership::InUse)
            c.item.equip();
        else
            store(c.item, c.before);
        // Stops here if the setup didn't take, since the state after the dialog would then prove
        // nothing.
        ASSERT_EQ(c.item.state(), c.before);
        // Forgets that the tier was paid. Tier 4 comes up twice, and its second case would
        // otherwise get no item at all.
        prefs().remove("qv_fesko_rank_level_reward_" + std::to_string(c.tier));
        // A tier begins at five times its number, so tier 4 is level 20.
        game().m_nMyRankLevel = c.tier * 5;
        match::openRankLevelUp();
        driver.wait(0.2);
        EXPECT_EQ(c.item.state(), c.after);
        // Both sides have to agree: the item is the one in use exactly when InUse is expected. For
        // a merely owned item this shows that the reward didn't equip it.
        EXPECT_EQ(Item::inUse(c.item.kind) == c.item, c.after == Ownership::InUse) << "one item of the kind in use";
        // The dialog goes before the next case opens its own, and the frame lets the scene catch
        // up with that.
        driver.node("RankLevelUp").destroy();
        driver.frame();
    }
}

// Ten shots, less one for every full ten stages, but never under three. Stage 69 gives 10 - 6 = 4
// and stage 70 gives 3. Stage 80 would come to 2 and is held at 3.
TEST(Challenge, ShotsPerStage) {
    const std::pair<int, int> cases[] = {{1, 10}, {9, 10}, {10, 9}, {69, 4}, {70, 3}, {79, 3}, {80, 3}, {200, 3}};
    for (const auto& [stage, shots] : cases)
        EXPECT_EQ(match::challengeShots(stage), shots) << stage;
}

TEST(Challenge, RunningOutOffersOneReliveOfTwoShotsThenTheStageIsLost) {
    TestGame driver;
    // Stage 75 lies in the range with the fewest shots, 10 - 7 = 3, so three calls are enough to
    // run out.
    prefs().setInt("qv_fesko_challenge_index", 75);
    driver.run("start 5");
    auto& top = scene().need("obj_challengeGameTop").need<match::ChallengeTopInfo>();
    EXPECT_EQ(top.m_nLeaveShootCount, 3);
    // Balls must still be needed, or running out of shots would not lose the stage.
    EXPECT_GT(top.m_nNeedShootInCount, 0);
    for (int i = 0; i < 3; ++i)
        top.ShootCountReduce();
    driver.wait(0.5);
    ASSERT_TRUE(driver.shows("DialogCanRelive"));
    // One diamond short of the price of 5, to test the boundary from below. The exact price
    // follows further down and leaves 0.
    game().myDiamond = 4;
    driver.tapAndWait("btn_continue", 0.5);
    EXPECT_TRUE(driver.shows("DialogCanRelive")); // too few diamonds: the dialog stays, under a prompt
    EXPECT_EQ(driver.text("text_info"), "Not enough diamonds.");
    // Closes the prompt, which lies over the dialog, so that btn_continue can be reached again.
    driver.tapAndWait("btn_sure", 0.5);
    game().myDiamond = 5;
    driver.tapAndWait("btn_continue", 0.5);
    EXPECT_FALSE(driver.shows("DialogCanRelive"));
    EXPECT_EQ(game().myDiamond, 0);
    EXPECT_EQ(top.m_nLeaveShootCount, 2);
    // These use up the two shots the relive gave. The relive is spent by now, so the stage is lost
    // without a second offer.
    top.ShootCountReduce();
    top.ShootCountReduce();
    driver.wait(1);
    EXPECT_TRUE(game().g_player1Lose);
    EXPECT_FALSE(driver.shows("DialogCanRelive"));
    EXPECT_TRUE(driver.shows("yihanshibai"));
}

TEST(Challenge, PottingEveryBallOfTheLayoutWinsTheStageAtOnce) {
    TestGame driver;
    prefs().setInt("qv_fesko_challenge_index", 1);
    driver.run("start 5");
    auto& top = scene().need("obj_challengeGameTop").need<match::ChallengeTopInfo>();
    const int need = top.m_nNeedShootInCount;
    // With fewer than two balls the loop below would pot nothing, and the check that the stage
    // isn't won early would be empty.
    ASSERT_GE(need, 2);
    for (int i = 0; i < need - 1; ++i)
        top.CheckIsVaildInHole(1);
    EXPECT_FALSE(game().g_player1Win);
    // The loop reports ball 1 again and again and each report counts. The last one is the 8, which
    // completes the stage like any other ball.
    top.CheckIsVaildInHole(8);
    EXPECT_TRUE(game().g_player1Win);
}

TEST(Challenge, AReplayWithoutEnergyWaitsForTheBoughtEnergyAndThenRunsItself) {
    TestGame driver;
    prefs().setInt("qv_fesko_challenge_index", 1);
    driver.run("start 5");
    // No energy for the replay, and more than enough diamonds to buy some.
    game().myEnergy = 0;
    game().myDiamond = 100;
    // A mark on this table's UI root, which a reloaded table starts without.
    table::UIManager::Instance()->nShowLuckyOpenBallRateNeedCount = 7;
    table::UIManager::Instance()->restartGame();
    driver.wait(0.5);
    ASSERT_TRUE(driver.shows("DialogBuyEnergy"));
    // The mark is still there, so the request for a replay has not reloaded the table while the
    // purchase is open.
    EXPECT_EQ(table::UIManager::Instance()->nShowLuckyOpenBallRateNeedCount, 7);
    driver.tapAndWait("btn_buy", 1);
    // The bought energy is spent on the replay, which reloaded the table.
    EXPECT_EQ(game().myEnergy, 0);
    EXPECT_FALSE(driver.shows("DialogBuyEnergy"));
    // The instance is fetched afresh, because the reload replaced the UI root that carried the
    // mark.
    ASSERT_TRUE(table::UIManager::Instance());
    EXPECT_EQ(table::UIManager::Instance()->nShowLuckyOpenBallRateNeedCount, 0);
}

TEST(LuckyTarget, APrizeShowsInTheRewardPopupWhoseCloseLaysOutTheNextTable) {
    TestGame driver;
    prefs().setInt("qv_fesko_luckytargetindex", 0);
    driver.run("start 6");
    // A mark for the reload, as in the replay test above: a new table starts with 0 here.
    table::UIManager::Instance()->nShowLuckyOpenBallRateNeedCount = 7;
    auto* dialog = match::showLuckyDialog();
    ASSERT_TRUE(dialog);
    dialog->setShowInfo(1, true, false, true, false);
    driver.wait(1.5);
    ASSERT_TRUE(driver.shows("gongxihuode"));
    EXPECT_EQ(game().getLuckyTargetIndex, 1); // the diamonds move the layout on
    EXPECT_FALSE(driver.shows("panel_success"));
    // Closing the popup is what loads the next table, so the mark is looked for only after this
    // tap.
    driver.tapAndWait("tapArea", 1);
    ASSERT_TRUE(table::UIManager::Instance());
    EXPECT_EQ(table::UIManager::Instance()->nShowLuckyOpenBallRateNeedCount, 0);
}

// The prize popup waits for the player's tap over the whole table: the driver's settle returns to it.
TEST(LuckyTarget, TheDriverSettlesWhileThePrizeWaits) {
    TestGame driver;
    driver.run("start 6");
    match::showLuckyDialog()->setShowInfo(1, true, false, false, false);
    const auto settled = driver.run("settle");
    // A settle that waited for the popup to close would run on, as nobody taps here. A short time
    // shows that it returned with the popup still open.
    EXPECT_LT(settled["seconds"].get<double>(), 1);
    EXPECT_TRUE(driver.shows("gongxihuode"));
}

TEST(LuckyTarget, TheLayoutOfTheStoredIndexIsPlayedAndAnIndexOutOfRangeStartsAgain) {
    // Index 5 is used as it is, while 99 lies past the end and -3 before the start, and both fall
    // back to 0.
    for (const auto& [stored, used] : {std::pair{5, 5}, std::pair{99, 0}, std::pair{-3, 0}}) {
        TestGame driver;
        // Stored before the start, because the layout is chosen while the table is set up.
        prefs().setInt("qv_fesko_luckytargetindex", stored);
        driver.run("start 6");
        EXPECT_EQ(game().getLuckyTargetIndex, used);
        // The fields are x and z of the cue ball, x and z of ball 3, then the target's centre,
        // beginning with its x. In "-3,0,0,0,2,0" the cue ball is at x -3, the ball at 0 and the
        // target at x 2.
        const auto fields = engine::split(game().list_strLoadLuckyTargetByRead.at(std::size_t(used)), ',');
        const Vec3 cue = game().list_objBalls[0]->worldPosition(), ball = game().list_objBalls[3]->worldPosition();
        EXPECT_NEAR(cue.x, std::stof(fields[0]), 1e-3f);
        EXPECT_NEAR(cue.z, std::stof(fields[1]), 1e-3f);
        EXPECT_NEAR(ball.x, std::stof(fields[2]), 1e-3f);
        EXPECT_NEAR(ball.z, std::stof(fields[3]), 1e-3f);
        EXPECT_NEAR(game().list_luckyShootTargetCenter.x, std::stof(fields[4]), 1e-3f);
    }
}

} // namespace

namespace {

// A layouts folder of the test's own, holding `challenge` as its Challenge.txt.
drive::Options layouts(const std::string& challenge, std::optional<drive::TemporaryFolder>& folder) {
    // The caller owns the folder through `folder`, so it outlives the game that reads it. A second
    // call replaces the earlier folder, so the game using that one has to be gone by then.
    folder.emplace();
    { std::ofstream(folder->path() / "Challenge.txt") << challenge; }
    { std::ofstream(folder->path() / "LuckyTarget.txt") << "-3,0,0,0,2,0"; }
    return {.settings = {"layouts.folder=" + folder->path().string()}};
}

TEST(Challenge, ABrokenLineIsPassedOverAndNoUsableLineGivesTheEnergyBack) {
    std::optional<drive::TemporaryFolder> folder;
    {
        // Lines count from 0, so stage index 1 meets "not a layout". Within a line, "|" parts the
        // balls, and each gives its number, x, height and z: "9,2,-9.92,-1" puts ball 9 at x 2.
        TestGame driver(layouts("0,-3,-9.92,0|5,1,-9.92,0\nnot a layout\n0,-3,-9.92,0|9,2,-9.92,-1", folder));
        prefs().setInt("qv_fesko_challenge_index", 1);
        driver.run("start 5");
        const auto& balls = game().list_objBalls;
        EXPECT_NEAR(balls[9]->worldPosition().x, 2, 1e-3f); // line 2 stands in for the broken line 1
        // The line that was passed over is still reported as a problem, under its number counted
        // from 0.
        driver.expectProblem("challenge layout line 1");
    }
    {
        // An empty line and a nonsense one, so the search for a replacement finds nothing to play.
        TestGame driver(layouts("\nnonsense", folder));
        const int energy = game().myEnergy;
        driver.run("start 5");
        driver.wait(0.5);
        // One above the amount from before the start: the energy is given back although the
        // driver's start command took none.
        EXPECT_EQ(game().myEnergy, energy + 1);
        EXPECT_TRUE(driver.shows("DialogPrompt"));
        driver.expectProblem("challenge layout");
    }
}

} // namespace
