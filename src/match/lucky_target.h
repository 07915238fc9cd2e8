#pragma once

#include "core/prelude.h"

namespace match {

using namespace prelude;

// Reads the lucky-target layout for the table about to be built: the cue ball, ball 3 and the target's
// centre. False, with the defaults kept, when the file holds no usable line.
bool OnLoadLuckyPosition();

// The lucky-target bar at the top of the table, with its button for the rules.
class LuckyTargetTop : public Behaviour {
public:
    void onCreate() override;
    void onStart() override;

private:
    bool replay_ = false;
};

// The lucky-target dialog: the welcome with the shot's price, the prize won, or the miss with a retry.
class DialogLuckyTraget : public Behaviour {
public:
    void onCreate() override;
    void setShowInfo(int nType, bool bReward0, bool bReward1, bool bReward2, bool bForInfo);
    void OnChallengeClick();
    void OnVideoChanceClick(int nType);
    void GetVideoReward();
    void OnCloseClick();
    void OnReturnGameClick();
    void OnGoHallClick();
    void OnGetRewardClick();

private:
    bool forInfo_ = false;
};

// The lucky-target dialog of the current table, shown.
DialogLuckyTraget* showLuckyDialog();

} // namespace match
