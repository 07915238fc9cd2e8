/*
 * Handles cues, shot effects, in-hole effects and tables through one table of facts per kind, so
 * that the code elsewhere needs no case for each. An Item is just a kind and an index: its texts
 * and price come from the catalogue and its ownership from the profile, both in the shared game
 * state. Rewards and prices pass through the two functions near the end, which change currencies
 * or grant items.
 */
#include "core/items.h"

#include "core/game_manager.h"
#include "core/language_manager.h"

namespace core {
namespace {

// The member pointers let one function serve every kind: inUse is the stored index of the equipped
// item, and ownership both reads and writes an item's state. In checkVariants, -1 fills an unused
// place, as no item has that index.
struct KindInfo {
    int count, firstRewardCode;
    StoredInt Profile::*inUse;
    int (Profile::*ownership)(int, int);
    const char* picturePrefix;
    std::array<int, 2> checkVariants;
};

// In the order of ItemKind.
constexpr KindInfo kKinds[] = {
    {kCueCount, 10, &Profile::m_nUseCueIndex, &Profile::m_bGetCueIndexHas, "animationCue/SameSizeCue/", {25, -1}},
    {kSpecialCount,
     1000,
     &Profile::m_nUseShootSpecialIndex,
     &Profile::m_bGetShootSpecialIndexHas,
     "Shop/ShootSpecial/spr_shootSketch",
     {4, -1}},
    {kSpecialCount,
     2000,
     &Profile::m_nUseInHoleSpecialIndex,
     &Profile::m_bGetInHoleSpecialIndexHas,
     "Shop/InholeSpecial/spr_inholeSketch",
     {-1, -1}},
    {kTableCount,
     3000,
     &Profile::m_nUseTableIndex,
     &Profile::m_bGetTableIndexHas,
     "Shop/Table/btn_tableSmall_",
     {6, 8}},
};

const KindInfo& info(ItemKind kind) {
    return kKinds[int(kind)];
}

// The fields that all four kinds of record have.
Catalogue::Special listing(Item item) {
    const auto at = std::size_t(item.index);
    if (item.kind == ItemKind::Cue) {
        const auto& cue = game().listCueAttribute.at(at);
        // A cue's strNeed takes the place of the price here, so priceText() returns it for cues.
        return {cue.strCueIndex, cue.strCueName, cue.nType, cue.strNeed};
    }
    if (item.kind == ItemKind::Table) {
        const auto& table = game().listTableAttribute.at(at);
        return {table.strTableIndex, table.strTableName, table.nType, table.nCost};
    }
    return (item.kind == ItemKind::ShootSpecial ? game().listShootSpecial : game().listInHoleSpecial).at(at);
}

void setState(Item item, Ownership state) {
    (game().*info(item.kind).ownership)(item.index, int(state));
}

} // namespace

int Item::count(ItemKind kind) {
    return info(kind).count;
}

Item Item::inUse(ItemKind kind) {
    return {kind, game().*info(kind).inUse};
}

// Code 1002 is index 2 of the shot effects, as 1002 - 1000 = 2. The first kind whose range holds
// the code wins, so the ranges in kKinds must not overlap. Codes below 10 give a negative index
// for every kind and so no item.
std::optional<Item> Item::fromRewardCode(int code) {
    for (const ItemKind kind : kItemKinds)
        if (const int index = code - info(kind).firstRewardCode; index >= 0 && index < count(kind))
            return Item{kind, index};
    return std::nullopt;
}

std::optional<Item> Item::fromIndexText(ItemKind kind, std::string_view text) {
    for (Item item{kind, 0}; item.index < count(kind); ++item.index)
        if (item.indexText() == text)
            return item;
    return std::nullopt;
}

int Item::rewardCode() const {
    return info(kind).firstRewardCode + index;
}

std::string Item::indexText() const {
    return listing(*this).strIndex;
}

std::string Item::pictureSuffix() const {
    const bool varied = game().g_bIsForCheckApk && std::ranges::count(info(kind).checkVariants, index) > 0;
    return indexText() + (varied ? "_check" : "");
}

std::string Item::picture() const {
    // Index 0 of the two effect kinds stands for no effect and gets an empty picture instead of a
    // sketch.
    const bool noEffect = index == 0 && (kind == ItemKind::ShootSpecial || kind == ItemKind::InHoleSpecial);
    return noEffect ? "Shop/spr_transparent" : info(kind).picturePrefix + pictureSuffix();
}

std::string Item::name() const {
    return listing(*this).strName;
}

int Item::priceType() const {
    return listing(*this).nType;
}

std::string Item::priceText() const {
    return listing(*this).nCost;
}

Ownership Item::state() const {
    // -1 is no Ownership value; it asks for the state instead of setting one.
    return Ownership((game().*info(kind).ownership)(index, -1));
}

void Item::grant() const {
    if (state() == Ownership::None)
        setState(*this, Ownership::Owned);
}

// The old item is stepped down first, because inUse() reads the index that the next line
// overwrites. Equipping the item already in use takes it to Owned and back to InUse. The cue power
// is set last, since cueInUse() follows the new index.
void Item::equip() const {
    setState(inUse(kind), Ownership::Owned);
    game().*info(kind).inUse = index;
    setState(*this, Ownership::InUse);
    if (kind == ItemKind::Cue)
        game().m_nCuePower = game().cueInUse().nStrength;
}

void grantReward(int rewardCode, int count) {
    switch (rewardCode) {
    case RewardGold: game().myGold(count, true); break;
    case RewardDiamonds: game().myDiamond += count; break;
    case RewardBills: game().myBill(count); break;
    case RewardTickets: game().myTicket += count; break;
    case RewardExperience: game().m_nMyAccountExp += count; break;
    case RewardEnergy: game().myEnergy += count; break;
    default:
        // For an item the count plays no part, and granting one that is already owned changes
        // nothing.
        if (const auto item = Item::fromRewardCode(rewardCode))
            item->grant();
        else
            log::error("there is no reward of type {}", rewardCode);
    }
}

bool pay(int priceType, int amount) {
    if (priceType == PriceInGold)
        return game().payGold(amount);
    // An unknown price type counts as too little, so nothing is taken. A price of 80 diamonds
    // against 50 returns false and leaves the 50.
    const bool enough = priceType == PriceInDiamonds
                            ? game().myDiamond >= amount
                            : priceType == PriceInBills && game().CheckBillIsEnough(std::to_string(amount));
    if (enough && priceType == PriceInDiamonds)
        game().myDiamond -= amount;
    else if (enough)
        game().SetBillPlus(std::to_string(amount), false);
    return enough;
}

std::string tooLittleText(int priceType) {
    return tr(priceType == PriceInGold ? "100310" : priceType == PriceInDiamonds ? "100243" : "100311");
}

} // namespace core
