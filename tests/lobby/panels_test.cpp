/*
 * Opens the lobby's panels as a player would and checks what they show, take and grant: the wheel,
 * level packages, level-up prompt, profile, language page, reward popup and settings. Most tests
 * share one course: open a lobby, put the balances and stored counts in place, tap, wait for the
 * animation, then read both the texts on screen and the values behind them. The waits matter, as
 * some panels ignore taps while they are still moving or fading in. A few tests call a calculation
 * directly and need no lobby.
 */
#include "core/audio_manager.h"
#include "core/define_data.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "lobby/daily.h"
#include "lobby/get_reward.h"
#include "lobby/help_touch.h"
#include "lobby/lucky_turn.h"
#include "lobby/my_setting.h"
#include "lobby/player_info.h"
#include "support/lobby_fixture.h"

#include "table/power_slider.h"
#include "table/ui_manager.h"
#include <nlohmann/json.hpp>

namespace {

using namespace lobby_test;
using core::game;
using support::TestGame;

class Panels : public LobbyTest {
protected:
    // The settings are passed on to the game as it starts, so what depends on them, such as the
    // language or the host's videos, has to be chosen here.
    TestGame& open(std::vector<std::string> settings = {}) { return openLobby(std::move(settings)); }
};

TEST_F(Panels, TheWheelPaysOnceASpinAndGrantsTheSegmentItShows) {
    TestGame& g = open({"host.videos=false"});
    game().myTicket = 1;
    game().myDiamond = 10;
    g.tap("btn_luckyTurn");
    g.wait(0.5);
    EXPECT_EQ(g.text("text_usePropertyCount"), "x1 Spin");
    // One ticket and ten diamonds would pay for two spins, one of each kind. The diamonds staying
    // at 10 shows that the second tap was ignored, not just that the ticket was gone.
    doubleTap(g, "btn_startTurn");
    EXPECT_EQ(game().myTicket, 0);
    EXPECT_EQ(game().myDiamond, 10);
    g.tap("panel_luckyTurn/frame/btn_close"); // ignored while it turns
    g.wait(5.5);
    ASSERT_TRUE(g.shows("panel_luckyTurn"));
    EXPECT_EQ(prefs().getInt(lobby::kLuckyTurnCountKey, 0), 49);
    EXPECT_EQ(g.text("text_leaveCount"), "49/50");
    // The wheel rests inside the drawn segment's sector, and the popup shows that segment's prize.
    const float angle = std::fmod(g.node("spr_turn").rotation, 360.f);
    // Sectors are 45 degrees wide and centred on multiples of 45, so half a sector is added before
    // dividing. An angle of 350 gives 372.5 / 45, rounded down to 8, and 8 % 8 = 0. The index is
    // used on the reward list, so the angle must not be negative.
    const int segment = int(std::floor((angle + 22.5f) / 45)) % 8;
    // remainder() brings the distance to the nearest turn: 350 degrees against segment 0 becomes
    // -10, not 350. The bounds below stay inside the half sector of 22.5, so the pointer can't
    // rest on a dividing line.
    const float fromMiddle = std::remainder(angle - float(segment * 45), 360.f);
    EXPECT_GE(fromMiddle, -21.5f);
    EXPECT_LE(fromMiddle, 20.5f);
    EXPECT_EQ(g.text("obj_reward0/txt_reward"),
              std::to_string(lobby::LuckyTurn::list_luckyTurnRewardCount[std::size_t(segment)]));
    dismissPopups(g);
    // Without a ticket the price reads diamonds, and that is what the next spin takes.
    if (game().myTicket == 0) {
        EXPECT_EQ(g.text("text_usePropertyCount"), "x10 Spin");
        // Read again here, since the prize of the first spin may have changed the balance. The
        // surrounding condition is there for the same reason: a prize of tickets would make the
        // next spin cost a ticket.
        const int diamonds = game().myDiamond;
        g.tap("btn_startTurn");
        EXPECT_EQ(game().myDiamond, diamonds - 10);
        g.wait(5.5);
        dismissPopups(g);
    }
}

TEST_F(Panels, TheWheelRefusesWithoutTicketsDiamondsOrSpinsLeft) {
    TestGame& g = open({"host.videos=false"});
    game().myTicket = 0;
    // One diamond short of the price of 10.
    game().myDiamond = 9;
    g.tap("btn_luckyTurn");
    g.wait(0.5);
    // Without a ticket the price shown is the diamonds that a spin would take.
    EXPECT_EQ(g.node("spr_usePropertyType").need<engine::Image>().picture()->path, "Hall/spr_property_1");
    EXPECT_EQ(g.text("text_usePropertyCount"), "x10 Spin");
    g.tap("btn_startTurn");
    g.wait(0.3);
    EXPECT_EQ(game().myDiamond, 9);
    EXPECT_EQ(prefs().getInt(lobby::kLuckyTurnCountKey, 0), 50);
    g.tap("panel_luckyTurn/frame/btn_close");
    // The tickets set next would pay for a spin, so the disabled button can come from the used-up
    // count alone. Reopening the panel makes it show the new count.
    prefs().setInt(lobby::kLuckyTurnCountKey, 0);
    game().myTicket = 3;
    g.wait(0.5);
    g.tap("btn_luckyTurn");
    g.wait(0.5);
    EXPECT_FALSE(g.node("btn_startTurn").need<Button>().interactable());
    EXPECT_EQ(g.text("text_leaveCount"), "0/50");
    EXPECT_EQ(game().myTicket, 3);
}

// A draw falls into the segment whose range of weights contains it. The draws 19 and 20 sit on
// either side of the first border: segment 0 takes the twenty draws 0 to 19, and 20 is the first
// of segment 1.
TEST(WheelDraw, WeightsPickTheirSegments) {
    EXPECT_EQ(lobby::LuckyTurn::segmentOf(0), 0);
    EXPECT_EQ(lobby::LuckyTurn::segmentOf(19), 0);
    EXPECT_EQ(lobby::LuckyTurn::segmentOf(20), 1);
    EXPECT_EQ(lobby::LuckyTurn::segmentOf(70), 5);
    EXPECT_EQ(lobby::LuckyTurn::segmentOf(76), 7);
}

TEST_F(Panels, ALevelPackageIsClaimedOnceAndOnlyUpToTheAccountLevel) {
    TestGame& g = open();
    g.expectProblem("missing picture Shop/"); // the shop's pictures
    // Level 4 is the highest package within reach. Further down, level 5 is refused for being too
    // high, level 4 for having been claimed, and level 3 is still open.
    game().m_nMyAccountLevel = 4;
    prefs().setInt(lobby::kDailyPackageKey, 0);
    const int gold0 = gold(g), diamonds0 = game().myDiamond, energy0 = game().myEnergy;
    g.tap("btn_showLevelReward");
    g.wait(0.5);
    EXPECT_EQ(g.text("text_level"), "4");
    // The second tap must not pay again: the gold rises by 40000 and the diamonds by 40, once
    // each. The daily package gets the same treatment and adds 8000 to that sum.
    doubleTap(g, "btn_getLevelReward");
    g.wait(0.5);
    EXPECT_EQ(gold(g), gold0 + 40000);
    EXPECT_EQ(game().myDiamond, diamonds0 + 40);
    EXPECT_EQ(game().m_bGetShootSpecialIndexHas(8, -1), 1);
    EXPECT_EQ(g.text("obj_reward3/txt_reward"), "1");
    dismissPopups(g);
    doubleTap(g, "btn_getDailyReward");
    g.wait(0.5);
    EXPECT_EQ(gold(g), gold0 + 40000 + 8000);
    EXPECT_EQ(game().myEnergy, energy0 + 2); // above the limit is allowed
    dismissPopups(g);
    EXPECT_FALSE(g.node("btn_getLevelReward").need<Button>().interactable());
    g.tap("btn_nextLevel");
    g.wait(0.2);
    EXPECT_FALSE(g.node("btn_getLevelReward").need<Button>().interactable());
    EXPECT_FALSE(g.node("btn_getDailyReward").need<Button>().interactable());
    // Two steps, from level 5 past the claimed level 4 to level 3.
    g.tap("btn_previousLevel");
    g.tap("btn_previousLevel");
    g.wait(0.2);
    EXPECT_TRUE(g.node("btn_getLevelReward").need<Button>().interactable()); // level 3, not yet claimed
    // Level 3 gives no item: its three rewards stand in the middle, level 4's make room for the item.
    EXPECT_FALSE(g.shows("spr_levelRewardBg1"));
    EXPECT_EQ(g.node("spr_levelRewardBg0").localPosition().x, 0);
    g.tap("btn_nextLevel");
    g.wait(0.2);
    EXPECT_TRUE(g.shows("spr_levelRewardBg1"));
    EXPECT_LT(g.node("spr_levelRewardBg0").localPosition().x, 0);
}

TEST_F(Panels, ALevelUpAtTheTableIsAnnouncedByTheNextLobby) {
    TestGame& g = open();
    game().m_nMyAccountExp += 130; // in the lobby: shown at once
    EXPECT_EQ(g.text("textMyLevel"), "2");
    // With the table scene loaded no lobby is there to announce the level, so the news has to be
    // kept in g_bNeedShowLevelUp until the next lobby. Showing it clears the flag, or later
    // lobbies would announce it again.
    g.engine().loadScene(core::kTableScene);
    g.wait(0.2);
    game().m_nMyAccountExp += 500; // at the table: the next lobby tells of it
    ASSERT_TRUE(game().g_bNeedShowLevelUp);
    g.engine().loadScene(core::kHallScene);
    g.reachLobby();
    dismissPopups(g);
    ASSERT_TRUE(g.shows("panel_levelUpPrompt"));
    EXPECT_EQ(g.text("panel_levelUpPrompt/frame/text_level"), std::to_string(game().m_nMyAccountLevel.get()));
    g.tap("btn_showLevelInfo");
    g.wait(0.5);
    EXPECT_FALSE(g.shows("panel_levelUpPrompt"));
    EXPECT_TRUE(g.shows("panel_levelReward"));
    EXPECT_FALSE(game().g_bNeedShowLevelUp);
}

TEST_F(Panels, TheAvatarChooserKeepsTheAvatarUnlessAnotherIsTapped) {
    TestGame& g = open();
    // An avatar other than the one tapped later, so that confirming without a choice and
    // confirming with one lead to different results.
    game().myHeadIndex = 7;
    g.tap("btnHead");
    g.wait(0.5);
    g.tap("spr_head");
    g.wait(0.3);
    g.tap("btn_sure");
    g.wait(0.3);
    EXPECT_EQ(game().myHeadIndex, 7);
    g.tap("spr_head");
    g.wait(0.3);
    g.tap("btn_head2");
    g.tap("btn_sure");
    g.wait(0.3);
    EXPECT_EQ(game().myHeadIndex, 2);
    EXPECT_EQ(g.node("sprMyHead").need<engine::Image>().picture()->path, "UserHead/role_2");
}

TEST_F(Panels, TheProfileAddsTheRoomsBonusesToTheLevels) {
    TestGame& g = open();
    // The aim bonus belongs to row 0 and the time bonus to row 3. Both are set before the profile
    // opens, which adds them to the values of the account level.
    core::DefineData::PlayerRoomTime = 1.5f;
    core::DefineData::PlayerRoomAim = 5;
    game().m_nMyAccountLevel = 3;
    g.tap("btnHead");
    g.wait(0.5);
    EXPECT_EQ(g.text("text_propertyPlus0"), "29");                                         // 24 + 5
    EXPECT_EQ(g.text("text_propertyPlus3"), "3.5");                                        // 2 + 1.5
    EXPECT_TRUE(g.shows("panel_playerInfo/frame/middle/btn_showLevelReward/spr_haveNew")); // packages 1 to 3 wait
    g.tap("btn_bonusInfo");
    g.wait(0.3);
    EXPECT_EQ(g.text("text_roomPlus0"), "5");
    EXPECT_EQ(g.text("text_totalPlus3"), "3.5");
}

// On a long screen the rank badge shrinks and lifts its caption, except in the profile panel.
TEST(Profile, OnALongScreenOnlyTheProfilesRankBadgeKeepsItsSize) {
    TestGame g({.size = {2340, 1080}});
    g.reachLobby();
    dismissPopups(g);
    // Searches for the badge inside the named panel and returns copies of its scale and caption
    // height, so the numbers outlive the panel, which is destroyed before the profile is opened.
    const auto badge = [&](const char* panel) {
        engine::Node& rank = *g.node(panel).findDeep("rankBadge");
        return std::pair{rank.child("spr_rank").scale.x, rank.child("text_rank").localPosition().y};
    };
    g.tapAndWait("btnRank");
    const auto [waitScale, waitCaption] = badge("panel_rankWait");
    EXPECT_FLOAT_EQ(waitScale, 0.8f);
    EXPECT_FLOAT_EQ(waitCaption, -100);
    g.node("panel_rankWait").destroy();
    g.frame();
    g.tapAndWait("btnHead");
    const auto [profileScale, profileCaption] = badge("panel_playerInfo");
    EXPECT_FLOAT_EQ(profileScale, 1);
    EXPECT_FLOAT_EQ(profileCaption, -150);
}

// The hundredths are cut off, not rounded: two wins in three are 66.666...%, shown as 66.66%. No
// games played gives 0% instead of a division by zero.
TEST(Profile, WinRateShowsHundredthsOnlyWhenThereAreSome) {
    EXPECT_EQ(lobby::PlayerInfo::winRate(0, 0), "0%");
    EXPECT_EQ(lobby::PlayerInfo::winRate(1, 3), "33.33%");
    EXPECT_EQ(lobby::PlayerInfo::winRate(1, 2), "50%");
    EXPECT_EQ(lobby::PlayerInfo::winRate(2, 3), "66.66%");
}

TEST_F(Panels, ALanguageSwitchReturnsToTheLobbyInThatLanguageWithTheProfileKept) {
    TestGame& g = open({"device.language=ChineseSimplified"});
    EXPECT_EQ(g.text("btnRank/caption"), "排位赛");
    const std::string name = g.text("textMyName"), coins = g.gold();
    const int head = game().myHeadIndex;
    g.tap("btnSetting");
    g.wait(0.5);
    g.tap("btn_selectLanguage");
    g.tap("btn_english");
    g.wait(0.5);
    g.tap("DialogSwitchLanguage/frame/buttons/btn_sure");
    g.reachLobby();
    dismissPopups(g);
    EXPECT_EQ(g.text("btnRank/caption"), "Ranked");
    // The word before the name is translated while its last four characters stay the same. substr
    // counts bytes, so this relies on those four being single-byte characters and on the name
    // having at least four bytes.
    EXPECT_EQ(g.text("textMyName"), "Player " + name.substr(name.size() - 4));
    EXPECT_EQ(g.gold(), coins);
    EXPECT_EQ(game().myHeadIndex, head);
}

// Each panel's fixed captions are on show where the player reads them, in their language and spaced as such.
TEST_F(Panels, FixedCaptionsAreShownWhereThePanelsPutThem) {
    // The whole text has to be equal, so a missing space or an added character fails as much as a
    // missing caption. Inactive nodes are left out, because the player can't see them.
    const auto shows = [](TestGame& g, const std::string& words) {
        return std::ranges::any_of(g.activeNodes(), [&](const engine::Node* node) {
            const auto* text = node->get<engine::Text>();
            return text && text->text() == words;
        });
    };
    struct Case {
        const char* what;
        std::vector<std::string> taps;
        std::vector<std::string> keys;
    };
    // The taps are made in order and lead from the bare lobby to the page; the keys are then
    // looked up in the language of the running lobby. The panels opened here have to be among
    // those destroyed after each case, or one would lie over the next.
    const Case cases[] = {
        {"level rewards", {"btn_showLevelReward"}, {"100339", "100348", "100350"}},
        {"the wheel", {"btn_luckyTurn"}, {"100296"}},
        {"the wheel's odds", {"btn_luckyTurn", "btn_showPercent"}, {"100293", "100294"}},
        {"the ranked panel", {"btnRank"}, {"100150"}},
        {"the language page", {"btnSetting", "btn_selectLanguage"}, {"100389"}},
    };
    for (const char* language : {"English", "ChineseSimplified"}) {
        TestGame& g = open({std::string("device.language=") + language});
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("{}, {}", language, c.what));
            for (const std::string& tap : c.taps)
                g.tapAndWait(tap, 0.4);
            for (const std::string& key : c.keys)
                EXPECT_TRUE(shows(g, core::tr(key))) << key;
            // Back to the bare lobby.
            for (const char* panel : {"panel_levelReward", "panel_luckyTurn", "panel_rankWait", "panel_setting"})
                if (engine::Node* open = g.find(panel))
                    open->destroy();
            g.wait(0.4);
        }
        // Opened directly, without earning a level first, since just the caption and the close
        // button matter here.
        g.run("open UI/panel_levelUpPrompt");
        g.wait(0.4);
        EXPECT_TRUE(shows(g, core::tr("100380")));
        g.tapAndWait("btn_close");
        EXPECT_FALSE(g.shows("panel_levelUpPrompt"));
        g.run("open UI/DialogBuyEnergy");
        g.wait(0.4);
        const std::string title = g.text("DialogBuyEnergy/frame/titlePlate/text_title");
        // Compared with the words themselves and not through tr(), so a wrong entry in the
        // language table shows up too.
        EXPECT_EQ(title, language == std::string("English") ? "Energy" : "体力");
        g.node("DialogBuyEnergy").destroy();
    }
    // The bill exchange writes its amounts with the unit apart, and "1 Energy" in the singular.
    TestGame& g = open();
    g.tapAndWait("btnShop");
    g.tapAndWait("list_btnShopMode4");
    EXPECT_TRUE(shows(g, "1 Energy"));
    EXPECT_TRUE(shows(g, "5 Energy"));
    EXPECT_TRUE(shows(g, "1 Ticket"));
}

TEST_F(Panels, AnEntryVideoPaysOnceHoweverOftenTheHostReportsIt) {
    TestGame& g = open();
    g.setGold(100);
    g.tap("btnVsAI");
    g.wait(0.3);
    g.tap("btnLevel0");
    g.wait(0.3);
    g.tap("btn_videoStart");
    g.waitUntil([] { return engine::scene().name() == core::kTableScene; }, 3);
    EXPECT_EQ(gold(g), 100); // 2000 granted, 2000 paid
    // The same report arrives again after the entry has been paid. If it were still answered, the
    // balance would rise from 100 to 2100.
    g.sendFromHost("watchVideoComplete");
    g.wait(0.2);
    EXPECT_EQ(gold(g), 100);
}

TEST_F(Panels, FourRewardSlotsCloseUpAroundTheHiddenOnes) {
    TestGame& g = open();
    auto* popup = lobby::openReward(g.node("Hall"), false);
    ASSERT_TRUE(popup);
    // With slot 1 hidden, slots 0 and 2 stand at -75 and 75, the same distance from the middle, so
    // no gap is left between them.
    popup->setRewardInfo(10000, 1, 0, 1, "", 0);
    EXPECT_FALSE(g.shows("obj_reward1"));
    EXPECT_EQ(g.node("obj_reward0").localPosition().x, -75);
    EXPECT_EQ(g.node("obj_reward2").localPosition().x, 75);
    g.tap("tapArea"); // too early: the line has not faded in
    EXPECT_TRUE(g.shows("GameAnimations/daochu/gongxihuode"));
    g.wait(1);
    g.tap("tapArea");
    g.wait(0.2);
    EXPECT_FALSE(g.shows("GameAnimations/daochu/gongxihuode"));
}

TEST_F(Panels, AWatchedVideoGivesTheSameRewardOnceMore) {
    TestGame& g = open();
    const int diamonds = game().myDiamond;
    auto* popup = lobby::openReward(g.node("Hall"), true);
    ASSERT_TRUE(popup);
    // Telling the popup its reward only displays it. The balance ends 30 higher, not 60, so the
    // whole gain comes from the video.
    popup->setRewardInfo(lobby::RewardDiamond, 30);
    g.tap("btn_videoReward");
    g.waitUntil([&] { return g.shows("GameAnimations/daochu/gongxihuode"); }, 3);
    EXPECT_EQ(game().myDiamond, diamonds + 30);
    EXPECT_FALSE(g.shows("GameAnimations/daochu/rewardCanVideo"));
    EXPECT_EQ(g.text("obj_reward0/txt_reward"), "30");
    // The host reporting the same video again gives nothing more.
    g.sendFromHost("watchVideoComplete");
    g.wait(0.2);
    EXPECT_EQ(game().myDiamond, diamonds + 30);
}

TEST(Touch, PlacesTheRippleInLobbyUnits) {
    using lobby::MyTouchShow;
    // The screen is scaled to fit inside 1920 by 1080 with its proportions kept. At 2340 by 1080
    // the width decides: 1080 * 1920 / 2340 = 886.15.
    EXPECT_NEAR(MyTouchShow::designArea({2340, 1080}).y, 886.15f, 0.01f);
    // Places are measured from the middle of the screen: the right edge lies 1170 pixels from it,
    // and 1170 * 1920 / 2340 = 960.
    EXPECT_NEAR(MyTouchShow::designPlace({2340, 540}, {2340, 1080}).x, 960, 0.01f);
    // Here the height decides: 1080 / 1440 = 0.75, which narrows the width from 1920 to 1440.
    EXPECT_EQ(MyTouchShow::designArea({1920, 1440}), Vec2(1440, 1080));
    EXPECT_EQ(MyTouchShow::designPlace({512, 384}, {1024, 768}), Vec2(0, 0));
}

} // namespace

namespace {

using namespace lobby_test;
using core::game;
using support::TestGame;

// A lobby of its own for each test, at a fixed moment.
class Settings : public LobbyTest {};

TEST_F(Settings, SwitchesAreStoredAtOnceAndShownWhenReopened) {
    TestGame& g = openLobby();
    g.tap("btnSetting");
    g.wait(0.5);
    g.tap("btn_openMusic");
    g.tap("btn_left");
    // Checked while the panel is still open, so the values can't depend on closing it.
    EXPECT_EQ(game().musicSwitch, 0);
    EXPECT_EQ(game().ShootPowerSliderLeft, 0);
    EXPECT_FALSE(core::AudioManager::Instance().m_bMyBgmPlay);
    g.tap("panel_setting/frame/btnGoHome");
    g.wait(0.5);
    g.tap("btnSetting");
    g.wait(0.5);
    EXPECT_EQ(g.node("spr_openMusic").localPosition().x, -lobby::MySetting::kKnobOn);
    // The sound switch was not touched, and its knob on the other side shows that the two are
    // stored apart.
    EXPECT_EQ(g.node("spr_openSound").localPosition().x, lobby::MySetting::kKnobOn);
    EXPECT_EQ(g.node("text_closeMusic").need<Text>().color, Color::hex(0xDA6C43));
    // In a paid game the panel offers leaving and returning, not replaying.
    game().nGameMode = core::GameMode::AiRoom;
    // Puts the panel into its in-game form without starting a table. The game mode must be set
    // beforehand, as it decides which buttons are offered.
    g.node("panel_setting").need<lobby::MySetting>().setInGame();
    EXPECT_FALSE(g.shows("btn_restart"));
    EXPECT_FALSE(g.shows("btn_selectLanguage"));
    EXPECT_EQ(g.node("btn_goHall").localPosition().x, -200);
    EXPECT_EQ(g.node("btn_return").localPosition().x, 200);
}

// The log-off notice is offered on one platform only; elsewhere the close buttons stand in the middle.
TEST_F(Settings, OfferLogOffOnlyOnItsPlatform) {
    TestGame& g = openLobby();
    // The platform without the notice comes first: its panel is closed again, so that the second
    // round opens a new one for the other platform.
    for (const char* platform : {"3", "5"}) {
        game().m_strPlatformID = platform;
        g.tap("btnSetting");
        g.wait(0.5);
        const bool offered = std::string(platform) == "5";
        EXPECT_EQ(g.shows("btn_logOff"), offered) << platform;
        EXPECT_EQ(g.node("panel_setting").child("btn_return").localPosition().x, offered ? 360 : 0) << platform;
        if (offered) {
            g.tap("btn_logOff");
            g.wait(0.5);
            EXPECT_TRUE(g.shows("UI/DialogLogOff"));
        } else {
            g.tap("panel_setting/frame/btnGoHome");
            g.wait(0.5);
        }
    }
}

// Over a match the panel offers the match's own actions, and what it changes there takes effect at once.
TEST_F(Settings, OverAChallengeReplayForOneEnergyAndMoveTheSliderAtOnce) {
    TestGame& g = openLobby();
    g.run("start 5");
    g.wait(3);
    // Read once the challenge is running, so the energy that entering may have cost is not mixed
    // up with the price of the replay.
    const int energy = game().myEnergy;
    table::UIManager& root = *table::UIManager::Instance();
    const float sliderX = root.slider()->node().worldPosition().x;
    g.tap("Canvas/btn_setting");
    g.wait(1);
    EXPECT_TRUE(g.shows("btn_restart"));
    EXPECT_TRUE(g.shows("btn_goHall"));
    EXPECT_FALSE(g.shows("btn_selectLanguage"));
    g.tap("btn_left");
    g.wait(0.2);
    EXPECT_EQ(game().ShootPowerSliderLeft, 0);
    // The product of the old and the new position is negative just when they lie on opposite sides
    // of zero.
    EXPECT_LT(root.slider()->node().worldPosition().x * sliderX, 0) << "the slider changes sides";
    // The path picks the panel's own button, because the confirmation that follows has a
    // btn_restart as well.
    g.tap("matchButtons/btn_restart");
    g.wait(0.5);
    g.tap("btn_restart"); // the confirmation
    g.wait(2);
    EXPECT_EQ(game().myEnergy, energy - 1);
    EXPECT_EQ(scene().name(), core::kTableScene);
    EXPECT_FALSE(g.shows("panel_setting"));
}

} // namespace
