/*
 * Changes and formats the player's gold, bills, energy, owned items and levels. Gold is kept in
 * the preferences as decimal digits: myGold first migrates an older integer, then cleans the
 * stored text and hands it to addToGold or formatGold. Bills are a big integer held by DefineData.
 * A change of account experience runs the level-up check, which takes its cost straight from
 * stored_.
 */
#include "core/define_data.h"
#include "core/game_manager.h"
#include "engine/base/strings.h"

namespace core {
namespace {

// Entry n stands for 10 to the power 4n. formatGold uses entries 2 to 12, for numbers of 9 to 51
// digits.
constexpr const char* list_strGoldUnit[] = {"个", "万", "亿", "兆", "京", "垓 ", "秭",
                                            "穰", "沟", "涧", "正", "载", "极"};
constexpr const char* kLegacyGoldKey = "qv_fesko_gold";

constexpr const char* kGoldKey = "qv_fesko_gold_str";
constexpr const char* kFreshGold = "50000";

// The stored gold without leading zeros. Anything but digits is reported and read as a fresh profile's
// gold, and a negative amount as none.
std::string storedGoldText() {
    const std::string text = prefs().getText(kGoldKey, kFreshGold);
    if (engine::isDigits(text)) {
        // "0050" becomes "50". For "000" the search gives npos, and the minimum keeps the last
        // zero.
        const std::size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
        return text.substr(first);
    }
    prefs().reportMalformed(kGoldKey);
    return text.starts_with('-') && engine::isDigits(text.substr(1)) ? "0" : kFreshGold;
}

// An older profile kept gold in an integer, which wrapped round to far below zero when it overflowed.
void migrateLegacyGold() {
    if (!prefs().has(kLegacyGoldKey) || prefs().has(kGoldKey))
        return;
    const int legacy = prefs().getInt(kLegacyGoldKey);
    // -2000000 becomes "2300000000", -500 becomes "0" and 1200 stays "1200". The new key is
    // written before the old one is removed.
    prefs().setText(kGoldKey, legacy < -1'000'000 ? "2300000000" : std::to_string(std::max(legacy, 0)));
    prefs().remove(kLegacyGoldKey);
}

// An amount of bills in decimal digits; anything else is logged and refused.
std::optional<BigInt> billAmount(const std::string& text) {
    if (engine::isDigits(text))
        return BigInt(text, 10);
    log::error("\"{}\" is not an amount of bills", text);
    return std::nullopt;
}

// A `have` of -1 reads the state; another value stores it and returns 0, which then says nothing
// about ownership.
int ownership(std::string_view kind, int index, int have) {
    const StoredInt state(fmt::format("{}{}", kind, index), 0, 0, 2);
    if (have == -1)
        return state;
    state = have;
    return 0;
}

} // namespace

int drawOtherHead(int own) {
    // Draws from one head fewer and moves the results from `own` upwards by one, so `own` can't
    // come out and no second draw is needed. With own 3, a 2 stays 2 and a 3 becomes 4.
    const int drawn = rng().range(0, kHeadCount - 1);
    return drawn < own ? drawn : drawn + 1;
}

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

// Gold is changed eight decimal digits at a time, so that it has no upper limit: the change goes into the
// lowest chunk, and carries and borrows run up from there. Nothing when there is too little.
std::optional<std::string> addToGold(const std::string& digits, std::int64_t change) {
    constexpr std::int64_t kChunk = 100'000'000;
    constexpr std::size_t kChunkDigits = 8;
    std::vector<std::int64_t> chunks; // the most significant first
    // Cut from the end, so that only the first chunk can be short: "123456789012" gives 1234 and
    // 56789012. The digits must not be empty, as the change needs a last chunk to go into.
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t begin = end - std::min(end, kChunkDigits);
        chunks.insert(chunks.begin(), *engine::parseNumber<std::int64_t>(digits.substr(begin, end - begin)));
        log::debug("gold chunk {}", chunks.front());
        end = begin;
    }
    chunks.back() += change;
    for (std::size_t i = chunks.size() - 1; i > 0; --i) {
        // Rounds down for negative chunks, where plain division would round towards zero and leave
        // them negative. A chunk of -1 borrows 1 from the chunk above and becomes 99999999.
        const std::int64_t carry = chunks[i] >= 0 ? chunks[i] / kChunk : -((-chunks[i] + kChunk - 1) / kChunk);
        chunks[i] -= carry * kChunk;
        chunks[i - 1] += carry;
    }
    // The lower chunks now lie between 0 and 99999999, so a negative first chunk means that the
    // whole amount is below zero.
    if (chunks.front() < 0)
        return std::nullopt;
    // The first chunk has nowhere to carry to, so it grows a new one: 99999999 plus 1 becomes the
    // chunks 1 and 0.
    while (chunks.front() >= kChunk) {
        const std::int64_t carry = chunks.front() / kChunk;
        chunks.front() %= kChunk;
        chunks.insert(chunks.begin(), carry);
    }
    std::string text;
    // Leading zero chunks give no text and later ones are padded to eight digits, so 1 and 5 make
    // "100000005".
    for (const std::int64_t chunk : chunks)
        text += text.empty() ? (chunk == 0 ? "" : std::to_string(chunk)) : fmt::format("{:08}", chunk);
    return text.empty() ? "0" : text;
}

std::string formatGold(const std::string& digits) {
    const std::size_t length = digits.size();
    if (length <= 8)
        return digits;
    if (length >= 52)
        return fmt::format("{}.{}✖10^{}", digits[0], digits.substr(1, 2), length - 1);
    // The unit leaves one to four digits before the point: 123456789 has unit 2 and one whole
    // digit, giving "1.23亿". Further digits are cut off, not rounded.
    const std::size_t unit = (length - 5) / 4 + 1, whole = length - 4 * unit;
    const std::string fraction = digits.substr(whole, 2);
    return digits.substr(0, whole) + (fraction == "00" ? "" : "." + fraction) + list_strGoldUnit[unit];
}

// A change of 0 returns the formatted gold. Otherwise "-1" means too little gold, with nothing
// stored, and "0" means success; without bNeedSave the call only tests whether the change is
// possible.
std::string Profile::myGold(int nChangeCount, bool bNeedSave) {
    migrateLegacyGold();
    const std::string before = storedGoldText();
    if (nChangeCount == 0)
        return formatGold(before);
    log::debug("strGold is {}", before);
    const auto after = addToGold(before, nChangeCount);
    if (!after)
        return "-1";
    log::debug("End myGold is {}", *after);
    if (bNeedSave) {
        prefs().setText(kGoldKey, *after);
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
    const auto amount = billAmount(strBill);
    // Text that is no amount counts as not enough, so a malformed price can't be met.
    return amount && DefineData::GetSuperMoney.get() >= *amount;
}

void Profile::SetBillPlus(const std::string& strBill, bool bIsPlus) {
    if (const auto amount = billAmount(strBill))
        DefineData::GetSuperMoney += *amount * (bIsPlus ? 1 : -1);
}

bool Profile::spendEnergy() {
    if (myEnergy <= 0)
        return false;
    // The restore time is stored only when the energy leaves its limit; storing it on later spends
    // would push a running restore back.
    if (myEnergy == Catalogue::m_nEnergyRestoreLimit)
        storeTime(kEnergyRestoreTimeKey, engine::now());
    myEnergy -= 1;
    return true;
}

void Profile::CheckRankLevelUp() {
    // Goes up one level at most per call, unlike the account's loop, and any surplus stays for the
    // next call.
    const int needed = Catalogue::list_rankLevelUpNeedExp[m_nMyRankLevel / kLevelsPerTier];
    if (m_nMyRankExp >= needed && m_nMyRankLevel < kTopRankLevel) {
        m_nMyRankExp -= needed;
        m_nMyRankLevel += 1;
    }
}

void Profile::CheckAccountLevelUp() {
    const auto& needed = Catalogue::list_accountLevelUpNeedExp;
    // The cost is listed under the level to be reached, so going from 4 to 5 takes entry 5. The
    // level is tested first, which keeps the index within the top level.
    while (m_nMyAccountLevel < kTopAccountLevel && m_nMyAccountExp >= needed[m_nMyAccountLevel + 1]) {
        m_nMyAccountLevel += 1;
        // Goes to stored_ directly, because the type's own operators would call this check again
        // from inside the loop.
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
    // A loss costs one star below level 15, two from 15 to 24 and three from 25 up.
    rank.stars -= rank.level < 15 ? 1 : rank.level < 25 ? 2 : 3;
    if (rank.stars >= 0)
        return rank;
    if (rank.level == 0)
        return {0, 0};
    --rank.level;
    // The tier is read after the level has dropped, so the lower level's need applies. From level
    // 15 with 1 star, the loss of 2 leaves -1; if level 14 needed 4, the result would be level 14
    // with 3 stars.
    rank.stars += Catalogue::list_rankLevelUpNeedExp[rank.tier()];
    return rank;
}

} // namespace core
