// The makers' tools, through taps: the layout editor's load, save and new layout, the tuning panel and the
// lobby's lucky-target tool.
#include "core/define_data.h"
#include "engine/base/strings.h"
#include "match/layout_editor.h"
#include "support/lobby_fixture.h"
#include "support/test_game.h"
#include "table/freeze_y_position.h"
#include "table/power_slider.h"

#include "table/ui_manager.h"
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using namespace prelude;
using core::game;
using core::GameMode;
using support::TestGame;
namespace fs = std::filesystem;

// Each text line is one level: records split by '|', each holding a ball's number and its x, y, z,
// with ball 0 as the cue ball. The three levels use different balls (0 and 5; 0, 2 and 9; 0 and
// 8), so a test can tell from the table or the file which level it is looking at.
const std::string kLine0 = "0,-3,-9.92,0|5,1,-9.92,0";
const std::string kLine1 = "0,-3.5,-9.92,0.5|2,1.5,-9.92,-1|9,2,-9.92,-1";
const std::string kLine2 = "0,-2,-9.92,0|8,3,-9.92,0.25";

// A layouts folder of the test's own, with `challenge` as its Challenge.txt.
// The tools' prompts are checked in their Chinese words.
constexpr const char* kChinese = "device.language=ChineseSimplified";

// Keep it declared before the TestGame that reads from it: locals are destroyed in reverse order,
// so the folder then outlasts the game.
struct Layouts {
    drive::TemporaryFolder folder;
    // The inner blocks close each stream, which flushes the text before a game opens the file.
    // Binary mode keeps a line feed as one byte on Windows too, so tests can compare the file's
    // text exactly.
    explicit Layouts(const std::string& challenge, const std::string& lucky = "-3,0,0,0,2,0") {
        { std::ofstream(folder.path() / "Challenge.txt", std::ios::binary) << challenge; }
        { std::ofstream(folder.path() / "LuckyTarget.txt", std::ios::binary) << lucky; }
    }
    fs::path challenge() const { return folder.path() / "Challenge.txt"; }
    // A file that is gone reads as "<missing>" and so can't pass for an empty one, which several
    // tests expect as a result.
    std::string text() const { return engine::readFile(challenge()).value_or("<missing>"); }
    drive::Options options(bool developer = true) const {
        return {.settings = {"layouts.folder=" + folder.path().string(),
                             std::string("developer=") + (developer ? "true" : "false"), kChinese}};
    }
};

// Types into a field, as a player does: a tap to focus it, then the text.
void typeInto(TestGame& driver, std::string_view field, const std::string& text) {
    // Loops type into the same field again and again, so they count on the new text replacing what
    // was there.
    driver.tap(field);
    driver.type(text);
}

// The prompt's words, and the prompt closed; empty when no prompt opened.
std::string promptText(TestGame& driver) {
    // The wait gives a prompt time to open. Without it, a late prompt would count as none and then
    // cover the buttons of the next step.
    driver.wait(0.3);
    if (!driver.shows("DialogPrompt"))
        return "";
    // The words are read before the tap, because that tap closes the prompt.
    const std::string text = driver.text("DialogPrompt/frame/text_info");
    driver.tapAndWait("DialogPrompt/frame/buttons/btn_sure", 0.3);
    return text;
}

// Leaves the table with no level chosen: m_nSetChallengeInfoIndex is -1 and text_nowUseIndex reads
// 无. The tests take this as their starting state.
void startEditor(TestGame& driver) {
    driver.run("start 9");
    driver.wait(0.5);
}

TEST(LayoutEditor, SavingChecksTheIndexAndKeepsEveryOtherLevel) {
    Layouts layouts(kLine0 + "\n" + kLine1 + "\n" + kLine2);
    TestGame driver(layouts.options());
    startEditor(driver);
    const std::string original = layouts.text();

    // An empty prompt means that no prompt may open at all.
    struct Refused {
        std::string typed, prompt;
    };
    // With three levels in the file, 0 to 2 rewrite a level and 3 appends one, hence the range 0~3
    // in the words. -1 isn't among the refused values, because saving takes it as an append; -2 is
    // the first one below the range.
    const Refused refused[] = {
        {"", "请输入想存储的关卡id"},
        {"4", "无法存储到指定关卡，当前可使用0~3关卡，最后一关是新关卡"},
        {"-2", "无法存储到指定关卡，当前可使用0~3关卡，最后一关是新关卡"},
        {"2.5", ""}, // not a whole number: nothing happens
        {"abc", ""},
    };
    for (const auto& [typed, prompt] : refused) {
        typeInto(driver, "input_saveIndex", typed);
        driver.tap("btn_savePosition");
        EXPECT_EQ(promptText(driver), prompt) << typed;
        EXPECT_EQ(layouts.text(), original) << typed;
        // A refused save must not move the current level either, or the label and the table would
        // disagree.
        EXPECT_EQ(game().m_nSetChallengeInfoIndex, -1) << typed;
    }

    // Index = number of lines appends the table as a new last level, with no line feed after it.
    typeInto(driver, "input_saveIndex", "3");
    driver.tap("btn_savePosition");
    EXPECT_EQ(promptText(driver), "已存储为关卡3");
    // An append leaves the old text in place, so all that lies past its length is the line feed
    // and the new level. A file that had become shorter than the original would make substr throw.
    const std::string rack = layouts.text().substr(original.size());
    // Fatal on failure, since the checks on the rewritten level below reuse this text.
    ASSERT_TRUE(rack.starts_with("\n0,")) << rack;
    EXPECT_FALSE(rack.ends_with('\n'));
    EXPECT_EQ(std::ranges::count(rack, '|'), 15); // the cue ball and the fifteen rack balls
    EXPECT_EQ(game().m_nSetChallengeInfoIndex, 3);
    EXPECT_EQ(driver.text("text_nowUseIndex"), "3");

    // Rewriting level 0 keeps the other three levels, the appended one among them.
    typeInto(driver, "input_saveIndex", "0");
    driver.tap("btn_savePosition");
    EXPECT_EQ(promptText(driver), "已存储为关卡0");
    const auto lines = engine::split(layouts.text(), '\n');
    // Must stop the test on failure, as the next lines index up to lines[3].
    ASSERT_EQ(lines.size(), 4u);
    // No ball has moved since the append, so level 0 gets the same text as level 3. substr(1)
    // drops the line feed that separated the appended level from the one before it.
    EXPECT_EQ(lines[0], rack.substr(1));
    EXPECT_EQ(lines[1], kLine1);
    EXPECT_EQ(lines[2], kLine2);
    EXPECT_EQ(lines[3], rack.substr(1));
}

TEST(LayoutEditor, WithNoLevelsOnlyZeroOrMinusOneSaveAndTheyAppend) {
    // Each index gets a new empty file and a new game, since the first save already turns the file
    // into one with a level.
    for (const std::string index : {"0", "-1"}) {
        Layouts layouts("");
        TestGame driver(layouts.options());
        startEditor(driver);
        typeInto(driver, "input_saveIndex", "1");
        driver.tap("btn_savePosition");
        // No levels means that the only free place is 0, so the range shrinks to 0~0 and 1 is
        // refused.
        EXPECT_EQ(promptText(driver), "无法存储到指定关卡，当前可使用0~0关卡，最后一关是新关卡");
        EXPECT_EQ(layouts.text(), "");

        typeInto(driver, "input_saveIndex", index);
        driver.tap("btn_savePosition");
        EXPECT_EQ(promptText(driver), "已存储为关卡0") << index;
        EXPECT_TRUE(layouts.text().starts_with("0,")) << index;
        // The first level has nothing before it, so it must not start with a separating line feed;
        // that would leave a blank level 0.
        EXPECT_EQ(std::ranges::count(layouts.text(), '\n'), 0) << index;
        EXPECT_EQ(driver.text("text_nowUseIndex"), "0");
        driver.expectProblem("No saving date");
    }
}

TEST(LayoutEditor, AFailedSaveIsShownAndTheTableKeepsItsLevel) {
    drive::TemporaryFolder folder;
    // The folder "gone" is never created, so reading the levels and writing them both fail. With
    // no levels read, index 0 is in range, and the save gets past the index check to the write
    // itself.
    TestGame driver(
        {.settings = {"layouts.folder=" + (folder.path() / "gone").string(), "developer=true", kChinese}});
    startEditor(driver);
    typeInto(driver, "input_saveIndex", "0");
    driver.tap("btn_savePosition");
    EXPECT_EQ(promptText(driver), "存储失败，关卡文件没有改变");
    EXPECT_EQ(game().m_nSetChallengeInfoIndex, -1);
    EXPECT_EQ(driver.text("text_nowUseIndex"), "无");
    // The save must not create the folder on its own.
    EXPECT_FALSE(fs::exists(folder.path() / "gone"));
    driver.expectProblem("can't read");
    driver.expectProblem("can't write");
}

TEST(LayoutEditor, SavingLeavesOutThePottedBallsWhereverTheyLie) {
    Layouts layouts(kLine1);
    TestGame driver(layouts.options());
    startEditor(driver);
    // Ball 2 is out of play, though it still lies on the cloth.
    auto& ball = *game().list_objBalls[2];
    // Only the flag changes and the ball stays where it is, so the save has to go by m_bBallLiving
    // and not by position.
    ball.get<table::FreezeYPosition>()->m_bBallLiving = false;
    typeInto(driver, "input_saveIndex", "0");
    driver.tap("btn_savePosition");
    EXPECT_EQ(promptText(driver), "已存储为关卡0");
    const auto records = engine::split(layouts.text(), '|');
    ASSERT_EQ(records.size(), 16u - 1u) << layouts.text(); // the fresh rack less ball 2
    for (const auto& record : records)
        EXPECT_FALSE(record.starts_with("2,")) << record;

    // With every object ball down there is nothing to pot: no level is saved.
    const std::string saved = layouts.text();
    // Starts at 1 to leave the cue ball in play, which shows that a cue ball alone isn't enough
    // for a level.
    for (int n = 1; n < 16; ++n)
        game().list_objBalls[std::size_t(n)]->get<table::FreezeYPosition>()->m_bBallLiving = false;
    // The field still holds the valid index 0, so the refusal comes from the table and not from
    // the index.
    driver.tap("btn_savePosition");
    EXPECT_EQ(promptText(driver), "台面上没有目标球，无法存储");
    EXPECT_EQ(layouts.text(), saved);
}

TEST(LayoutEditor, LoadingPutsTheChosenLevelOnTheTable) {
    Layouts layouts(kLine0 + "\n" + kLine1 + "\n" + kLine2);
    TestGame driver(layouts.options());
    startEditor(driver);
    EXPECT_EQ(driver.text("text_nowUseIndex"), "无");

    // Loading has no append place: with three levels the highest index is 2, so 3 is refused here
    // though saving takes it, and so is -1.
    const std::pair<std::string, std::string> refused[] = {
        {"", "请输入读取的关卡id"},
        {"3", "找不到指定关卡，当前最大关卡数为2"},
        {"-1", "找不到指定关卡，当前最大关卡数为2"},
        {"one", ""},
    };
    for (const auto& [typed, prompt] : refused) {
        typeInto(driver, "input_loadIndex", typed);
        driver.tap("btn_loadPosition");
        EXPECT_EQ(promptText(driver), prompt) << typed;
        EXPECT_EQ(game().m_nSetChallengeInfoIndex, -1) << typed;
    }

    typeInto(driver, "input_loadIndex", "1");
    driver.tap("btn_loadPosition");
    driver.wait(1);
    EXPECT_EQ(game().m_nSetChallengeInfoIndex, 1);
    EXPECT_EQ(driver.text("text_nowUseIndex"), "1");
    const auto table = driver.run("table");
    // Level 1 is kLine1 with balls 0, 2 and 9, so three balls count as living, the cue ball
    // included; the rest of the rack must be out of play.
    int living = 0;
    for (const auto& ball : table["balls"])
        living += ball["living"].get<bool>() ? 1 : 0;
    EXPECT_EQ(living, 3);
    // kLine1 puts ball 9 at x = 2 and the cue ball at z = 0.5.
    EXPECT_NEAR(game().list_objBalls[9]->worldPosition().x, 2, 1e-3f);
    EXPECT_NEAR(game().cueBall->worldPosition().z, 0.5f, 1e-3f);

    // The list loads a level with a tap; a new layout goes back to the ordinary rack.
    driver.tapAndWait("btn_levels");
    driver.tapAndWait("Content/level2", 1);
    EXPECT_EQ(game().m_nSetChallengeInfoIndex, 2);
    // Ball 8 is in kLine2 only, at z = 0.25, so its place proves that the tap loaded level 2.
    EXPECT_NEAR(game().list_objBalls[8]->worldPosition().z, 0.25f, 1e-3f);
    driver.tapAndWait("btn_newStage", 1);
    EXPECT_EQ(game().m_nSetChallengeInfoIndex, -1);
    EXPECT_EQ(driver.text("text_nowUseIndex"), "无");
    // Ball 15 is in none of the three levels, so it can be living only if the full rack came back.
    EXPECT_TRUE(game().list_objBalls[15]->get<table::FreezeYPosition>()->m_bBallLiving);
}

TEST(LayoutEditor, AnEmptyFileOrABlankLevelHasNothingToLoad) {
    {
        // The inner scope ends this game and its folder before the second game starts.
        Layouts layouts("");
        TestGame driver(layouts.options());
        startEditor(driver);
        typeInto(driver, "input_loadIndex", "0");
        driver.tap("btn_loadPosition");
        EXPECT_EQ(promptText(driver), "没有任何存储数据");
        driver.expectProblem("No saving date");
    }
    // The two line feeds leave an empty line between the levels. It still counts as level 1, so
    // the index is in range and the refusal is about missing balls, not about a level that can't
    // be found.
    Layouts layouts(kLine0 + "\n\n" + kLine2);
    TestGame driver(layouts.options());
    startEditor(driver);
    typeInto(driver, "input_loadIndex", "1");
    driver.tap("btn_loadPosition");
    EXPECT_EQ(promptText(driver), "关卡1没有可用的球位，无法读取");
    EXPECT_EQ(game().m_nSetChallengeInfoIndex, -1);
}

TEST(DeveloperTools, ShowOnlyWithTheDeveloperSetting) {
    for (const bool developer : {false, true}) {
        Layouts layouts(kLine0);
        TestGame driver(layouts.options(developer));
        driver.reachLobby();
        // Comparing with the flag checks both ways: shown with the setting, hidden without it.
        EXPECT_EQ(driver.shows("btn_changeChallengeIndex"), developer);
        EXPECT_EQ(driver.shows("btn_setGameInfo"), developer);
        startEditor(driver);
        for (const char* name : {"btn_developer", "btn_savePosition", "btn_levels"})
            EXPECT_EQ(driver.shows(name), developer) << name;
        if (!developer)
            continue;
        // The tray of developer buttons opens and closes with its switch.
        EXPECT_FALSE(driver.shows("btn_win"));
        driver.tap("btn_developer");
        EXPECT_TRUE(driver.shows("btn_win"));
        EXPECT_TRUE(driver.shows("btn_testSet"));
        driver.tap("btn_developer");
        EXPECT_FALSE(driver.shows("btn_win"));
    }
}

TEST(DeveloperTools, ThePresetStrokeGoesOnlyWhenThePlayerMayShoot) {
    TestGame driver({.settings = {"developer=true", kChinese}});
    driver.run("start 2");
    driver.run("settle");
    driver.tap("btn_developer");
    driver.tap("btn_shootForSetPower");
    auto* slider = table::UIManager::Instance()->slider();
    // Read straight after the tap, before any wait: the preset power is expressed as a share of
    // the slider's total.
    EXPECT_FLOAT_EQ(game().m_fPowerPercent, float(slider->m_nSetShootPower) / slider->m_fTotalCueFouce);
    driver.wait(0.5);
    // If the balls had already stopped, the second tap would be a permitted stroke and the check
    // below would prove nothing.
    ASSERT_TRUE(driver.run("table")["moving"].get<bool>());
    // While the balls run the button does nothing.
    driver.tap("btn_shootForSetPower");
    EXPECT_FALSE(slider->strokePending());
    driver.run("settle");
    EXPECT_TRUE(driver.run("table")["canShoot"].get<bool>());
}

// A win pressed while the balls still roll decides the game; the end of that shot decides nothing more.
TEST(DeveloperTools, AGameWonWhileTheBallsRollPaysOnce) {
    for (const char* button : {"btn_win", "btn_lose"}) {
        SCOPED_TRACE(button);
        TestGame driver({.settings = {"developer=true", kChinese}});
        driver.reachLobby();
        driver.run("start 0");
        driver.run("settle");
        driver.run("shoot 0.9");
        // The stake is set by hand after the shot, so the expected payout is known: a win adds
        // twice 10000, that is 20000, and a loss leaves the gold as it is.
        game().m_nEnterCostGold = 10000;
        const std::string gold = driver.gold();
        const int won = game().myWinRound, experience = game().m_nMyAccountExp;
        driver.tap("btn_developer");
        driver.tap(button);
        // The button has to be pressed during the roll, or the end of the shot couldn't come after
        // the decision.
        ASSERT_TRUE(driver.run("table")["moving"].get<bool>());
        driver.wait(15);
        ASSERT_FALSE(driver.run("table")["moving"].get<bool>());
        const bool win = std::string_view(button) == "btn_win";
        // A result decided twice would show up as a second panel here, and as doubled gold, wins
        // or experience below.
        const auto panels = std::ranges::count_if(driver.activeNodes(), [&](const Node* node) {
            return node->name.ends_with(win ? "gongxihuosheng" : "yihanshibai");
        });
        EXPECT_EQ(panels, 1);
        EXPECT_EQ(driver.gold(), win ? std::to_string(std::stoll(gold) + 20000) : gold);
        EXPECT_EQ(game().myWinRound, won + (win ? 1 : 0));
        const int level = game().g_nAILevel;
        // Both lists are indexed by the AI level, and at() throws if that level is outside the
        // list.
        EXPECT_EQ(game().m_nMyAccountExp,
                  experience + (win ? core::Catalogue::list_vsAIWinGetExp : core::Catalogue::list_vsAILoseGetExp)
                                   .at(std::size_t(level)));
    }
}

TEST(TuningPanel, SetsTheSliderForceAndTheBallValues) {
    TestGame driver({.settings = {"developer=true", kChinese}});
    prefs().setInt("PlayerRoomPower", 20);
    prefs().setInt("qv_fesko_account_level", 15);
    driver.run("start 2");
    driver.tap("btn_developer");
    driver.tapAndWait("btn_testSet");
    ASSERT_TRUE(driver.shows("MyTestSet"));

    typeInto(driver, "line0/input_inputField", "800");
    driver.tapAndWait("line0/btn_sure");
    // The typed 800 reaches the slider's total unchanged, while both cue power fields end at 750.
    EXPECT_EQ(game().g_nCueMaxPower, 750);
    EXPECT_EQ(game().m_nCuePower, 750);
    const auto* slider = table::UIManager::Instance()->slider();
    EXPECT_FLOAT_EQ(slider->m_fTotalCueFouce, 800);
    EXPECT_FLOAT_EQ(slider->maxCueFouce, 336);

    auto& state = game();
    // value points into the game's state and is read after the tap, so it shows what the panel
    // really stored.
    struct Case {
        int line;
        std::string typed;
        float* value;
        float expected; // what the value holds afterwards
        bool refused;
    };
    const Case cases[] = {
        {1, "0.3", &state.g_fColorBallStaticDrag, 0.3f, false},
        {1, "-0.1", &state.g_fColorBallStaticDrag, 0.3f, true},
        {2, "0", &state.g_fColorBallLowSpeedDrag, 0, false},
        {2, "fast", &state.g_fColorBallLowSpeedDrag, 0, true},
        {3, "0.3", &state.g_fColorBallInitPosPlusX, 0.3f, false},
        {3, "0", &state.g_fColorBallInitPosPlusX, 0.3f, true},
        {4, "0.2", &state.g_fColorBallInitPosPlusY, 0.2f, false},
        {5, "0.34", &state.g_fColorBallInitPosPlusY2, 0.34f, false},
        {5, "", &state.g_fColorBallInitPosPlusY2, 0.34f, true},
    };
    for (const auto& [line, typed, value, expected, refused] : cases) {
        typeInto(driver, fmt::format("line{}/input_inputField", line), typed);
        driver.tap(fmt::format("line{}/btn_sure", line));
        // Here any prompt counts as a refusal, whatever its words; an accepted value opens none.
        EXPECT_EQ(!promptText(driver).empty(), refused) << line << " " << typed;
        EXPECT_FLOAT_EQ(*value, expected) << line << " " << typed;
    }
    typeInto(driver, "line0/input_inputField", "-5");
    driver.tap("line0/btn_sure");
    EXPECT_EQ(promptText(driver), "请输入大于0的整数");
    EXPECT_EQ(game().g_nCueMaxPower, 750);

    // The next rack is laid out with the new spacings: the 8, in the middle of the third row, stands two rows
    // behind the apex and shifted by two row shifts less one ball gap, as near as a rack made by hand stands.
    driver.tapAndWait("MyTestSet/frame/btn_close");
    // The spacings take effect when a rack is laid out, so the balls have to be racked again.
    table::UIManager::Instance()->restartGame();
    driver.wait(1);
    const Vec3 black = game().list_objBalls[8]->worldPosition();
    // In numbers: x = 2.6 + 0.6 = 3.2 and z = -0.537 + 0.4 - 0.34 = -0.477, each within 0.02.
    EXPECT_NEAR(black.x, 2.6f + 2 * 0.3f, 0.02f);
    EXPECT_NEAR(black.z, -0.537f + 2 * 0.2f - 0.34f, 0.02f);
}

TEST(LuckyTargetTool, PicksTheLayoutAndGivesBackTheDaysShot) {
    // Three layouts make 0 to 2 the valid indexes, which the prompts below quote.
    Layouts layouts(kLine0, "-3,0,0,0,2,0\n-3,0.5,0,0.5,2,0.5\n-3,-0.5,0,-0.5,2,-0.5");
    TestGame driver(layouts.options());
    driver.reachLobby();
    lobby_test::dismissPopups(driver);
    // Both counters start away from the values expected at the end, 1 and 0, so the final checks
    // can't pass unless the tool changes them.
    game().g_nTodayLuckyShootCount = 0;
    game().g_nTodayLuckyShootGetReawrdCount = 2;
    driver.tapAndWait("btn_changeChallengeIndex");

    // Text that isn't a plain whole number gets one prompt, 1.5 and 1e3 included, and a whole
    // number outside 0~2 gets another.
    const std::pair<std::string, std::string> refused[] = {
        {"", "请输入想挑战的关卡id"},    {"abc", "输入的挑战关卡不合法"}, {"1.5", "输入的挑战关卡不合法"},
        {"1e3", "输入的挑战关卡不合法"}, {"3", "请输入0~2之间的数字"},    {"-1", "请输入0~2之间的数字"},
    };
    for (const auto& [typed, prompt] : refused) {
        typeInto(driver, "input_index", typed);
        driver.tap("btn_sureChallengeIndex");
        EXPECT_EQ(promptText(driver), prompt) << typed;
        EXPECT_EQ(game().getLuckyTargetIndex, 0) << typed;
        EXPECT_EQ(game().g_nTodayLuckyShootCount, 0) << typed;
    }
    driver.expectProblem("OnSureChallengeIndexClick error:");

    typeInto(driver, "input_index", "2");
    driver.tap("btn_sureChallengeIndex");
    EXPECT_EQ(promptText(driver), "");
    EXPECT_FALSE(driver.shows("ChangeChallengeIndex"));
    EXPECT_EQ(game().getLuckyTargetIndex, 2);
    // The choice is also written to the prefs, not just kept in the running game.
    EXPECT_EQ(prefs().getInt("qv_fesko_luckytargetindex", 0), 2);
    EXPECT_EQ(game().g_nTodayLuckyShootCount, 1);
    EXPECT_EQ(game().g_nTodayLuckyShootGetReawrdCount, 0);
}

} // namespace
