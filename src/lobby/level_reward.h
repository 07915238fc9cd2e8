#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// The account levels: a one-time package for each level from 1, a daily package that grows with the
// level, and the bonuses each level brings.
class LevelReward : public Behaviour {
public:
    static constexpr std::array<int, 16> list_levelRewardGold{10000,  10000,  20000,  30000, 40000,  50000,
                                                              60000,  70000,  80000,  90000, 100000, 110000,
                                                              120000, 130000, 140000, 150000};
    static constexpr std::array<int, 16> list_levelRewardDiamond{10, 10, 20,  30,  40,  50,  60,  70,
                                                                 80, 90, 100, 110, 120, 130, 140, 150};
    static constexpr std::array<int, 16> list_levelRewardTicket{1, 1, 2,  3,  4,  5,  6,  7,
                                                                8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr std::array<int, 16> list_levelRewardProp{6, 6, 0, 0, 7, 0, 0, 8, 0, 0, 9, 0, 0, 6, 0, 6};
    static constexpr std::array<const char*, 16> list_rewardPropIndex{"1-3", "1-3", "",  "", "8", "",    "", "10",
                                                                      "",    "",    "9", "", "",  "4-1", "", "5-4"};
    static constexpr std::array<int, 16> list_dailyRewardGold{
        2000, 2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000, 24000, 26000, 28000, 30000};
    static constexpr std::array<int, 16> list_dailyRewardEnergy{1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
    static constexpr std::array<int, 16> list_dailyRewardTicket{1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
    static constexpr std::array<int, 16> list_dailyRewardBill{100000,  100000,  200000,  300000, 400000,  500000,
                                                              600000,  700000,  800000,  900000, 1000000, 1100000,
                                                              1200000, 1300000, 1400000, 1500000};

    void RefreshInfoByLevel(int nShowLevel);
    void OnNextLevelClick();
    void OnPreviousLevelClick();
    void GetLevelPackageOnClick();
    void GetDailyPackageOnClick();
    void GetExpOnClick();
    void OnGoHomeClick() { destroyNode(); }

    void onCreate() override;
    void onUpdate() override;

private:
    void afterClaim();

    // The package's rewards, the item slot, and the place of the rewards beside an item.
    std::vector<Ref<Node>> spr_levelRewardBg;
    // The preview's bonus rows, and the numbers of the last four: aim line, strength, side spin, shot time.
    std::vector<Ref<Node>> spr_newAdd, text_nextLevelNums;
    int nShowLevel = 0;
};

// After a level-up away from the lobby: leads to the level rewards.
class LevelUpPrompt : public Behaviour {
public:
    void ShowLevelInfo();
    void OnClose() { destroyNode(); }

    void onCreate() override;
};

// The four bonuses split into the account level's share and the billiard room's. Its screen shows and
// hides it; it is filled when first shown.
class PlusPropertyInfo : public Behaviour {
public:
    void OnClickUpForClose() { node().setActive(false); }

    void onCreate() override;

private:
    // Aim line, strength, side spin and shot time: the level's share, the room's, and their sums.
    std::vector<Ref<Node>> list_textLevelPlus, list_textRoomPlus, list_textTotalPlus;
};

// Whether the level rewards hold something to claim: a package up to the account level, or the daily one.
bool levelRewardWaiting();

} // namespace lobby
