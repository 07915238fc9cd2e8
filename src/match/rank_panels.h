#pragma once

#include "table/outcome.h"

namespace match {

using namespace prelude;

// The ranked panels, opened under the table's UI root with the move of the rank, and the tier-up reward.
void openRankWin(table::Reward reward, table::RankMove move);
void openRankLose(table::RankMove move);
void openRankLevelUp();

// A level's star row: `count` of `most` stars lit (the top tier shows its count beside one star).
class RankStars : public Behaviour {
public:
    void show(int most, int count);
};

// The badge and the name of a level, in its tier's colour.
class RankPlate : public Behaviour {
public:
    void show(int level);
};

class RankModeWin : public Behaviour {
public:
    void onCreate() override;
    void setRewardInfo(int nRewardGold, int nRewardExp, int nRewardTicket, int nRewardEnergy);
    void SetShowStarInfo(int nNowRank, int nBeforeStarCount, int nNowStarCount, int nNowStarMax);
    void SetShowRankSwitch(int nBeforeRank, int nBeforeStarCount, int nNowRank, int nNowStarCount,
                           int nBeforeStarMax, int nNowStarMax);
    void OnGoHome();
    void OnNextStage();
    void ShowVideo();
    void GetVideoReward();
    // The star won sounds a moment after the panel opens, as the row lights it.
    void PlayStarPlusSound();

private:
    bool videoPaid_ = false;
};

class RankModeLose : public Behaviour {
public:
    void onCreate() override;
    void SetShowStarInfo(int nNowRank, int nBeforeStarCount, int nNowStarCount, int nNowStarMax);
    void SetShowRankSwitch(int nBeforeRank, int nBeforeStarCount, int nNowRank, int nNowStarCount,
                           int nBeforeStarMax, int nNowStarMax);
    void OnGoHome();
    void OnNextStage();
    void ShowVideo();
    void GetVideoReward();
    // The star lost sounds a moment after the panel opens, as the row dims it.
    void PlayStarDownSound();

private:
    bool videoPaid_ = false;
};

// The tier-up reward: granted once per tier when the dialog opens.
class RankLevelUp : public Behaviour {
public:
    bool bCanClose = false;
    void onCreate() override;
    void onUpdate() override;
    void ClickForClose();
};

// The most stars of a rank level: 2 in tier 0, 3 in tier 1, 5 above (the top tier counts on).
int starMost(int level);

} // namespace match
