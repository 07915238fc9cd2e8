#pragma once

#include "core/prelude.h"

#include <array>

namespace table {

using namespace prelude;

class MyShootSide;
class myNewSlider;

// The table scene's UI root and the table's service point: templates and prompts, replay and return, the
// title, the shot-input controls, the clock badges, the ratings and banners, and points between the world
// and the canvas. Every part of the table reaches it through `Instance()`.
class UIManager : public Behaviour {
public:
    // The UI root of the current table scene; tests false when there is none.
    static const Ref<UIManager>& Instance() { return instance; }

    Ref<Node> btn_selectSide, spr_shootPoint, panel_showSelectSide;
    Ref<Node> obj_myGameInfo, obj_rivalGameInfo, obj_gameTitleBg, obj_PotedBallsGUI;
    Ref<Node> spr_myRankLevel, spr_rivalRankLevel;
    Ref<Node> obj_luckyTargetTop, obj_challengeGameTop;
    Ref<Node> spr_leftTimeLimit, spr_righttTimeLimit;
    Ref<Text> txt_leftTimeLimit, txt_rightTimeLimit;
    // The spin picker registers itself when it is first opened.
    Ref<MyShootSide> m_myShotSideControl;
    Ref<Node> spr_myNewSlider, spr_accurateRotate;
    Ref<Node> btn_setting;
    Ref<Text> text_scoreShow;
    Ref<Node> btn_win;
    // Canvas points of the six pockets, in pocket order: offsets from the middle of the screen, as
    // `WorldPointToScreenPoint` gives them less half the screen. The cue ball's controller fills them.
    std::vector<Vec2> g_listHolePosInScreen;
    bool m_bIsShowCueSpecial = true;
    // The title's text keys by opponent level: AI rooms ("入门" to "大师级") and match rooms ("街头赛" to
    // "世界杯赛").
    static constexpr std::array<const char*, 6> m_strSingleLevelName{"table.title.ai0", "table.title.ai1",
                                                                     "table.title.ai2", "table.title.ai3",
                                                                     "table.title.ai4", "table.title.ai5"};
    static constexpr std::array<const char*, 8> m_strMatchLevelName{
        "table.title.match0", "table.title.match1", "table.title.match2", "table.title.match3",
        "table.title.match4", "table.title.match5", "table.title.match6", "table.title.match7"};
    int nShowLuckyOpenBallRateNeedCount = 0;
    bool m_bIsShowHightRate = false;

    void onCreate() override;
    void onStart() override;

    // Templates, by resource path, kept at the template's own place under `parent`. Null when there is none.
    Node* LoadPrefebs(const std::string& name, Node& parent);
    // "UI/" + name, under the UI root.
    Node* GetUI(const std::string& name, int nCanvas = 0);

    void showPrompt(const std::string& strShowInfo, bool bOnlyOneBtn);
    void showPrompt(const std::string& strShowInfo, bool bOnlyOneBtn, int nPromptFontSize, bool bNeedExit);
    void showExitGamePrompt(const std::string& strTitle, const std::string& strShowInfo, const std::string& strSure,
                            const std::string& strCancle);
    void showRestartGamePrompt(const std::string& strTitle, const std::string& strShowInfo,
                               const std::string& strSure, const std::string& strCancle, Action act_sure);
    void restartGame();
    void GoHall();
    void refreshTitle();
    void OnSetting();
    // The developer's button: each ball's nearest pocket, in the debug log.
    void OnShowBallToHoleDistance();

    // Shot input: the spin picker, the cue's shot effect, the slider and the fine-rotation dial.
    void ShowShootPointSelect();
    void HideShootPointSelect(Vec3 vec3Point);
    void ResumePlusSide();
    void SetCueShow(bool bShow);
    void controllerShow(bool bIsShow);
    void SetPowerShootOnLeft(bool bIsLeft);
    // The player lost the turn: a pull of the slider and a stroke still in its animation are called off, and
    // the spin picker closes with the spin it shows.
    void cancelShotInput();
    myNewSlider* slider() const;
    // The cue's power changed under the slider (the tuning panel): its forces are worked out again.
    void TestForSetCuePowerMax();

    // The countdown badges of the turn clock. A badge ticks when its number changes.
    void showLeftTimeLimit(int nTime);
    void showRightTimeLimit(int nTime);
    void hideLeftTimeLimit();
    void hideRightTimeLimit();
    // Markers over the balls the shooter may play, in place of the earlier ones; none for an empty list.
    void showTargetMarkers(const std::vector<int>& balls);

    // Ratings and banners, made under the UI root; each goes by itself.
    void ShowHoleRate(int nIndex, int nShowType);
    void ShowHighRate(int nType);
    void ShowConnectingCount(int nCount);
    // The break, turn or groups banner (see `PlayerTurnInfo::SetShowType`).
    void ShowPlayerTurnInfo(int nPlayerIndex, int nActionIndex, int nType);
    // The start of a game, with its sound; it goes after 2 s.
    void showGameStart();

    // The lucky-target dialog's welcome view as the rules, opened from the top bar and closed back to the table.
    void ShowLuckyTargetInfo();
    // The lucky-target prize, already granted, in the reward popup; closing it runs `OnGetRewardClick`.
    void ShowLuckyTargetReward(int nGold, int nTicket, int nDiamond, Action OnGetRewardClick);
    // Without a lucky shot left the shot controls go.
    void CheckLuckyTargetCanShoot();

    // Screen pixels (origin bottom left) of a world point, and back onto the height `planeZ`.
    Vec2 WorldPointToScreenPoint(Vec3 worldPoint) const;
    Vec3 ScreenPointToWorldPoint(Vec2 screenPoint, float planeZ) const;

private:
    // Where banners and ratings are made: a layer of the UI root beneath its controls and dialogs.
    Node& bannerLayer();
    // Answers what the cue ball's controller asks of the display and the shot controls.
    void fillControllerHooks();
    static void showTimeLimit(Node& badge, Text& label, int nTime);
    static void hideTimeLimit(Node& badge, Text& label);

    std::vector<Ref<Node>> targetMarkers_;

    static inline Ref<UIManager> instance;
};

} // namespace table
