#pragma once

#include "core/catalogue.h"
#include "core/stored.h"

namespace core {

// Account experience. Writing it raises the account level as far as it reaches.
class AccountExperience {
public:
    int get() const { return stored_; }
    operator int() const { return stored_; }
    void operator=(int value) const;
    void operator+=(int amount) const;

private:
    friend struct Profile;
    StoredInt stored_{"qv_fesko_account_exp", 0, 0, Catalogue::list_accountLevelUpNeedExp.back()};
};

// Any avatar but `own`, each of the other nine as likely.
int drawOtherHead(int own);

// What is stored of the player.
struct Profile {
    StoredInt m_nLanguage{"qv_fesko_language", -1, INT_MIN};
    StoredInt myDiamond{"qv_fesko_diamond", 10};
    StoredInt myTicket{"qv_fesko_ticket", 1};
    StoredInt myEnergy{"qv_fesko_energy", 10};
    StoredText myNickName{"qv_fesko_nickname", "1234"};
    StoredInt myHeadIndex{"qv_fesko_headindex", 0, 0, kHeadCount - 1};
    StoredInt myCanExchangeCount{"qv_fesko_canexchange", 10};
    StoredInt myChallengeIndex{"qv_fesko_challenge_index", 1};
    StoredInt myCanPlusBill{"qv_fesko_can_get_bill", 0};
    StoredInt musicSwitch{"qv_fesko_music", 1, 0, 1};
    StoredInt SoundSwitch{"qv_fesko_sound", 1, 0, 1};
    StoredInt VibrateSwitch{"qv_fesko_vibrate", 1, 0, 1};
    StoredInt ShootPowerSliderLeft{"qv_fesko_shoot_left", 1, 0, 1}; // 1 puts the slider at the right edge
    StoredInt m_nMyRankLevel{"qv_fesko_rank_level", 0, 0, kTopRankLevel};
    StoredInt m_nMyRankExp{"qv_fesko_rank_exp", 0}; // stars
    StoredInt m_nMyAccountLevel{"qv_fesko_account_level", 0, 0, kTopAccountLevel};
    AccountExperience m_nMyAccountExp;
    StoredInt myWinRound{"qv_fesko_winround", 0};
    StoredInt myTotalRound{"qv_fesko_totalround", 0};
    StoredInt g_nTodayLuckyShootCount{"qv_fesko_lucky_target_shoot_count", 0};
    StoredInt g_nTodayLuckyShootGetReawrdCount{"qv_fesko_lucky_target_reward_count", 0};
    StoredInt getLuckyTargetIndex{"qv_fesko_luckytargetindex", 0};
    StoredInt UserAge{"qv_pz3m_user_age", 18};
    StoredInt m_nUseCueIndex{"UseCueIndex", 0, 0, kCueCount - 1};
    StoredInt m_nUseTableIndex{"UseTableIndex", 0, 0, kTableCount - 1};
    StoredInt m_nUseShootSpecialIndex{"UseShootSpecialIndex", 0, 0, kSpecialCount - 1};
    StoredInt m_nUseInHoleSpecialIndex{"UseInHoleSpecialIndex", 0, 0, kSpecialCount - 1};

    // With nHave -1 these read an item's ownership state; otherwise they store it and answer 0.
    int m_bGetCueIndexHas(int nIndex, int nHave);
    int m_bGetTableIndexHas(int nIndex, int nHave);
    int m_bGetShootSpecialIndexHas(int nIndex, int nHave);
    int m_bGetInHoleSpecialIndexHas(int nIndex, int nHave);

    // With 0, the gold as it is shown. Otherwise adds the amount and answers "0", or "-1" when there is too
    // little; without bNeedSave it is a dry run.
    std::string myGold(int nChangeCount, bool bNeedSave = false);
    bool canPayGold(int amount) { return amount == 0 || myGold(-amount, false) == "0"; }
    // False, and nothing taken, when there is too little.
    bool payGold(int amount) { return amount == 0 || myGold(-amount, true) == "0"; }

    // Adds the amount to the bills and gives them as they are shown.
    std::string myBill(int getValue);
    bool CheckBillIsEnough(const std::string& strBill);
    void SetBillPlus(const std::string& strBill, bool bIsPlus);

    // Takes one energy, starting the regeneration clock if it stood still. False when there is none.
    bool spendEnergy();

    void CheckRankLevelUp();
    void CheckAccountLevelUp();
};

inline constexpr const char* kEnergyRestoreTimeKey = "qv_fesko_energy_restore_time";

// Gold of up to eight digits as it is, and more in Chinese units of four digits each.
std::string formatGold(const std::string& digits);
// Gold in decimal digits plus the change, or nothing when that would fall below zero.
std::optional<std::string> addToGold(const std::string& digits, std::int64_t change);

struct Rank {
    int level, stars;
    int tier() const { return level / kLevelsPerTier; }
    bool operator==(const Rank&) const = default;
};

// Stars and level after a ranked game that was lost or left. Level 0 is the floor.
Rank afterLoss(Rank rank);

} // namespace core
