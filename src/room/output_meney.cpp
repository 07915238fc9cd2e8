#include "room/ball_room.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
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

OfflineCredit offlineCredit(std::int64_t away, std::int64_t carried) {
    const std::int64_t c = away + carried;
    if (c < 1)
        return {};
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
    if (collectingBills() > 0)
        creditCollected();
}

void OutputMeney::InitLeveTimeData() {
    if (prefs().has(kLeaveTimeKey)) {
        // A leave time that is no time at all counts as just now: nothing is credited for it.
        const std::int64_t now = engine::now().unixSeconds();
        auto leaveTime = engine::parseNumber<std::int64_t>(prefs().getText(kLeaveTimeKey));
        if (!leaveTime || *leaveTime < 0) {
            prefs().reportMalformed(kLeaveTimeKey);
            leaveTime = now;
        }
        const std::int64_t away = std::max<std::int64_t>(now - std::min(*leaveTime, now), 0);
        const OfflineCredit credit = offlineCredit(away, std::max(prefs().getInt(kElapsedKey, 0), 0));
        elapsedTime = credit.elapsed;
        if (credit.ticks > 0) {
            BigInt store = DefineData::TempSaveOutSuperMoney.get() +
                           BigInt(std::to_string(credit.ticks)) *
                               BigInt(std::to_string(billsPerTick(DefineData::OutSuperMoney)));
            DefineData::TempSaveOutSuperMoney = std::min(store, DefineData::StorageMax.get());
        }
    }
    SaveLeaveTimeAndAcceleratetime();
    setMoney();
    refreshTexts();
}

void OutputMeney::SaveLeaveTimeAndAcceleratetime() {
    prefs().setText(kLeaveTimeKey, std::to_string(engine::now().unixSeconds()));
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
        if (BallRoom::instance)
            BallRoom::instance->ActivateAnimation(true);
        if (store >= DefineData::StorageMax.get())
            store = DefineData::StorageMax.get();
        else if (BallRoom::instance)
            BallRoom::instance->AddbillDoMove();
        DefineData::TempSaveOutSuperMoney = store;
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
    const BigInt stored = DefineData::TempSaveOutSuperMoney;
    if (stored <= 0)
        return;
    const BigInt halfHour = BigInt(2) * stored - BigInt(std::to_string(std::int64_t(DefineData::OutSuperMoney)));
    if (game().g_bIsNeedVideoAd && halfHour >= 0 && lobby::hall()) {
        if (Node* dialog = lobby::hall()->LoadPrefebs("UI/DialogVideoBill"))
            if (auto* offer = dialog->get<lobby::DialogVideoBill>()) {
                offer->SetPlayGameMode([self = Ref<OutputMeney>(this)] {
                    if (self)
                        self->GetTempBill();
                });
                return;
            }
    }
    GetTempBill();
}

void OutputMeney::GetTempBill() {
    const BigInt stored = DefineData::TempSaveOutSuperMoney;
    if (stored <= 0)
        return;
    core::playSound(core::Sound::AddSuperMoney);
    startCollecting(stored);
    refreshTexts();
    after(1.2f, [this] { countUpCollected(*this, child("addbilltext")); });
}

} // namespace room
