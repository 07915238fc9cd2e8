/*
 * Produces bills while the lobby runs, credits the time away at start, and hands the store over on
 * a tap. Each fixed update advances a timer; a full interval adds one tick's bills, capped at the
 * storage limit, and wakes the bubble. The leave time and the partial interval are saved every two
 * seconds, so the next start can work out what was earned meanwhile. A tap goes through the video
 * offer first and collects directly when no offer opens.
 */
#include "room/ball_room.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "engine/base/strings.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/video_offers.h"

namespace room {
namespace {

using core::DefineData;
using core::game;
using core::tr;

constexpr const char* kLeaveTimeKey = "LeaveTime";
constexpr const char* kElapsedKey = "elapsedTime";
constexpr float kSaveEvery = 2;

} // namespace

std::int64_t TimerTools::GetNowTime() {
    return engine::now().unixSeconds();
}

int TimerTools::GetSecondInterval(std::int64_t timestapMax, std::int64_t timestapMin) {
    return int(std::nearbyint(float(timestapMax - timestapMin)));
}

OfflineCredit offlineCredit(std::int64_t away, std::int64_t carried) {
    const std::int64_t c = away + carried;
    if (c < 1)
        return {};
    // Exactly one interval is still carried, not counted as a tick, so the first fixed update pays
    // it. With 5-second ticks, 2 away and 3 carried give no ticks and 5 elapsed, while 13 away and
    // 3 carried give 3 ticks and 1 left over.
    if (float(c) <= DefineData::Ballroomtime)
        return {0, float(c)};
    const auto tick = std::int64_t(DefineData::Ballroomtime);
    return {c / tick, float(c % tick)};
}

void OutputMeney::onCreate() {
    instance = this;
    // Bills a closed game was still counting up are credited now.
    if (collectingBills() > 0)
        creditCollected();
    InitLeveTimeData();
    onClick("BuddyOut", [this] { tapped(); });
}

void OutputMeney::onDestroy() {
    if (instance == this)
        instance = nullptr;
    // A count still running is settled here rather than left for the next start.
    if (collectingBills() > 0)
        creditCollected();
}

void OutputMeney::InitLeveTimeData() {
    if (prefs().has(kLeaveTimeKey)) {
        // A leave time that is no time at all counts as just now: nothing is credited for it.
        const std::int64_t now = TimerTools::GetNowTime();
        auto leaveTime = engine::parseNumber<std::int64_t>(prefs().getText(kLeaveTimeKey));
        if (!leaveTime || *leaveTime < 0) {
            prefs().reportMalformed(kLeaveTimeKey);
            leaveTime = now;
        }
        // A leave time later than now, as after the clock was set back, is pulled down to now and
        // earns nothing.
        const std::int64_t away = std::max(TimerTools::GetSecondInterval(now, std::min(*leaveTime, now)), 0);
        const OfflineCredit credit = offlineCredit(away, std::max(prefs().getInt(kElapsedKey, 0), 0));
        elapsedTime = credit.elapsed;
        if (credit.ticks > 0) {
            BigInt store = DefineData::TempSaveOutSuperMoney.get() +
                           BigInt(std::to_string(credit.ticks)) *
                               BigInt(std::to_string(billsPerTick(DefineData::OutSuperMoney)));
            DefineData::TempSaveOutSuperMoney = std::min(store, DefineData::StorageMax.get());
        }
    }
    // Restamping the leave time right after the credit keeps the same absence from being paid
    // again at the next start.
    SaveLeaveTimeAndAcceleratetime();
    setMoney();
    ActivateAnimation(true);
}

void OutputMeney::SaveLeaveTimeAndAcceleratetime() {
    prefs().setText(kLeaveTimeKey, std::to_string(TimerTools::GetNowTime()));
    // Stored in whole seconds, so 3.9 elapsed comes back as 3.
    prefs().setInt(kElapsedKey, int(elapsedTime));
}

void OutputMeney::setMoney() {
    refreshTexts();
}

void OutputMeney::onFixedUpdate() {
    const float step = gameTime().delta;
    elapsedTime += step;
    if (elapsedTime >= intervalTime) {
        BigInt store = DefineData::TempSaveOutSuperMoney.get() +
                       BigInt(std::to_string(billsPerTick(DefineData::OutSuperMoney)));
        // Reaching the limit exactly counts as full: with a limit of 100, 95 plus 5 stores 100 but
        // skips the room screen's added-bill movement.
        const bool full = store >= DefineData::StorageMax.get();
        DefineData::TempSaveOutSuperMoney = full ? DefineData::StorageMax.get() : store;
        if (!full && BallRoom::instance)
            BallRoom::instance->AddbillDoMove();
        setMoney();
        ActivateAnimation(true);
        if (BallRoom::instance)
            BallRoom::instance->ActivateAnimation(true);
        elapsedTime = 0;
        intervalTime = DefineData::Ballroomtime;
    }
    saveTime += step;
    if (saveTime >= kSaveEvery) {
        SaveLeaveTimeAndAcceleratetime();
        saveTime = 0;
    }
    refreshTexts();
}

void OutputMeney::refreshTexts() {
    const BigInt stored = DefineData::TempSaveOutSuperMoney;
    child("BuddyOut/Text1").setText(tr(stored < DefineData::StorageMax.get() ? "100190" : "100191"));
    child("BuddyOut/AddMoney/Text").setText(stored.get_str());
}

void OutputMeney::tapped() {
    if (DefineData::TempSaveOutSuperMoney.get() <= 0)
        return;
    // The dialog may outlast this behaviour, hence the Ref checked before collecting.
    if (!offerVideoBill([self = Ref<OutputMeney>(this)] {
            if (self)
                self->GetTempBill();
        }))
        GetTempBill();
}

bool offerVideoBill(Action collect) {
    const BigInt stored = DefineData::TempSaveOutSuperMoney;
    // Doubling the store instead of halving the hourly output keeps this in whole numbers. At 1000
    // an hour, 500 stored gives 0 and qualifies, while 499 gives -2 and does not.
    const BigInt halfHour = BigInt(2) * stored - BigInt(std::to_string(std::int64_t(DefineData::OutSuperMoney)));
    if (!game().g_bIsNeedVideoAd || halfHour < 0 || !lobby::hall())
        return false;
    Node* dialog = lobby::hall()->LoadPrefebs("UI/DialogVideoBill");
    auto* offer = dialog ? dialog->get<lobby::DialogVideoBill>() : nullptr;
    if (!offer)
        return false;
    // From here on the dialog owns the collection; on every false return `collect` is dropped
    // unrun, so the caller must collect itself.
    offer->SetPlayGameMode(std::move(collect));
    return true;
}

namespace {

Routine blinkBubble(Ref<Node> bubble) {
    while (bubble) {
        co_await seconds(4.6f);
        // The node can go away during either wait, so it is checked again after each one.
        if (bubble)
            bubble->setActive(false);
        co_await seconds(2);
        if (bubble)
            bubble->setActive(true);
    }
}

} // namespace

void activateBubble(Behaviour& owner, Node& bubble, Job& cycle, bool activate) {
    if (!activate) {
        bubble.setActive(false);
        cycle.stop();
        return;
    }
    // A bubble in its hidden phase counts as not shown: the old cycle is stopped and a new one
    // starts with the bubble visible, so two cycles never run on one job.
    if (bubble.activeSelf())
        return;
    cycle.stop();
    bubble.setActive(true);
    cycle = owner.startRoutine(blinkBubble(&bubble));
}

void OutputMeney::ActivateAnimation(bool activate) {
    activateBubble(*this, child("FullMoneyAni"), bubble_, activate);
}

void OutputMeney::GetTempBill() {
    const BigInt stored = DefineData::TempSaveOutSuperMoney;
    if (stored <= 0)
        return;
    core::playSound(core::Sound::AddSuperMoney);
    startCollecting(stored);
    refreshTexts();
    // The count starts 1.2 seconds after the tap, and the pool is cleared 1.4 seconds later, at
    // 2.6.
    after(1.2f, [this] { countUpCollected(*this, child("addbilltext")); });
    // The notes fly to the lobby's bill counter, and are let go once the gain has been counted.
    Node* counter = scene().find("btn_billImage");
    if (!counter)
        counter = scene().find("billStore/icon");
    if (counter) {
        Node* holder = node().findDeep("Chaopiao");
        burstNotes(*this, holder ? *holder : node().addChild("Chaopiao"), *counter, 0, 15);
        after(1.2f + 0.4f + 1, [] { core::PoolManager::Ins()->ClearPool(); });
    }
}

} // namespace room
