#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// The profile: avatar, name, level, bonuses, statistics, the cue in use and the room's companion.
class PlayerInfo : public Behaviour {
public:
    // The open profile; tests false once it has closed.
    static inline Ref<PlayerInfo> instance;

    // "33.33%", "50%": hundredths are shown only when there are some.
    static std::string winRate(int won, int played);

    void updatePlayerLevel();
    void updateCueInfo();
    void CheckLevelNewPointShow();
    void UpdateRedPoint();
    void updateMyHead();
    void OnHeadClick();
    void OnMoreInfoClick() { child("panel_moreInfo").setActive(true); }
    void OnShowLevelRewardClick();
    void OnBallRoomClick();
    void OnGoHomeClick();

    void onCreate() override;

private:
    // The four total bonuses; games won, played, the win rate and the challenge stage; the cue's four
    // attributes.
    std::vector<Ref<Node>> list_textPropertyPlus, list_textGameInfo, list_textCueProperty;
};

// The avatar chooser inside the profile. The pending choice starts at the avatar in use, so confirming
// without a tap changes nothing.
class SelectHead : public Behaviour {
public:
    void OnSelectHeadClick(int index);
    void OnSureClick();
    void OnCloseClick() { node().setActive(false); }

    void onCreate() override;

private:
    std::vector<Ref<Node>> list_btnSelectHead, list_sprNowSelect, list_sprNowUse;
    int m_nSelectIndex = 0;
};

} // namespace lobby
