#include "core/define_data.h"
#include "core/game_manager.h"

namespace core {
namespace {

constexpr const char* list_strGoldUnit[] = {"个", "万", "亿", "兆", "京", "垓 ", "秭",
                                            "穰", "沟", "涧", "正", "载", "极"};
constexpr const char* kLegacyGoldKey = "qv_fesko_gold";

const StoredBig storedGold("qv_fesko_gold_str", 50000);

// An older profile kept gold in an integer, which wrapped round to far below zero when it overflowed.
void migrateLegacyGold() {
    if (!prefs().has(kLegacyGoldKey) || prefs().has(storedGold.key()))
        return;
    const int legacy = prefs().getInt(kLegacyGoldKey);
    storedGold = legacy < -1'000'000 ? BigInt("2300000000") : BigInt(std::max(legacy, 0));
    prefs().remove(kLegacyGoldKey);
}

int ownership(std::string_view kind, int index, int have) {
    const StoredInt state(fmt::format("{}{}", kind, index), 0, 0, 2);
    if (have == -1)
        return state;
    state = have;
    return 0;
}

} // namespace

int Profile::m_bGetCueIndexHas(int nIndex, int nHave) {
    return ownership("HasCueIndex", nIndex, nHave);
}

int Profile::m_bGetTableIndexHas(int nIndex, int nHave) {
    return ownership("HasTableIndex", nIndex, nHave);
}

int Profile::m_bGetShootSpecialIndexHas(int nIndex, int nHave) {
    return ownership("HasShootSpecialIndex", nIndex, nHave);
}

int Profile::m_bGetInHoleSpecialIndexHas(int nIndex, int nHave) {
    return ownership("HasInHoleSpecialIndex", nIndex, nHave);
}

std::string formatGold(const std::string& digits) {
    const std::size_t length = digits.size();
    if (length <= 8)
        return digits;
    if (length >= 52)
        return fmt::format("{}.{}✖10^{}", digits[0], digits.substr(1, 2), length - 1);
    const std::size_t unit = (length - 5) / 4 + 1, whole = length - 4 * unit;
    const std::string fraction = digits.substr(whole, 2);
    return digits.substr(0, whole) + (fraction == "00" ? "" : "." + fraction) + list_strGoldUnit[unit];
}

std::string Profile::myGold(int nChangeCount, bool bNeedSave) {
    migrateLegacyGold();
    const BigInt before = storedGold.get();
    if (nChangeCount == 0)
        return formatGold(before.get_str());
    log::debug("strGold is {}", before.get_str());
    const BigInt after = before + nChangeCount;
    if (after < 0)
        return "-1";
    log::debug("End myGold is {}", after.get_str());
    if (bNeedSave) {
        storedGold = after;
        events().goldChanged.emit();
    }
    return "0";
}

std::string Profile::myBill(int getValue) {
    if (getValue != 0)
        DefineData::GetSuperMoney += getValue;
    return DefineData::FormatNumber(DefineData::GetSuperMoney.get());
}

bool Profile::CheckBillIsEnough(const std::string& strBill) {
    return DefineData::GetSuperMoney.get() >= BigInt(strBill, 10);
}

void Profile::SetBillPlus(const std::string& strBill, bool bIsPlus) {
    DefineData::GetSuperMoney += BigInt(strBill, 10) * (bIsPlus ? 1 : -1);
}

bool Profile::spendEnergy() {
    if (myEnergy <= 0)
        return false;
    if (myEnergy == Catalogue::m_nEnergyRestoreLimit)
        storeTime(kEnergyRestoreTimeKey, engine::now());
    myEnergy -= 1;
    return true;
}

void Profile::CheckRankLevelUp() {
    const int needed = Catalogue::list_rankLevelUpNeedExp[m_nMyRankLevel / kLevelsPerTier];
    if (m_nMyRankExp >= needed && m_nMyRankLevel < kTopRankLevel) {
        m_nMyRankExp -= needed;
        m_nMyRankLevel += 1;
    }
}

void Profile::CheckAccountLevelUp() {
    const auto& needed = Catalogue::list_accountLevelUpNeedExp;
    while (m_nMyAccountLevel < kTopAccountLevel && m_nMyAccountExp >= needed[m_nMyAccountLevel + 1]) {
        m_nMyAccountLevel += 1;
        m_nMyAccountExp.stored_ -= needed[m_nMyAccountLevel];
        if (scene().name() == kHallScene)
            events().accountLevelChanged.emit();
        else
            game().g_bNeedShowLevelUp = true;
    }
}

void AccountExperience::operator=(int value) const {
    stored_ = value;
    game().CheckAccountLevelUp();
}

void AccountExperience::operator+=(int amount) const {
    stored_ += amount;
    game().CheckAccountLevelUp();
}

Rank afterLoss(Rank rank) {
    rank.stars -= rank.level < 15 ? 1 : rank.level < 25 ? 2 : 3;
    if (rank.stars >= 0)
        return rank;
    if (rank.level == 0)
        return {0, 0};
    --rank.level;
    rank.stars += Catalogue::list_rankLevelUpNeedExp[rank.tier()];
    return rank;
}

} // namespace core
