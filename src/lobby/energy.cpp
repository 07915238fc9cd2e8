/*
 * Shows and refills the lobby's energy counter, and sells or gives single points. The refill is
 * worked out from a stored start time: each update turns whole spans of waiting into points and
 * moves the start on by as much. At the limit SetEnergyStopRestore sets the resting look and
 * updates return early. A bought point and a video's point both end in granted, which refreshes
 * the lobby, runs the dialog's callback and closes the dialog.
 */
#include "lobby/energy.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "lobby/hall_ui_manager.h"
#include "platform/call_android.h"

namespace lobby {
namespace {

using core::game;
constexpr int kLimit = core::Catalogue::m_nEnergyRestoreLimit;

} // namespace

void MyEnergyShow::onCreate() {
    // The two places of the "/10" are offsets from where the layout puts it.
    limitRest_ = child("text_limit").anchoredPosition;
    updateProperty();
    if (game().myEnergy >= kLimit)
        SetEnergyStopRestore(); // no countdown and no plus on a full counter
    else
        SetBtnInteractable(true);
}

void MyEnergyShow::updateProperty() {
    child("text_energy").setText(std::to_string(game().myEnergy.get()));
}

void MyEnergyShow::SetBtnInteractable(bool bEnable) {
    node().need<Button>().setInteractable(bEnable);
}

void MyEnergyShow::SetEnergyStopRestore() {
    child<Text>("text_energy").color = color_maxEnergy;
    Node& limit = child("text_limit");
    limit.anchoredPosition = limitRest_ + Vec2(vec3_textLimitInitPos);
    limit.scale = Vec3{1};
    child("text_restoreTtime").setActive(false);
    child("spr_plus").setActive(false);
    updateProperty();
    SetBtnInteractable(false);
}

// The look of a counter below its limit is set again on each update, so energy spent elsewhere
// brings the countdown back without a call to this class.
void MyEnergyShow::onUpdate() {
    const int energy = game().myEnergy;
    if (energy >= kLimit)
        return;
    child<Text>("text_energy").color = Color{1, 1, 1, 1};
    child("spr_plus").setActive(true);
    SetBtnInteractable(true);
    updateProperty();
    Node& limit = child("text_limit");
    limit.anchoredPosition = limitRest_ + Vec2(vec3_textRestorePos);
    limit.scale = game().g_bIsLongScreen ? core::GameManager::g_vec3LongScreenScale : Vec3{1};
    const auto start = core::storedTime(core::kEnergyRestoreTimeKey);
    // Without a stored start there is nothing to count from, so the energy is filled at once.
    if (!start) {
        game().myEnergy = kLimit;
        return SetEnergyStopRestore();
    }
    auto elapsed = engine::now().secondsSince(*start);
    // A clock set back: the wait starts again from now rather than running past its length.
    if (elapsed < 0) {
        core::storeTime(core::kEnergyRestoreTimeKey, engine::now());
        elapsed = 0;
    }
    // With three points missing, 1800 seconds or more fill the counter; any time beyond that is
    // dropped.
    if (elapsed >= std::int64_t(kLimit - energy) * kSecondsPerPoint) {
        game().myEnergy = kLimit;
        return SetEnergyStopRestore();
    }
    // After 1500 seconds two points are added and 300 seconds remain. The start is rewritten to
    // 300 seconds ago, so that they count towards the next point.
    if (const auto points = elapsed / kSecondsPerPoint; points >= 1) {
        game().myEnergy += int(points);
        updateProperty();
        elapsed -= points * kSecondsPerPoint;
        core::storeTime(core::kEnergyRestoreTimeKey, engine::now().plusSeconds(-elapsed));
    }
    // The elapsed time is now 0 to 599 seconds, so the countdown runs from 10:00 to 00:01 and
    // never shows 00:00.
    const auto left = kSecondsPerPoint - elapsed;
    Node& countdown = child("text_restoreTtime");
    countdown.setActive(true);
    countdown.setText(fmt::format("{:02}:{:02}", left / 60, left % 60));
}

void DialogBuyEnergy::onCreate() {
    onClick("btn_close", &DialogBuyEnergy::OnCloseClick);
    onClick("btn_video", &DialogBuyEnergy::ShowVideo);
    onClick("btn_buy", &DialogBuyEnergy::OnBuyClick);
    if (!game().g_bIsNeedVideoAd) {
        child("btn_video").setActive(false);
        Node& buy = child("btn_buy");
        buy.setLocalPosition(0, buy.localPosition().y);
    }
    core::fitLongScreen(child("frame"));
}

void DialogBuyEnergy::setSureCallBack(Action act_sure) {
    // An empty callback leaves the one set before in place.
    if (act_sure)
        sureAction = std::move(act_sure);
}

void DialogBuyEnergy::OnBuyClick() {
    if (game().myDiamond < kDiamondPrice) {
        core::PoolManager::TipsLife(node(), core::tr("100243"));
        return;
    }
    game().myDiamond -= kDiamondPrice;
    game().myEnergy += 1;
    granted(this);
}

void DialogBuyEnergy::ShowVideo() {
    if (game().myEnergy >= kLimit || !platform::CallAndroid::instance)
        return;
    // Once a video, and only while the dialog that asked for it is open.
    platform::CallAndroid::instance->showVideoForAndroid([dialog = Ref<DialogBuyEnergy>(this)] {
        if (dialog)
            dialog->GetVideoReward();
    });
}

void DialogBuyEnergy::GetVideoReward() {
    game().myEnergy += 1;
    granted(this);
}

void DialogBuyEnergy::granted(Ref<DialogBuyEnergy> dialog) {
    if (HallUIManager* lobby = hall()) {
        lobby->CheckEnergyFull();
        lobby->updateProperty();
    }
    if (!dialog)
        return;
    // Run from a local copy, since the callback may close the dialog that holds it; for the same
    // reason the dialog is tested again afterwards.
    if (const Action after = dialog->sureAction)
        after();
    if (dialog)
        dialog->destroyNode();
}

} // namespace lobby
