/*
 * Runs the prize wheel: a spin is paid for, its prize drawn and stored at once, and only then does
 * the wheel turn to the segment already chosen. StartTurnTable writes that segment to the
 * preferences; payPrize, reached through TurnComplete or payOwedPrize, removes it and pays it. The
 * day's count drops when the prize is paid, not when the spin is bought. While m_bNowIsTurning is
 * set, no second spin starts and ClosePage does nothing.
 */
#include "lobby/lucky_turn.h"
#include "lobby/indexed.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "lobby/daily.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"
#include "platform/call_android.h"

namespace lobby {
namespace {

using core::game;
using core::tr;

constexpr float kVideoPlaceX = 218;
// The wheel rests from 21 degrees before the drawn segment's middle to 20 after it: within its sector.
constexpr int kSegmentDegrees = 45, kRestBefore = 21, kRestChoices = 42;

int spinsLeft() {
    return prefs().getInt(kLuckyTurnCountKey, kLuckyTurnsPerDay);
}

// Gives the owed prize, if any, counts its spin and shows the popup.
void payPrize(Node& popupParent) {
    // With nothing owed there is no popup and no spin counted, so payOwedPrize can be called
    // without checking first.
    if (!prefs().has(kLuckyTurnPrizeKey))
        return;
    const int segment = prefs().getInt(kLuckyTurnPrizeKey, -1);
    // Removed before anything is paid, so a second call finds no key and one spin cannot pay
    // twice. A number outside the table, such as the fallback -1, is reported without costing a
    // spin.
    prefs().remove(kLuckyTurnPrizeKey);
    if (segment < 0 || segment >= int(LuckyTurn::list_luckyTurnType.size()))
        return prefs().reportMalformed(kLuckyTurnPrizeKey);
    prefs().setInt(kLuckyTurnCountKey, spinsLeft() - 1);
    const std::size_t i = std::size_t(segment);
    const int type = LuckyTurn::list_luckyTurnType[i], count = LuckyTurn::list_luckyTurnRewardCount[i];
    switch (type) {
    case RewardGold: game().myGold(count, true); break;
    case RewardDiamond: game().myDiamond += count; break;
    case RewardTicket: game().myTicket += count; break;
    case RewardEnergy: game().myEnergy += count; break;
    }
    if (GetReward* popup = openReward(popupParent, false))
        popup->setRewardInfo(type, count);
}

} // namespace

// Takes the first segment whose running sum of weights exceeds the draw; the sums are 20, 35, 51,
// 67, 70, 71, 74 and 77. Draw 19 gives segment 0, draw 20 gives segment 1, and only draw 70 gives
// segment 5. A draw of 77 or more falls through to the last segment.
int LuckyTurn::segmentOf(int draw) {
    int sum = 0;
    for (std::size_t i = 0; i < list_luckyTurnTypeWeight.size(); ++i)
        if ((sum += list_luckyTurnTypeWeight[i]) > draw)
            return int(i);
    return int(list_luckyTurnTypeWeight.size()) - 1;
}

void LuckyTurn::onCreate() {
    list_textReward = numbered("text_reward");
    // The total must be complete before the odds below divide by it: a weight of 20 in 77 reads
    // 25.97%. More texts on the screen than table entries make at() throw.
    for (const auto& [i, count] : indexed(list_textReward)) {
        count->setText("x" + std::to_string(list_luckyTurnRewardCount.at(std::size_t(i))));
        nTotalWeight += list_luckyTurnTypeWeight.at(std::size_t(i));
        list_caculatePercent.push_back(nTotalWeight);
    }
    // The odds panel states the true chances.
    for (const auto& [i, chance] : indexed(numbered("text_chance")))
        chance->setText(fmt::format("{:.2f}%", 100.0 * list_luckyTurnTypeWeight.at(std::size_t(i)) / nTotalWeight));
    onClick("btn_close", &LuckyTurn::ClosePage);
    onClick("btn_startTurn", &LuckyTurn::StartTurnTable);
    onClick("btn_videoStartTurn", &LuckyTurn::onVideoCall);
    onClick("btn_showPercent", &LuckyTurn::ShowPercent);
    onClick("btn_hidePercent", &LuckyTurn::HidePercent);
    showPrice();
    setSpinnable(spinsLeft() > 0);
    child("text_leaveCount").setText(std::to_string(spinsLeft()) + "/50");
    updateProperty();
    // Diamonds from an earlier payment show in the wheel's own counter too.
    if (platform::CallAndroid* bridge = platform::CallAndroid::instance.get())
        bridge->missedOrderCredited.connect(*this, [this](int) { updateProperty(); });
    core::fitLongScreen(child("frame"));
}

// The price shows what a spin will take: a ticket while there is one, otherwise diamonds.
void LuckyTurn::showPrice() {
    Node &start = child("btn_startTurn"), &video = child("btn_videoStartTurn");
    // This test mirrors the payment order in StartTurnTable and must change with it. The start
    // button moves aside only when the video button is shown.
    if (game().myTicket <= 0) {
        child("spr_usePropertyType").setPicture("Hall/spr_property_1");
        child("text_usePropertyCount").setText(tr("lobby.wheel.ten"));
        video.setActive(game().g_bIsNeedVideoAd);
        start.setLocalPosition(game().g_bIsNeedVideoAd ? kVideoPlaceX : 0, start.localPosition().y);
    } else {
        child("spr_usePropertyType").setPicture(core::LanguageManager::GetLanguageImagePath("spr_property_3"));
        child("text_usePropertyCount").setText(tr("lobby.wheel.one"));
        video.setActive(false);
        start.setLocalPosition(0, start.localPosition().y);
    }
}

void LuckyTurn::setSpinnable(bool spinnable) {
    child<Button>("btn_startTurn").setInteractable(spinnable);
    child<Button>("btn_videoStartTurn").setInteractable(spinnable);
}

void LuckyTurn::updateProperty() {
    child("text_ticketCount").setText(std::to_string(game().myTicket.get()));
    child("text_diamondCount").setText(std::to_string(game().myDiamond.get()));
    if (HallUIManager* lobby = hall())
        lobby->updateProperty();
}

void LuckyTurn::StartTurnTable() {
    if (m_bNowIsTurning)
        return;
    if (spinsLeft() <= 0) {
        if (HallUIManager* lobby = hall())
            lobby->showPrompt(tr("wheel.usedUp"), true, 55, false);
        return;
    }
    if (game().myTicket > 0) {
        game().myTicket -= 1;
    } else if (game().myDiamond < kDiamondPrice) {
        core::PoolManager::TipsLife(node(), tr("100243"));
        return;
    } else {
        game().myDiamond -= kDiamondPrice;
    }
    setSpinnable(false);
    m_bNowIsTurning = true;
    updateProperty();
    const int r = rng().range(0, nTotalWeight);
    m_nGetRewardIndex = segmentOf(r);
    // Owed from the moment it is paid, so that a game closed while the wheel turns still gives it.
    prefs().setInt(kLuckyTurnPrizeKey, m_nGetRewardIndex);
    const int turns = rng().range(4, 7);
    const int offset = rng().range(0, kRestChoices) - kRestBefore;
    log::info("Rand = {}, nTotalWeight = {}", r, nTotalWeight);
    // From where the wheel rests now to a place within the drawn segment, several whole turns on.
    Node& wheel = child("spr_turn");
    const float from = wheel.rotation;
    // Dropping the part turn makes the final angle depend on the drawn segment alone. From rest at
    // 1850 the base is 1800; 4 turns, segment 3 and offset -5 give 1800 + 1440 + 135 - 5 = 3370,
    // which is 130 within its turn and inside the sector around 135. With at least 4 turns added,
    // the wheel cannot run backwards.
    const float base = float(std::floor(from / 360) * 360);
    const float target = base + float(turns * 360 + m_nGetRewardIndex * kSegmentDegrees + offset);
    tween(kSpinSeconds).rotateTo(wheel, target).ease(Ease::OutCubic).then([this] { TurnComplete(); });
}

void LuckyTurn::onVideoCall() {
    if (m_bNowIsTurning || spinsLeft() <= 0 || !platform::CallAndroid::instance)
        return;
    // The page can be closed while the video runs, since no spin is under way yet, so the handle
    // is tested before the reward is given.
    platform::CallAndroid::instance->showVideoForAndroid([wheel = Ref<LuckyTurn>(this)] {
        if (wheel)
            wheel->GetVideoReward();
    });
}

void LuckyTurn::GetVideoReward() {
    if (m_bNowIsTurning)
        return;
    // Added before the spin starts, so that StartTurnTable finds a ticket to spend and leaves the
    // diamonds alone.
    game().myTicket += 1;
    StartTurnTable();
}

void LuckyTurn::payOwedPrize(Node& popupParent) {
    payPrize(popupParent);
}

void LuckyTurn::TurnComplete() {
    setSpinnable(true);
    m_bNowIsTurning = false;
    // Comes before the count is read, because payPrize lowers it, and before showPrice, because
    // the prize can change the tickets.
    payPrize(hall() ? hall()->node() : node());
    const int left = spinsLeft();
    child("text_leaveCount").setText(std::to_string(left) + "/50");
    if (HallUIManager* lobby = hall())
        lobby->CheckEnergyFull();
    showPrice();
    if (left <= 0)
        setSpinnable(false);
    updateProperty();
}

void LuckyTurn::ClosePage() {
    if (!m_bNowIsTurning)
        destroyNode();
}

void LuckyTurn::onUpdate() {
    float a = std::fmod(child("spr_turn").rotation, 360.f);
    if (a < 0)
        a += 360;
    // fLastRotate holds the angle of the last sound, so a resting wheel stays silent. Crossing the
    // full turn counts as a step too: from 340 to 5 the difference is 335.
    if (std::abs(a - fLastRotate) > kSegmentDegrees) {
        fLastRotate = a;
        core::AudioManager::Instance().playLuckTurnSound();
    }
}

} // namespace lobby
