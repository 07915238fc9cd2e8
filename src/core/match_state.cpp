/*
 * Resets the shared match record, takes the player back to the lobby, holds and releases the
 * balls, and reads the layout files into memory. Changes to the record are announced through
 * events() after the fields are set, so listeners read the new values.
 */
#include "core/match_state.h"

#include "core/events.h"
#include "core/json_manager.h"
#include "engine/base/strings.h"
#include "engine/physics/physics.h"

namespace core {
namespace {

void loadLayouts(std::string_view name, std::string& text, std::vector<std::string>& lines) {
    text = JsonManager::GetContentFromPath(layoutFile(name)).value_or("");
    if (text.empty())
        log::debug("No saving date");
    else
        lines = engine::split(text, '\n');
}

} // namespace

std::filesystem::path layoutFile(std::string_view name) {
    const std::filesystem::path folder = settings().text("layouts.folder");
    return (folder.empty() ? Engine::current().packagedData : folder) / name;
}

// The win and loss flags, outcomeGiven and the game mode are left alone, so a decided game still
// counts as decided after this call.
void MatchState::resetGameData() {
    log::debug("resetGameData set g_bCueBallInHole false");
    g_fShowMessageTime = m_fSidePlusPercent = m_fPowerPercent = 0;
    g_stripedInHole = g_solidInHole = g_nPlayer1OwnSolid = cushionCount = 0;
    g_nConnectingCount = g_nConnectingTargetBallCount = g_nOneShootInHoleTargetBallCount = 0;
    g_bCueBallInHole = g_bNeedStopTimeCount = localPlayMode = g_bNowShooterSolids = false;
    firstCollisionBall = g_validInHole = g_bHasFault = hasCueInMyHand = false;
    playersHaveHitTypes = g_bIsCueBallFree = m_bIsMakeSureBallColor = false;
    m_bIsServeFreeState = true;
    g_nNowShootPlayerID = 1;
    m_vec3SidePlus = Vec3{0};
    list_inholeBallIndex.clear();
    list_challengeTargetBallID.clear();
    list_ballTouchCushion.clear();
    events().gameDataReset.emit();
}

void MatchState::leaveTable(GameMode modeLeftBehind) {
    g_bIsInRoom = false;
    resetGameData();
    // Set after the reset, whose listeners still see the mode being left, and before the lobby is
    // loaded, which reads the new one.
    nGameMode = modeLeftBehind;
    loadScene(kHallScene);
}

namespace {

void holdBallsInPlay(const std::vector<Ref<Node>>& balls, bool held) {
    for (const Ref<Node>& ball : balls) {
        const auto* behaviour = ball ? ball->get<BallOnTable>() : nullptr;
        auto* body = ball ? ball->get<engine::RigidBody>() : nullptr;
        // Skips empty references, potted balls and nodes without a body, so a release can't set a
        // potted ball moving again.
        if (!behaviour || !behaviour->m_bBallLiving || !body)
            continue;
        body->hold(held);
        // The height is locked only after the release, which keeps the freed ball on the cloth.
        if (!held)
            body->lockHeight(true);
    }
}

} // namespace

void MatchState::SetAllBallFreeze() {
    holdBallsInPlay(list_objBalls, true);
}

void MatchState::SetAllBallUnfreeze() {
    holdBallsInPlay(list_objBalls, false);
}

void MatchState::TestSetCueMaxStep() {
    m_nCuePower = g_nCueMaxPower;
    events().cuePowerChanged.emit();
}

void MatchState::OnLoadPosition() {
    // The text itself marks the file as read, so a missing or empty file is tried again on the
    // next call.
    if (str_loadFromText.empty())
        loadLayouts("Challenge.txt", str_loadFromText, list_strLoadByRead);
}

void MatchState::OnLoadLuckyTargetPosition() {
    loadLayouts("LuckyTarget.txt", str_loadLuckyTargetText, list_strLoadLuckyTargetByRead);
}

} // namespace core
