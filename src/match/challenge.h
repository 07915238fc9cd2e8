#pragma once

#include "core/prelude.h"

namespace match {

using namespace prelude;

// The shots a challenge stage allows: 10 less one for every ten stages, and 3 from stage 70 on.
int challengeShots(int stage);

// The challenge bar at the top of the table: the stage, the shots left with their heart, and the count
// of balls potted towards the stage's need.
class ChallengeTopInfo : public Behaviour {
public:
    int m_nLeaveShootCount = 0;
    bool m_bCanRelive = true;
    int m_nInHoleBallCount = 0, m_nNeedShootInCount = 0;

    void onCreate() override;
    void onStart() override;
    void SetChallengeNeedShootInCount(int nCount);
    // Counts a potted ball; the stage is won once the need is met.
    bool CheckIsVaildInHole(int ballID);
    bool CheckStageIsWin() const;
    void ShootCountReduce();
    void GetRelive();
    // The heart's break and plus animations give way to the heart again.
    void HideBreakAni();
    void HidePlusAni();

private:
    void showShots();
    void beat(const char* animation);
    void settle(const char* animation);
};

// Offered once when the stage's shots run out: three more shots for 5 diamonds or a video, or give up.
class DialogCanRelive : public Behaviour {
public:
    void onCreate() override;
    void ContinueToPlay();
    void VideoContinueToplay();
    void GetVideoReward();
    void AddHeat();
    void GiveUpChallenge();

private:
    bool done_ = false;
};

} // namespace match
