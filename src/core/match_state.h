#pragma once

#include "core/prelude.h"

#include <map>

namespace table {
class CueBallController;
}

namespace core {

enum class GameMode {
    None = -1, // a table has been left
    AiRoom = 0,
    MatchRoom = 1,
    Practice = 2,
    TwoPlayers = 3,
    Ranked = 4,
    Challenge = 5,
    LuckyTarget = 6,
    Editor = 9,
};

// What the match record reads of each ball's behaviour: whether the ball is in play on the table.
class BallOnTable : public Behaviour {
public:
    bool m_bBallLiving = true;
};

// What the game's parts share about the current match. Nothing here is stored.
struct MatchState {
    // The shot and the turn. Player 1 is the local player.
    int g_nNowShootPlayerID = 1;
    int g_nPlayer1OwnSolid = 0; // 0 open table, 1 solids, 2 stripes
    bool playersHaveHitTypes = false;
    bool g_bNowShooterSolids = false;
    bool m_bIsMakeSureBallColor = false; // this shot's pots may assign the groups
    bool m_bIsServeFreeState = true;     // before the break
    int g_solidInHole = 0, g_stripedInHole = 0;
    bool g_noTypesInHoleSolid = false, g_noTypesInHoleStriped = false;
    bool g_validInHole = false;
    bool g_bHasFault = false;
    bool g_bCueBallInHole = false;
    bool g_bIsCueBallFree = false; // ball in hand
    bool firstCollisionBall = false;
    int g_nFirstCollisionNum = -1;
    int g_bIsFirstTouchCushion = 0; // 2 once a ball has met a cushion after the first contact
    bool bCueballFirstHint = false;
    int cushionCount = 0;
    std::vector<std::string> list_ballTouchCushion;
    int g_nOneShootInHoleTargetBallCount = 0;
    int g_nConnectingTargetBallCount = 0;
    int g_nConnectingCount = 0;
    std::vector<int> list_inholeBallIndex;
    bool hasCueInMyHand = false; // the shot controls are live
    bool g_bNeedStopTimeCount = false;
    bool g_bNeedMinusSpeed = false;
    Vec3 m_vec3SidePlus{0};
    float m_fSidePlusPercent = 0, m_fLowShotPercent = 0, m_fPowerPercent = 0;
    bool g_player1Win = false, g_player1Lose = false;
    // The decided game's rewards and result panel have been given: whatever decided it, a pot, the
    // challenge or a developer button, and however often the end of a shot comes by afterwards, they come
    // once. Cleared with the two flags above when a table starts.
    bool outcomeGiven = false;
    float g_fShowMessageTime = 0;
    bool m_bNowAIPlay = false;
    int m_nAiOpenBall = 0;
    bool m_bCanShootBallInHole = false;
    std::vector<int> list_challengeTargetBallID;
    // A called-pocket rule that no game mode plays: every table and turn sets these so that no pocket is
    // named and none is barred.
    bool g_bLimitBlackHole = false, g_limitBallInHoleNotAll = false, g_checkHoleLimit = false;
    int m_limitHoleID = 0;

    // The table, set when it starts.
    std::vector<Ref<Node>> list_objBalls; // by ball number
    Ref<Node> cueBall, obj_moveBallHand;
    Ref<table::CueBallController> m_cueBallController;
    bool m_bShowTargetLines = false;
    bool localPlayMode = false;
    float playerLimitTime = 20;
    float m_fPlusSideToCueBallAngle = 140;
    float m_nTotalLineLength = 0;
    int m_nCuePower = 0;
    std::map<std::string, bool> g_dicCheckRay; // by ball, what the debug rays found

    // From the lobby to the table and back.
    GameMode nGameMode = GameMode::AiRoom;
    bool g_bIsInRoom = false;
    int g_nAILevel = 0;
    int aiCueIndex = 15;
    float aiMaxCueForce = 260;
    int m_nEnterCostGold = 0;
    int m_nRivalRankLevel = 0;
    int rivalHeadIndex = 0;
    std::string strRivalNick;
    int m_nLocalDoubleLeftWin = 0, m_nLocalDoubleRightWin = 0;
    int g_nLastOpenBallPlayer = 0;
    bool m_bNeedRematch = false;
    bool g_bIsUseDiamondReplay = false;
    int m_nSetChallengeInfoIndex = -1;

    // Tuning, which the developer panel can change.
    float g_fColorBallStaticDrag = 0.12f, g_fColorBallLowSpeedDrag = 0.6f;
    float g_fColorBallInitPosPlusX = 0.287f, g_fColorBallInitPosPlusY = 0.165f, g_fColorBallInitPosPlusY2 = 0.33f;
    int g_nCueMaxPower = 450;
    bool g_nCanSetSpeedTooFastChangeFixTime = true;

    // The layout files: their whole text, and its lines.
    std::string str_loadFromText, str_loadLuckyTargetText;
    std::vector<std::string> list_strLoadByRead, list_strLoadLuckyTargetByRead;

    bool inMode(std::initializer_list<GameMode> modes) const { return std::ranges::count(modes, nGameMode) > 0; }
    bool againstComputer() const { return inMode({GameMode::AiRoom, GameMode::MatchRoom, GameMode::Ranked}); }
    bool gameDecided() const { return g_player1Win || g_player1Lose; }

    void resetGameData();
    // Resets the record and loads the lobby, which finds `nGameMode` at `modeLeftBehind`.
    void leaveTable(GameMode modeLeftBehind = GameMode::None);
    // Every ball in play is held still in all its positions and turns while the cue ball in hand is dragged,
    // and let go again, kept on the cloth.
    void SetAllBallFreeze();
    void SetAllBallUnfreeze();
    void TestSetCueMaxStep();
    // The vibration hook. A desktop has nothing to shake.
    void ShakePhone() {}

    // The challenge file is read once a run, the lucky-target file every time.
    void OnLoadPosition();
    void OnLoadLuckyTargetPosition();
};

// "Challenge.txt" or "LuckyTarget.txt": in the packaged data, unless the setting layouts.folder names another
// place.
std::filesystem::path layoutFile(std::string_view name);

} // namespace core
