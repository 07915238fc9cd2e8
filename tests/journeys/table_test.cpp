// The table in each of its modes and the screens that end a game, reached from the lobby by taps. The
// developer's win and lose buttons end a game at once.
#include "core/game_manager.h"
#include "journeys/looks.h"

#include <nlohmann/json.hpp>

namespace journeys {
namespace {

const std::vector<std::string> kDeveloper{"developer=true"};

class TableTour : public Tour {
protected:
    // Back in the lobby, the popups that a game may bring are looked at and closed.
    void toLobby() {
        game().reachLobby();
        closeStartUpPopups();
        if (game().shows("panel_Comment")) {
            see("comment");
            tap("panel_Comment/closebtn");
        }
        if (game().shows("panel_levelUpPrompt")) {
            see("level-up");
            tapTo("btn_showLevelInfo", "level-up-rewards");
            tap("panel_levelReward/frame/btnGoHome");
        }
    }
    void toTable(double settle = 1.5) {
        game().waitUntil([] { return scene().name() == core::kTableScene; });
        game().wait(settle);
    }
    // Ends the game through the developer's tray.
    void end(const char* button, const std::string& screen) {
        tap("btn_developer", 0.2);
        tapTo(button, screen, 1.5);
        closeRating();
    }
    // A result may ask for a rating, at most three times a day; a tier-up may stand over it until closed.
    void closeRating() {
        if (game().shows("panel_Comment") && !game().shows("RankLevelUp")) {
            see("rating-prompt");
            tap("panel_Comment/bg/closebtn");
        }
    }
    // Leaves a result panel for the lobby.
    void home(std::string_view button = "btn_goHome") {
        tap(button, 0);
        toLobby();
    }
};

TEST_P(TableTour, AgainstTheComputer) {
    start(kDeveloper);
    toLobby();
    tap("btnVsAI");
    tap("btnLevel0", 0);
    game().waitUntil([] { return scene().name() == core::kTableScene; });
    see("game-start", 0.3);
    see("ai-table", 2);
    // At the table the back key offers to quit the game.
    game().back();
    see("table-quit");
    tap("Exit/sheet/buttons/btn_close");
    tapTo("btn_setting", "table-settings");
    tap("panel_setting/frame/btnGoHome");
    tapTo("btn_selectSide", "spin-picker");
    tap("btn_sureSide");
    tap("btn_developer", 0.2);
    see("developer-tray", 0);
    tapTo("btn_testSet", "tuning");
    tap("MyTestSet/frame/btn_close");
    tap("btn_developer", 0.2);
    end("btn_win", "ai-won");
    home();
    see("lobby-after-win");
    tap("btnVsAI");
    tap("btnLevel0", 0);
    toTable();
    end("btn_lose", "ai-lost");
    home();
}

TEST_P(TableTour, RankedAndMatchRooms) {
    start(kDeveloper);
    toLobby();
    tap("btnRank");
    tap("btn_matchPlayer", 0);
    see("ranked-matching", 0.5);
    toTable(0);
    see("ranked-table", 1.5);
    end("btn_win", "ranked-won");
    home();
    tap("btnRank");
    tap("btn_matchPlayer", 0);
    toTable();
    end("btn_lose", "ranked-lost");
    home();
    // A win on the last star of a tier's last level opens the next tier.
    core::game().m_nMyRankLevel = 4;
    core::game().m_nMyRankExp = 2;
    tap("btnRank");
    tap("btn_matchPlayer", 0);
    toTable();
    end("btn_win", "rank-up");
    game().wait(1); // it closes once its "tap to close" has shown
    tap("RankLevelUp/dim");
    see("rank-up-closed");
    closeRating();
    home();

    tap("btnVsPlayer");
    tap("btnMatchLevel0", 0);
    see("match-matching", 0.5);
    game().waitUntil([this] { return game().shows("vsPlayer"); });
    see("match-versus", 0.3);
    toTable(0);
    see("match-table", 1.5);
    end("btn_win", "match-won");
    home();
}

TEST_P(TableTour, TwoPlayersAndPractice) {
    start(kDeveloper);
    toLobby();
    tap("btnVsFriend", 0);
    toTable(0);
    see("two-players", 1.5);
    end("btn_win", "two-players-result");
    home("btn_exitGame");

    tap("btnFreePractice", 0);
    toTable(0);
    see("practice", 1.5);
    // The table's settings offer the way back to the lobby.
    tapTo("btn_setting", "settings-in-game");
    home("btn_goHall");
}

TEST_P(TableTour, Challenge) {
    start(kDeveloper);
    toLobby();
    tap("btnChallenge", 0);
    toTable(0);
    see("challenge", 1.5);
    end("btn_lose", "challenge-lost");
    home();
    tap("btnChallenge", 0);
    toTable();
    end("btn_win", "challenge-won");
    home();
    // The challenge took energy: the energy dialog opens below the limit.
    tapTo("btnEnergy", "energy");
    tap("DialogBuyEnergy/frame/btn_close");

    // Missed shots use the stage's shots up, and the relive is offered.
    tap("btnChallenge", 0);
    toTable();
    for (int shot = 0; shot < 12 && !game().shows("DialogCanRelive"); ++shot) {
        game().run("shoot 0.05");
        game().run("settle");
        game().wait(0.5);
    }
    see("relive");
    tapTo("btn_continue", "relive-taken");
}

TEST_P(TableTour, LuckyTarget) {
    start(kDeveloper);
    toLobby();
    tap("btn_luckyTarget", 0);
    toTable(0);
    see("lucky-target", 1.5);
    tap("btn_challenge", 1);
    see("lucky-target-table");
    end("btn_win", "lucky-target-won");
}

TEST_P(TableTour, LuckyTargetMissed) {
    start(kDeveloper);
    toLobby();
    tap("btn_luckyTarget", 0);
    toTable();
    tap("btn_challenge", 1);
    end("btn_lose", "lucky-target-missed");
}

TEST_P(TableTour, DeveloperTools) {
    start(kDeveloper);
    toLobby();
    see("developer-lobby");
    tapTo("btn_changeChallengeIndex", "lucky-layout");
    tapTo("btn_sureChallengeIndex", "lucky-layout-empty");
    tap("DialogPrompt/frame/buttons/btn_sure");
    tap("ChangeChallengeIndex/frame/btn_close");
    tap("btn_setGameInfo", 0);
    toTable(0);
    see("layout-editor", 1.5);
    tapTo("btn_levels", "layout-levels");
    tap("panel_loadPosition/btn_close");
    tapTo("btn_loadPosition", "layout-load-empty");
}

INSTANTIATE_TEST_SUITE_P(Looks, TableTour, testing::ValuesIn(allLooks()), lookParamName);

} // namespace
} // namespace journeys
