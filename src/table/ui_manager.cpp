/*
 * Binds the table screen's nodes, arranges them for the game mode and the screen's shape, and
 * gives other behaviours one place to open prompts, panels and rewards. onCreate does the lookups,
 * connections and layout; onStart follows with the picker's origin and the controller hooks.
 * Events from the core arrive through the connections made in onCreate, while requests to the
 * slider and the cue ball's controller pass down only when those exist. Match settings are read
 * from the shared game state, which restartGame() resets before it loads the scene again.
 */
#include "table/ui_manager.h"

#include "core/dialog_prompt.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "lobby/energy.h"
#include "lobby/get_reward.h"
#include "lobby/my_setting.h"
#include "match/lucky_target.h"
#include "platform/call_android.h"
#include "table/cue_ball_controller.h"
#include "table/power_slider.h"
#include "table/spin_picker.h"

namespace table {
namespace {

using core::game;
using core::GameMode;

constexpr float kLongScreenShift = 50;
// On a pad the camera shows more of the world, so that the table and its return slide stand clear of the
// slider and the dial at the screen's edges.
constexpr float kPadCameraHalfHeight = 5.9f;
constexpr int kMatchTitleSize = 35;

// For nodes that a layout may lack: the result is empty when nothing is found, so it must be
// tested before use.
Ref<Node> optional(const Node& root, std::string_view path) {
    return root.findDeep(path);
}

} // namespace

void UIManager::onCreate() {
    instance = this;
    Node& root = node();
    // A payment that the host reported during a game: the diamonds are in, and the player is told.
    if (platform::CallAndroid* bridge = platform::CallAndroid::instance.get())
        bridge->missedOrderCredited.connect(*this, [this](int diamonds) {
            if (lobby::GetReward* popup = lobby::openReward(node(), false))
                popup->setRewardInfo(1, diamonds);
            showPrompt(platform::missedOrderPrompt(diamonds), true, 55, false);
        });
    core::events().cuePowerChanged.connect(*this, [this] { TestForSetCuePowerMax(); });
    // A prompt closed over the table gives the cue its effect back.
    core::events().promptDismissed.connect(*this, [this] { SetCueShow(true); });
    btn_selectSide = &child("btn_selectSide");
    spr_shootPoint = &child("spr_shootPoint");
    panel_showSelectSide = &child("panel_showSelectSide");
    obj_myGameInfo = &child("obj_topUIFrame/obj_myGameInfo");
    obj_rivalGameInfo = &child("obj_topUIFrame/obj_rivalGameInfo");
    obj_gameTitleBg = &child("obj_topUIFrame/obj_gameTitleBg");
    obj_PotedBallsGUI = &child("obj_PotedBallsGUI");
    spr_myRankLevel = optional(root, "spr_myRankLevel");
    spr_rivalRankLevel = optional(root, "spr_rivalRankLevel");
    obj_luckyTargetTop = optional(root, "obj_luckyTargetTop");
    obj_challengeGameTop = optional(root, "obj_challengeGameTop");
    spr_leftTimeLimit = &child("spr_leftTimeLimit");
    txt_leftTimeLimit = &child<Text>("spr_leftTimeLimit/txt_leftTimeLimit");
    spr_righttTimeLimit = &child("spr_righttTimeLimit");
    txt_rightTimeLimit = &child<Text>("spr_righttTimeLimit/txt_rightTimeLimit");
    spr_myNewSlider = &child("spr_myNewSlider");
    spr_accurateRotate = &child("spr_accurateRotate");
    btn_setting = &child("btn_setting");
    text_scoreShow = &child<Text>("obj_topUIFrame/obj_gameTitleBg/text_scoreShow");
    btn_win = optional(root, "btn_win");

    onClick(*btn_setting, &UIManager::OnSetting);
    if (Node* distances = root.findDeep("btn_showToHoleDistance"))
        onClick(*distances, &UIManager::OnShowBallToHoleDistance);

    core::GameManager& state = game();
    // These two modes trade the player panels, the title and the ball list for a top bar of their
    // own. The other mode's bar is not touched.
    if (state.inMode({GameMode::Challenge, GameMode::LuckyTarget})) {
        for (Node* part :
             {obj_myGameInfo.get(), obj_rivalGameInfo.get(), obj_gameTitleBg.get(), obj_PotedBallsGUI.get()})
            part->setActive(false);
        if (Node* top = (state.nGameMode == GameMode::Challenge ? obj_challengeGameTop : obj_luckyTargetTop).get())
            top->setActive(true);
    }

    // A screen flagged both long and pad gets only the long-screen layout.
    if (state.g_bIsLongScreen) {
        spr_myNewSlider->moveBy(kLongScreenShift, 0);
        spr_accurateRotate->moveBy(-kLongScreenShift, 0);
        for (Node* part :
             {obj_myGameInfo.get(), obj_rivalGameInfo.get(), obj_gameTitleBg.get(), obj_PotedBallsGUI.get()})
            part->scale = core::GameManager::g_vec3LongScreenScale;
    } else if (state.g_bIsPad) {
        scene().camera.halfHeight = kPadCameraHalfHeight;
    }

    // A stored 0 means the left side, so the value is compared with 0 and not passed on as a flag.
    SetPowerShootOnLeft(state.ShootPowerSliderLeft == 0);

    // The table's picture stands in the world part of the scene, below the balls.
    if (Node* table = scene().find("spr_uiTable")) {
        const int index = state.m_nUseTableIndex;
        // Only tables 6 and 8 have a second picture: with the flag set, index 6 loads
        // spr_ballTable_6_check, while index 5 still loads spr_ballTable_5.
        const bool check = state.g_bIsForCheckApk && (index == 6 || index == 8);
        table->setPicture("Shop/Table/spr_ballTable_" + std::to_string(index) + (check ? "_check" : ""));
    }
    refreshTitle();
}

void UIManager::onStart() {
    onClick(*btn_selectSide, &UIManager::ShowShootPointSelect);
    // The picker registers itself in its own onStart, which may not have run yet. Nothing is lost
    // then, as its origin starts at zero, the value this call writes.
    if (m_myShotSideControl)
        m_myShotSideControl->setPointInitPos();
    fillControllerHooks();
}

void UIManager::OnShowBallToHoleDistance() {
    if (myNewSlider* power = slider())
        if (const auto& controller = power->GetCueBallController())
            controller->ShowAllBallToHoleDistance();
}

void UIManager::TestForSetCuePowerMax() {
    if (myNewSlider* power = slider())
        power->TestForSetMaxCue();
}

Node* UIManager::LoadPrefebs(const std::string& name, Node& parent) {
    return core::LoadPrefebs(name, parent);
}

// The unnamed number is accepted but has no effect on which panel is fetched.
Node* UIManager::GetUI(const std::string& name, int) {
    return core::GetUI(name, node());
}

void UIManager::showPrompt(const std::string& strShowInfo, bool bOnlyOneBtn) {
    showPrompt(strShowInfo, bOnlyOneBtn, 55, false);
}

void UIManager::showPrompt(const std::string& strShowInfo, bool bOnlyOneBtn, int nPromptFontSize, bool bNeedExit) {
    core::showPrompt(node(), strShowInfo, bOnlyOneBtn, nPromptFontSize, bNeedExit);
}

void UIManager::showExitGamePrompt(const std::string& strTitle, const std::string& strShowInfo,
                                   const std::string& strSure, const std::string& strCancle) {
    core::DialogPrompt::open(node()).SetSureExit(strTitle, strShowInfo, strSure, strCancle);
    // The cue comes back when the prompt is closed, through the promptDismissed connection made in
    // onCreate.
    SetCueShow(false);
}

void UIManager::showRestartGamePrompt(const std::string& strTitle, const std::string& strShowInfo,
                                      const std::string& strSure, const std::string& strCancle, Action act_sure) {
    core::DialogPrompt::open(node()).SetSureRestart(strTitle, strShowInfo, strSure, strCancle, std::move(act_sure));
    SetCueShow(false);
}

// Only the challenge costs energy; in other modes the method goes straight to the reset and the
// reload.
void UIManager::restartGame() {
    core::GameManager& state = game();
    if (state.nGameMode == GameMode::Challenge) {
        // Without energy the method returns before anything is reset, so the present game stays as
        // it was. After a purchase the callback runs the whole method again, which tests the
        // energy afresh and takes the cost.
        if (state.myEnergy <= 0) {
            // The buy-energy dialog belongs to the lobby's screens; it replays when energy has been bought.
            if (Node* dialog = GetUI("DialogBuyEnergy"))
                if (auto* buy = dialog->get<lobby::DialogBuyEnergy>())
                    buy->setSureCallBack([root = Ref<UIManager>(this)] {
                        // The purchase may finish after this manager is gone, so the callback
                        // holds a Ref and tests it.
                        if (root)
                            root->restartGame();
                    });
            return;
        }
        // The restore clock starts when energy leaves its limit, so this must be tested before the
        // subtraction. One below the limit, the clock is already running, and writing the time
        // again would throw away the wait so far.
        if (state.myEnergy == core::Catalogue::m_nEnergyRestoreLimit)
            prefs().setText(core::kEnergyRestoreTimeKey, engine::now().text());
        state.myEnergy -= 1;
    }
    // The reset comes first, so that the flags set below hold whatever it does to the state.
    state.resetGameData();
    state.g_bNeedStopTimeCount = false;
    state.localPlayMode = true;
    state.g_bIsInRoom = true;
    loadScene(core::kTableScene);
}

void UIManager::GoHall() {
    game().g_bIsUseDiamondReplay = false;
    game().leaveTable();
}

void UIManager::OnSetting() {
    // The in-game variant: leave and replay in place of the language and log-off entries.
    if (Node* panel = GetUI("panel_setting"))
        if (auto* setting = panel->get<lobby::MySetting>())
            setting->setInGame();
    SetCueShow(false);
}

void UIManager::refreshTitle() {
    core::GameManager& state = game();
    // A negative level is raised to 0 before the conversion; -1 would otherwise become a huge
    // unsigned number and pick the last name.
    const auto level = std::size_t(std::max(0, state.g_nAILevel));
    Text& title = *text_scoreShow;
    const auto say = [&](const std::string& key) { title.setText(core::LanguageManager::GetValueByLanguage(key)); };
    switch (state.nGameMode) {
    case GameMode::TwoPlayers:
        title.setText(fmt::format("{}:{}", state.m_nLocalDoubleLeftWin, state.m_nLocalDoubleRightWin));
        break;
    // A level past the end of the list reuses the last name, which keeps at() from throwing. The
    // list must not be empty, or size() - 1 would wrap.
    case GameMode::AiRoom: say(m_strSingleLevelName.at(std::min(level, m_strSingleLevelName.size() - 1))); break;
    case GameMode::MatchRoom:
        say(m_strMatchLevelName.at(std::min(level, m_strMatchLevelName.size() - 1)));
        title.style.size = kMatchTitleSize;
        break;
    case GameMode::Practice: say("table.title.practice"); break;
    case GameMode::Ranked:
        say("table.title.ranked");
        // The cast gives both pairs the same type, which the braced list needs for its element
        // type to be deduced.
        for (const auto& [badge, rankLevel] : {std::pair{spr_myRankLevel, int(state.m_nMyRankLevel)},
                                               std::pair{spr_rivalRankLevel, state.m_nRivalRankLevel}})
            if (badge) {
                // Integer division lets five levels share a badge: 0 to 4 show spr_rankLevel0, 5
                // to 9 show spr_rankLevel1, and 12 shows spr_rankLevel2.
                badge->setPicture("Game/RankLevelAbout/spr_rankLevel" + std::to_string(rankLevel / 5));
                badge->setActive(true);
            }
        break;
    // A mode without a title hides the title's parent, so that no empty frame is left on the
    // screen.
    default: title.node().parent()->setActive(false);
    }
    // Separate from the switch, because this mode takes the default branch there and shows its
    // stage number under btn_win instead.
    if (state.nGameMode == GameMode::LuckyTarget && btn_win)
        if (Node* stage = btn_win->findDeep("text_nowStage")) {
            stage->setText(std::to_string(int(state.getLuckyTargetIndex)));
            stage->setActive(true);
        }
}

void UIManager::ShowLuckyTargetInfo() {
    if (match::DialogLuckyTraget* dialog = match::showLuckyDialog())
        dialog->setShowInfo(0, false, false, false, true);
}

void UIManager::ShowLuckyTargetReward(int nGold, int nTicket, int nDiamond, Action OnGetRewardClick) {
    if (lobby::GetReward* popup = lobby::openReward(node(), false)) {
        // Diamonds go in before tickets here, the reverse of this method's own parameters, so the
        // two are easy to swap by mistake.
        popup->setRewardInfo(nGold, lobby::RewardDiamond, nDiamond, nTicket, "", 0);
        popup->act_afterClose = std::move(OnGetRewardClick);
    }
}

void UIManager::CheckLuckyTargetCanShoot() {
    // This only ever hides the controls; a count above 0 leaves them as they are and does not
    // bring them back.
    if (game().g_nTodayLuckyShootCount <= 0)
        controllerShow(false);
}

Vec2 UIManager::WorldPointToScreenPoint(Vec3 worldPoint) const {
    return scene().screenPoint(worldPoint);
}

// A point on the screen does not fix a depth, so the caller chooses the plane on which the world
// point lies.
Vec3 UIManager::ScreenPointToWorldPoint(Vec2 screenPoint, float planeZ) const {
    return scene().worldPoint(screenPoint, planeZ);
}

} // namespace table
