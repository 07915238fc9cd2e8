#include "lobby/daily_sign.h"
#include "lobby/indexed.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/stored.h"
#include "lobby/daily.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"

namespace lobby {
namespace {

using core::game;

constexpr int kLastSlot = 6;
constexpr const char* kClaimed = "已领取";

} // namespace

void renewDailyAllowances() {
    auto& g = game();
    const auto renewLuckyShoot = [&] {
        g.g_nTodayLuckyShootGetReawrdCount = 0;
        g.g_nTodayLuckyShootCount = 1;
    };
    const auto renewExchanges = [&] { g.myCanExchangeCount = kExchangesPerDay; };
    const auto renewPackage = [] { prefs().setInt(kDailyPackageKey, 0); };
    const auto renewFreeGold = [] { prefs().setInt(kFreeGoldCountKey, kFreeGoldPerDay); };
    const auto renewSpins = [] { prefs().setInt(kLuckyTurnCountKey, kLuckyTurnsPerDay); };
    if (!core::storedTime(kFirstLoginDate)) {
        core::storeToday(kFirstLoginDate);
        renewLuckyShoot(), renewExchanges(), renewPackage(), renewFreeGold(), renewSpins();
        for (const char* key : {kLuckyShootDate, kExchangeDate, kDailyPackageDate, kFreeGoldDate, kLuckyTurnDate})
            core::storeToday(key);
        return;
    }
    const auto renew = [](const char* key, bool due, auto&& action) {
        if (!due)
            return false;
        action();
        core::storeToday(key);
        return true;
    };
    renew(kLuckyShootDate, core::isDayDue(kLuckyShootDate), renewLuckyShoot);
    renew(kExchangeDate, core::isDayDue(kExchangeDate), renewExchanges);
    const bool package = renew(kDailyPackageDate, core::isDayDue(kDailyPackageDate), renewPackage);
    const bool freeGold = renew(kFreeGoldDate, core::isDayDue(kFreeGoldDate) || package, renewFreeGold);
    renew(kLuckyTurnDate, core::isDayDue(kLuckyTurnDate) || freeGold, renewSpins);
}

void DailySign::onCreate() {
    onClick("btn_close", &DailySign::ClosePage);
    int index = prefs().getInt(kSignDayKey, 0);
    if (core::storedTime(kLastSignDate)) {
        if (!core::isDayDue(kLastSignDate)) {
            bCanGetReward = false;
            index = std::max(index - 1, 0);
        } else if (index > kLastSlot) {
            prefs().setInt(kSignDayKey, 0);
            index = 0;
        }
    }
    m_nSignBtnIndex = index;
    const auto slots = numbered("slot");
    const bool cueGiven = prefs().getInt(kSignCueKey, 0) == 1;
    if (cueGiven) {
        Node& picture = slots.at(kLastSlot)->child("spr_reward");
        picture.setPicture("Hall/spr_property_1");
        picture.rotation = 0;
    }
    for (const auto& [i, slot] : indexed(slots)) {
        slot->child("btn_getReward").setActive(false);
        slot->child("obj_canGetReward").setActive(false);
        slot->child("obj_rewardOver").setActive(false);
        // Until the cue has been given, the last slot shows the one cue it gives.
        const int count = i == kLastSlot && !cueGiven ? 1 : list_rewardCount.at(std::size_t(i));
        slot->child("text_count").setText("x" + std::to_string(count));
        if (i == index) {
            if (bCanGetReward) {
                slot->child("btn_getReward").setActive(true);
                slot->child("obj_canGetReward").setActive(true);
            } else {
                markClaimed(*slot);
            }
        } else if (i < index) {
            markClaimed(*slot);
        }
        onClick(slot->child("btn_slot"), [this, i] { OnClickGetReward(int(i)); });
    }
    core::fitLongScreen(child("frame"));
}

void DailySign::markClaimed(Node& slot) {
    slot.child("obj_canGetReward").setActive(false);
    slot.child("obj_rewardOver").setActive(true);
    slot.child("text_waitSign").setText(kClaimed);
}

void DailySign::OnClickGetReward(int nIndex) {
    if (!bCanGetReward || nIndex != m_nSignBtnIndex)
        return;
    bCanGetReward = false;
    prefs().setInt(kSignDayKey, prefs().getInt(kSignDayKey, 0) + 1);
    core::storeToday(kLastSignDate);
    Node& parent = hall() ? hall()->node() : node();
    const std::size_t n = std::size_t(nIndex);
    if (nIndex != kLastSlot) {
        if (list_rewardType[n] == RewardTicket)
            game().myTicket += list_rewardCount[n];
        else
            game().myGold(list_rewardCount[n], true);
        if (GetReward* popup = openReward(parent, true))
            popup->setRewardInfo(list_rewardType[n], list_rewardCount[n]);
    } else if (prefs().getInt(kSignCueKey, 0) == 1) {
        game().myDiamond += list_rewardCount[n];
        if (GetReward* popup = openReward(parent, true))
            popup->setRewardInfo(RewardDiamond, list_rewardCount[n]);
    } else {
        prefs().setInt(kSignCueKey, 1);
        // A cue already owned, perhaps in use, keeps its state.
        if (game().m_bGetCueIndexHas(m_nSignCueIndex, -1) == 0)
            game().m_bGetCueIndexHas(m_nSignCueIndex, 1);
        if (GetReward* popup = openReward(parent, false))
            popup->setRewardInfo(10 + m_nSignCueIndex, 1);
    }
    // The claim reaches the disk at once, together with its reward: a kill in between would lose the day's.
    prefs().commit();
    Node& slot = *numbered("slot").at(n);
    slot.child("btn_getReward").setActive(false);
    markClaimed(slot);
    if (hall())
        hall()->updateProperty();
}

} // namespace lobby
