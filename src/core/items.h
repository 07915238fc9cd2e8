#pragma once

#include <optional>
#include <string>

namespace core {

enum class ItemKind { Cue, ShootSpecial, InHoleSpecial, Table };
enum class Ownership { None, Owned, InUse };

inline constexpr ItemKind kItemKinds[] = {ItemKind::Cue, ItemKind::ShootSpecial, ItemKind::InHoleSpecial,
                                          ItemKind::Table};

// Reward type codes. An item's code is Item::rewardCode().
enum RewardType : int { RewardGold, RewardDiamonds, RewardBills, RewardTickets, RewardExperience, RewardEnergy };

// An entry of the catalogue, whatever its kind.
struct Item {
    ItemKind kind;
    int index;

    static int count(ItemKind kind);
    static Item inUse(ItemKind kind);
    static std::optional<Item> fromRewardCode(int code);
    // By the text that names it in resource paths: "3-5" for a cue, the index otherwise.
    static std::optional<Item> fromIndexText(ItemKind kind, std::string_view text);

    int rewardCode() const;
    std::string indexText() const;
    // indexText(), with "_check" for the items that have such pictures.
    std::string pictureSuffix() const;
    // The whole cue, the table's thumbnail or the effect's sketch.
    std::string picture() const;
    std::string name() const;
    int priceType() const;
    // The price, or how the item is earned.
    std::string priceText() const;

    Ownership state() const;
    // Makes it owned; an item in use stays in use.
    void grant() const;
    // Makes it the one item of its kind in use.
    void equip() const;

    bool operator==(const Item&) const = default;
};

// Adds `count` of a currency, without a cap, or grants the item; every reward and gift goes through it.
void grantReward(int rewardCode, int count);

// Takes a price in gold, diamonds or bills. False, and nothing taken, when there is too little.
bool pay(int priceType, int amount);
// What the player is told then.
std::string tooLittleText(int priceType);

} // namespace core
