/*
 * Renews the daily allowances and runs the sign-in panel, both on day stamps kept in the store. An
 * allowance is reset when its stamp's day is due, and is stamped again in the same step. The panel
 * works out today's slot from a stored count of claims and the stamp of the last claim, draws the
 * slots accordingly, and lets that one slot be claimed. A claim advances the count and the stamp,
 * grants the reward, commits the store and then updates the panel and the lobby.
 */
#include "lobby/daily_sign.h"
#include "lobby/indexed.h"

#include "core/game_manager.h"
#include "core/items.h"
#include "core/language_manager.h"
#include "core/stored.h"
#include "lobby/daily.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"

namespace lobby {
namespace {

using core::game;

constexpr int kLastSlot = 6;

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
    // Without a first-login stamp everything is granted and every allowance is stamped today, so
    // the next call on the same day finds nothing due.
    if (!core::storedTime(kFirstLoginDate)) {
        core::storeToday(kFirstLoginDate);
        renewLuckyShoot(), renewExchanges(), renewPackage(), renewFreeGold(), renewSpins();
        for (const char* key : {kLuckyShootDate, kExchangeDate, kDailyPackageDate, kFreeGoldDate, kLuckyTurnDate})
            core::storeToday(key);
        return;
    }
    // Returns whether the action ran, so that one renewal can bring on the next.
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
    // Renewals cascade: a renewed package also resets the free gold to 5, and renewed free gold
    // also resets the spins to 50, even if their own stamps are not yet due.
    const bool freeGold = renew(kFreeGoldDate, core::isDayDue(kFreeGoldDate) || package, renewFreeGold);
    renew(kLuckyTurnDate, core::isDayDue(kLuckyTurnDate) || freeGold, renewSpins);
}

void DailySign::onCreate() {
    onClick("btn_close", &DailySign::ClosePage);
    // The stored number counts claims, so before today's claim it is also the index of today's
    // slot. After claiming slot 2 it holds 3, and a second visit that day steps back to slot 2 and
    // shows it as claimed. After the last slot it holds 7: that day still shows slot 6, and the
    // next due day starts over at 0.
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
    spr_textureNow = child("spr_textureNow");
    spr_textureNowLong = child("spr_textureNowLong");
    const auto slots = numbered("slot");
    for (const Ref<Node>& slot : slots) {
        list_sprReward.emplace_back(&slot->child("spr_reward"));
        list_btnGetReward.emplace_back(&slot->child("btn_getReward"));
        list_btnGetReward2.emplace_back(&slot->child("btn_slot"));
        list_objCanGetReward.emplace_back(&slot->child("obj_canGetReward"));
        list_objRewardOver.emplace_back(&slot->child("obj_rewardOver"));
        list_textWaitSign.emplace_back(&slot->child("text_waitSign"));
        list_textRewardCount.emplace_back(&slot->child("text_count"));
    }
    const bool cueGiven = prefs().getInt(kSignCueKey, 0) == 1;
    // Once the cue has been given, the last slot gives 30 diamonds, so its picture changes to that
    // of reward code 1.
    if (cueGiven) {
        Node& picture = *list_sprReward.at(kLastSlot);
        picture.setPicture("Hall/spr_property_1");
        picture.rotation = 0;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        list_btnGetReward[i]->setActive(false);
        list_objCanGetReward[i]->setActive(false);
        list_objRewardOver[i]->setActive(false);
        // Until the cue has been given, the last slot shows the one cue it gives.
        const int count = int(i) == kLastSlot && !cueGiven ? 1 : list_rewardCount.at(i);
        list_textRewardCount[i]->setText("x" + std::to_string(count));
        // Slots before the index are marked claimed, the one at the index is today's, and later
        // ones stay without a mark.
        if (int(i) == index) {
            const Ref<Node>& today = int(i) == kLastSlot ? spr_textureNowLong : spr_textureNow;
            slots[i]->child<Image>("bgSlot").setPicture(today->need<Image>().picture());
            if (bCanGetReward) {
                list_btnGetReward[i]->setActive(true);
                list_objCanGetReward[i]->setActive(true);
            } else {
                markClaimed(i);
            }
        } else if (int(i) < index) {
            markClaimed(i);
        }
        // Every slot is bound, whatever its state; OnClickGetReward turns away those that are not
        // today's.
        onClick(*list_btnGetReward2[i], [this, i] { OnClickGetReward(int(i)); });
    }
    core::fitLongScreen(child("frame"));
}

void DailySign::markClaimed(std::size_t slot) {
    list_objCanGetReward.at(slot)->setActive(false);
    list_objRewardOver.at(slot)->setActive(true);
    list_textWaitSign.at(slot)->setText(core::tr("sign.claimed"));
}

void DailySign::OnClickGetReward(int nIndex) {
    if (!bCanGetReward || nIndex != m_nSignBtnIndex)
        return;
    // Dropped before anything is granted, so a second tap on the slot returns at the check above.
    bCanGetReward = false;
    prefs().setInt(kSignDayKey, prefs().getInt(kSignDayKey, 0) + 1);
    core::storeToday(kLastSignDate);
    Node& parent = hall() ? hall()->node() : node();
    const std::size_t n = std::size_t(nIndex);
    if (nIndex != kLastSlot) {
        // The first six slots hold only codes 0 and 3, so what isn't a ticket is gold. A new
        // reward type in the table needs its own branch here.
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
        core::Item{core::ItemKind::Cue, m_nSignCueIndex}.grant();
        // The plain popup, because GetVideoReward can repeat only tickets, diamonds and gold. Cue
        // codes start at 10, so cue 6 is announced as 16.
        if (GetReward* popup = openReward(parent, false))
            popup->setRewardInfo(10 + m_nSignCueIndex, 1);
    }
    // The claim reaches the disk at once, together with its reward: a kill in between would lose the day's.
    prefs().commit();
    list_btnGetReward.at(n)->setActive(false);
    markClaimed(n);
    if (hall())
        hall()->updateProperty();
}

} // namespace lobby
