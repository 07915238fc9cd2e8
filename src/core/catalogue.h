#pragma once

#include "engine/base/math.h"

#include <array>
#include <string>
#include <vector>

namespace core {

inline constexpr int kCueCount = 26, kTableCount = 10, kSpecialCount = 14, kHeadCount = 10;
inline constexpr int kRankTiers = 7, kLevelsPerTier = 5, kTopRankLevel = 30, kTopAccountLevel = 15;

// An item's `nType`. Higher types are not for sale: the price then says how the item is earned.
enum PriceType : int { PriceInGold, PriceInDiamonds, PriceInBills };

inline bool isForSale(int priceType) {
    return priceType <= PriceInBills;
}

// The items and the progression tables.
struct Catalogue {
    struct CueAttribute {
        std::string strCueIndex, strCueName, strRank;
        int nLineLength, nStrength, nSide, nTime, nType;
        std::string strNeed;
        int nHaveSpecial;
    };
    struct TableAttribute {
        std::string strTableIndex, strTableName;
        int nType;
        std::string nCost;
    };
    struct Special {
        std::string strIndex, strName;
        int nType;
        std::string nCost;
    };
    using ShootSpecial = Special;
    using InHoleSpecial = Special;

    // Rebuilds the five lists below in the current language.
    void Managerinit();

    std::vector<CueAttribute> listCueAttribute;
    std::vector<TableAttribute> listTableAttribute;
    std::vector<ShootSpecial> listShootSpecial;
    std::vector<InHoleSpecial> listInHoleSpecial;
    std::vector<std::string> list_strMyRankName;

    // By rank tier. A tier-up item is of type 6 (cue), 7 (shot effect), 8 (in-hole effect) or 9 (table).
    static constexpr std::array<const char*, 7> list_strMyRankColor{"#FFC39B", "#B6FFD7", "#FFDF7C", "#7CFFF7",
                                                                    "#FF8BE0", "#FF7676", "#000000"};
    static constexpr std::array<int, 7> list_rankLevelUpNeedExp{2, 3, 5, 5, 5, 5, 0};
    static constexpr std::array<int, 7> list_rankWinGetExp{50, 100, 150, 200, 250, 300, 400};
    static constexpr std::array<int, 7> list_rankLoseGetExp{20, 40, 60, 80, 100, 120, 150};
    static constexpr std::array<int, 7> list_rankLevelUpRewardGold{0, 30000, 50000, 80000, 120000, 200000, 300000};
    static constexpr std::array<int, 7> list_rankLevelUpRewardDiamond{0, 30, 50, 80, 120, 200, 300};
    static constexpr std::array<int, 7> list_rankLevelUpRewardTicket{0, 3, 5, 8, 12, 20, 30};
    static constexpr std::array<int, 7> list_rankLevelUpRewardType{0, 6, 7, 8, 9, 6, 6};
    static constexpr std::array<const char*, 7> list_rankLevelUpRewardPropIndex{"",  "1-6", "3",  "4",
                                                                                "5", "3-5", "5-1"};
    // By rank level % 5.
    static constexpr std::array<const char*, 5> list_strMyRankPlus{" V", " IV", " III", " II", " I"};

    // By account level: the experience it takes to reach it from the level before, and its bonuses.
    static constexpr std::array<int, 16> list_accountLevelUpNeedExp{
        0,      30,     100,    500,    3000,    20000,   50000,   100000,
        200000, 400000, 600000, 800000, 1000000, 2000000, 3000000, 5000000};
    static constexpr std::array<int, 16> list_accountLevelPlusLineLength{0,  8,  16, 24, 32, 40,  48,  56,
                                                                         64, 72, 80, 88, 96, 104, 112, 120};
    static constexpr std::array<int, 16> list_accountLevelPlusStrength{0,  2,  4,  6,  8,  10, 12, 14,
                                                                       16, 18, 20, 22, 24, 26, 28, 30};
    static constexpr std::array<int, 16> list_accountLevelPlusSide{0,  4,  8,  12, 16, 20, 24, 28,
                                                                   32, 36, 40, 44, 48, 52, 56, 60};
    static constexpr std::array<int, 16> list_accountLevelPlusTime{0, 0, 0, 2, 2, 2, 4, 4, 4, 6, 6, 6, 8, 8, 8, 10};

    // By room: entry in gold, and account experience for a win and a loss.
    static constexpr std::array<int, 6> g_nEnterAILevelRoomNeed{2000, 10000, 50000, 200000, 1000000, 5000000};
    static constexpr std::array<int, 6> list_vsAIWinGetExp{20, 50, 100, 200, 400, 1000};
    static constexpr std::array<int, 6> list_vsAILoseGetExp{10, 20, 30, 50, 80, 100};
    static constexpr std::array<int, 8> g_nEnterMatchLevelRoomNeed{2000,    10000,   50000,    200000,
                                                                   1000000, 5000000, 10000000, 20000000};
    static constexpr std::array<int, 8> list_vsMatchWinGetExp{30, 60, 120, 250, 500, 1200, 3000, 10000};
    static constexpr std::array<int, 8> list_vsMatchLoseGetExp{15, 30, 60, 125, 250, 600, 1500, 5000};

    // The shop's exchange of bills, two rows each for gold, tickets, energy and experience.
    static constexpr std::array<int, 8> list_shopExchangeCount{10000, 50000, 1, 5, 1, 5, 50, 200};
    static constexpr std::array<int, 8> list_shopExchangeCost{100000, 500000,  100000, 5000000,
                                                              100000, 5000000, 100000, 4000000};

    // The lucky target. The layout in use replaces x and z; the rewards are pairs of type code and amount.
    engine::Vec3 list_luckyShootTargetCue{-3.23f, -9.92f, -0.448f};
    engine::Vec3 list_luckyShootTargetBall{0, -9.92f, -0.448f};
    engine::Vec3 list_luckyShootTargetCenter{2.46f, -9.92f, -0.448f};
    static constexpr std::array<int, 6> list_luckyShootTargetReward{0, 10000, 3, 1, 1, 10};
    static constexpr int g_nReplayLuckyShootCost = 10;

    static constexpr int m_nEnergyRestoreLimit = 10;
};

} // namespace core
