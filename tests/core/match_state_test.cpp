/*
 * Checks the match state held by game(): its start values, what resetGameData clears, and how the
 * two layout files are loaded. The reset test first moves fields away from their start values,
 * then tells apart those that return and those that must survive. The Layouts tests point the game
 * at a temporary folder and rewrite files between loads, which shows that the challenge file is
 * kept after one successful read while the lucky target file is read again on each call.
 */
#include "core_fixture.h"
#include "engine/store/files.h"

namespace {

using namespace prelude;
using core::game;
using core::GameMode;
using support::TestGame;

TEST(MatchState, StartValues) {
    TestGame driver;
    const auto& g = game();
    EXPECT_EQ(g.nGameMode, GameMode::AiRoom);
    EXPECT_EQ(g.g_nNowShootPlayerID, 1);
    EXPECT_TRUE(g.m_bIsServeFreeState);
    EXPECT_EQ(g.m_nSetChallengeInfoIndex, -1);
    EXPECT_TRUE(g.g_bBagShowAll);
    EXPECT_TRUE(g.g_bIsNeedVideoAd);
    EXPECT_EQ(g.m_strPlatformID, "0");
    EXPECT_EQ(g.m_nPayPlatformIndex, 7);
    EXPECT_EQ(g.g_nFirstCollisionNum, -1);
    EXPECT_EQ(g.playerLimitTime, 20);
    EXPECT_EQ(g.aiCueIndex, 15);
}

TEST(MatchState, AResetClearsTheShotRecordAndKeepsTheRest) {
    TestGame driver;
    auto& g = game();
    // Each field gets a value other than the one expected after the reset, or, for the fields that
    // are kept, other than its start value. Otherwise a reset that did nothing could pass.
    g.g_nNowShootPlayerID = 2, g.g_nPlayer1OwnSolid = 2, g.playersHaveHitTypes = g.g_bHasFault = true;
    g.m_bIsServeFreeState = false, g.localPlayMode = g.hasCueInMyHand = g.g_bIsCueBallFree = true;
    g.cushionCount = 4, g.g_nConnectingCount = 3, g.m_fPowerPercent = 0.7f, g.m_vec3SidePlus = Vec3{0, 1, 0};
    g.list_inholeBallIndex = {3, 4}, g.list_ballTouchCushion = {"Ball3"}, g.list_challengeTargetBallID = {8};
    g.g_player1Win = true, g.nGameMode = GameMode::Ranked, g.m_fLowShotPercent = -0.5f;
    g.g_noTypesInHoleSolid = true, g.g_nFirstCollisionNum = 6, g.m_nAiOpenBall = 2;
    int told = 0;
    // Connected before the reset, so that the count of 1 below covers exactly that call.
    core::events().gameDataReset.connect([&] { ++told; });

    g.resetGameData();
    EXPECT_EQ(g.g_nNowShootPlayerID, 1);
    EXPECT_EQ(g.g_nPlayer1OwnSolid, 0);
    EXPECT_FALSE(g.playersHaveHitTypes || g.g_bHasFault || g.localPlayMode || g.hasCueInMyHand);
    EXPECT_FALSE(g.g_bIsCueBallFree);
    // This flag goes back to true, its start value, unlike the flags above, which are cleared.
    EXPECT_TRUE(g.m_bIsServeFreeState);
    EXPECT_EQ(g.cushionCount + g.g_nConnectingCount, 0);
    EXPECT_EQ(g.m_fPowerPercent, 0);
    EXPECT_EQ(g.m_vec3SidePlus, Vec3{0});
    EXPECT_TRUE(g.list_inholeBallIndex.empty() && g.list_ballTouchCushion.empty());
    EXPECT_TRUE(g.list_challengeTargetBallID.empty());
    EXPECT_EQ(told, 1) << "the table clears its cue ball's contact flag";
    // Not part of the reset.
    EXPECT_TRUE(g.g_player1Win);
    // Ranked must survive: the start value is AiRoom, so a reset that restored the mode would show
    // here.
    EXPECT_EQ(g.nGameMode, GameMode::Ranked);
    EXPECT_EQ(g.m_fLowShotPercent, -0.5f);
    EXPECT_TRUE(g.g_noTypesInHoleSolid);
    EXPECT_EQ(g.g_nFirstCollisionNum, 6);
    EXPECT_EQ(g.m_nAiOpenBall, 2);
}

class Layouts : public testing::Test {
protected:
    void write(const std::string& name, std::string_view text) {
        engine::writeFileAtomically(folder.path() / name, text);
    }

    // Declared before the driver, whose settings use its path. Members are destroyed in reverse
    // order, so the folder also outlives the game.
    drive::TemporaryFolder folder;
    TestGame driver{{.settings = {"layouts.folder=" + folder.path().string()}}};
};

TEST_F(Layouts, TheChallengeFileIsReadOncePerRun) {
    write("Challenge.txt", "first\nsecond\r\n");
    game().OnLoadPosition();
    // Lines are split at the line feed alone: a carriage return stays on its line, and a final
    // line feed leaves an empty last entry, which makes three.
    EXPECT_EQ(game().list_strLoadByRead, (std::vector<std::string>{"first", "second\r", ""}));
    EXPECT_EQ(game().str_loadFromText, "first\nsecond\r\n");
    write("Challenge.txt", "changed");
    game().OnLoadPosition();
    // Reading "changed" would have given one line; three show that the second call kept the first
    // result.
    EXPECT_EQ(game().list_strLoadByRead.size(), 3u);
}

TEST_F(Layouts, TheLuckyTargetFileIsReadEveryTime) {
    write("LuckyTarget.txt", "a\nb");
    game().OnLoadLuckyTargetPosition();
    EXPECT_EQ(game().list_strLoadLuckyTargetByRead, (std::vector<std::string>{"a", "b"}));
    write("LuckyTarget.txt", "c");
    game().OnLoadLuckyTargetPosition();
    EXPECT_EQ(game().list_strLoadLuckyTargetByRead, std::vector<std::string>{"c"});
    // An empty file leaves the lines as they were.
    write("LuckyTarget.txt", "");
    game().OnLoadLuckyTargetPosition();
    EXPECT_EQ(game().list_strLoadLuckyTargetByRead, std::vector<std::string>{"c"});
    // The raw text does become empty, so after an empty file the text and the list of lines no
    // longer match.
    EXPECT_EQ(game().str_loadLuckyTargetText, "");
}

TEST_F(Layouts, AMissingChallengeFileIsLoggedAndTriedAgain) {
    // Announced before the load that causes it.
    driver.expectProblem("Challenge.txt");
    game().OnLoadPosition();
    EXPECT_TRUE(game().list_strLoadByRead.empty());
    write("Challenge.txt", "one");
    game().OnLoadPosition();
    // A failed read does not use up the one read per run: the next call finds the file and loads
    // it.
    EXPECT_EQ(game().list_strLoadByRead, std::vector<std::string>{"one"});
}

} // namespace
