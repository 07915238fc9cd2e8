#pragma once

#include "core/match_state.h"

namespace lobby {

using namespace prelude;

// The lobby: the profile strip, the currency bar, the game modes and the side buttons, with the current
// billiard room behind them. Panels, dialogs and popups that open over the lobby are made through it and
// call it back to refresh what they changed.
class HallUIManager : public Behaviour {
public:
    // The live lobby; tests false once it has gone with its scene.
    static inline Ref<HallUIManager> instance;

    void updateProperty();
    void updatePlayerLevel();
    void updateMyHead();
    // After a level-up away from the lobby, the popup that leads to the level rewards.
    void LevelUpPrompt();
    void refreshMyCueImg();
    // The template at that path under `parent`, named by the path; null when there is none.
    Node* LoadPrefebs(const std::string& name, Node& getTransform);
    Node* LoadPrefebs(const std::string& name) { return LoadPrefebs(name, node()); }
    // "UI/" + name under the lobby, named `name`; a new one at every call.
    Node* GetUI(const std::string& name, int nCanvas = 0);
    void showPrompt(const std::string& strShowInfo, bool bOnlyOneBtn, int nPromptFontSize, bool bNeedExit);
    void showPromptWithTitle(const std::string& strTitle, const std::string& strShowInfo, bool bOnlyOneBtn,
                             int nPromptFontSize);
    void toast(const std::string& text);
    bool CheckEnergyFull();
    void checkNeedShowSign();
    void checkTodayIsPass24h();
    void ShowBagInfo(int nShowIndex);
    void InitRoomData();
    // Slide the lobby's edges out for the billiard room, and back when it closes.
    void MoveOut();
    void MoveIn();
    void UpdateRedPoint();
    void CheckLevelNewPointShow();
    void SetBilliardBtnActive(bool bActive);
    // The matching or the versus splash is on screen, the table is loading or a dialog has just closed: the
    // lobby starts no game.
    bool busy() const;

    // Mode entry.
    void OnVsAIClick();
    void OnGoHomeClick();
    void OnVsPlayerClick();
    void OnMatchCloseClick();
    void OnRankClick();
    void OnLevelClick(int nLevel);
    void OnMatchClick(int nLevel);
    void refuseEntry(int nLevel, int cost, void (HallUIManager::*retry)(int));
    void OnChallengeClick();
    void OnVsFriendClick();
    void OnFreePracticeClick();
    void OnLuckyTargetClick();
    void OnSetGameInfoClick();

    void OnShowLevelRewardClick();
    void OnHeadClick();
    void OnExchangeClick();
    void OnSettingClick();
    void OnShopClick();
    void OnBillClick();
    void OnGoldClick();
    void OnDiamondClick();
    void OnEnergyClick();
    void OnBilliardRoomClick();
    void OnCueBagClick();
    void OnDecorateBagClick();
    void OnActiviteClick();
    void OnLuckyTurnClick();
    void OnDailySignClick();
    void OnGameStart();
    void onGetBillClick();

    // Opens the shop on a tab, or on its own first one for -1; there is nothing to open until the shop exists.
    void openShop(int tab = -1);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // The room's companion, background and cue art behind the menus; the touch feedback reads the
    // background's scale.
    Ref<Node> BuddyObj, BgObj, GolfObj;
    // Where the edge groups rest, recorded before the first slide.
    Vec3 initialPosition{0};

private:
    void bindButtons();
    void bindLevels();
    void refreshPlayModeNums();
    void drawNameAndAvatar();
    void reopenAfterRematch();
    void startTable(core::GameMode mode);
    void LoadLongScreen();

    Ref<Node> panel_level, panel_match, obj_forGameStart;
    Ref<Node> btn_myCueBag, btn_myDecorateBag;
    // One text per mode card; the challenge's, entry 2, tells the level reached.
    std::vector<Ref<Node>> list_textPlayModeInfo;
    bool sliding_ = false;
    std::size_t openedCount_ = 0;
    double closedAt_ = -1;
};

// The live lobby, or null.
inline HallUIManager* hall() {
    return HallUIManager::instance.get();
}

} // namespace lobby
