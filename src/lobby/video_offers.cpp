/*
 * Runs two dialogs that trade a watched video for a reward. In both, the caller hands over a
 * continuation through SetPlayGameMode before the video is started, and the video's callback takes
 * copies of what it needs, so it can finish after the dialog is gone. One adds gold and retries a
 * game entry; the other doubles the waiting bills and has them collected.
 */
#include "lobby/video_offers.h"

#include "core/define_data.h"
#include "core/game_manager.h"
#include "platform/call_android.h"

namespace lobby {

using core::game;

void DialogVideoPlay::onCreate() {
    onClick("btn_close", &DialogVideoPlay::ClosePage);
    onClick("btn_cancle", &DialogVideoPlay::ClosePage);
    onClick("btn_videoStart", &DialogVideoPlay::ShowVideo);
    core::fitLongScreen(child("frame"));
}

void DialogVideoPlay::SetPlayGameMode(std::function<void(int)> SuccessCall, int nLevel, int nNeed) {
    androidVideoCallback = std::move(SuccessCall);
    m_nLevel = nLevel;
    m_nNeedGold = nNeed;
}

void DialogVideoPlay::ShowVideo() {
    if (!platform::CallAndroid::instance)
        return;
    // The video belongs to the bridge: it pays even when this dialog has been closed meanwhile.
    // Once a video: the bridge keeps the continuation, and a repeated report must not pay again.
    platform::CallAndroid::instance->showVideoForAndroid(
        [gold = m_nNeedGold, level = m_nLevel, retry = androidVideoCallback, dialog = Ref<DialogVideoPlay>(this),
         paid = std::make_shared<bool>(false)] {
            // The flag sits behind a shared pointer, so copies of this callback share it; the
            // first report sets it and later ones return here.
            if (std::exchange(*paid, true))
                return;
            // The gold is added before the retry, so the entry is tried with the new balance.
            game().myGold(gold, true);
            if (dialog)
                dialog->ClosePage();
            if (retry)
                retry(level);
        });
}

void DialogVideoBill::onCreate() {
    onClick("btn_close", &DialogVideoBill::ClosePage);
    onClick("btn_cancle", &DialogVideoBill::ClosePage);
    onClick("btn_videoStart", &DialogVideoBill::ShowVideo);
    core::fitLongScreen(child("frame"));
}

void DialogVideoBill::SetPlayGameMode(Action successCall) {
    androidVideoCallback = std::move(successCall);
    child("text_showBillCount").setText("×" + core::DefineData::TempSaveOutSuperMoney.get().get_str());
}

void DialogVideoBill::ShowVideo() {
    if (!platform::CallAndroid::instance)
        return;
    platform::CallAndroid::instance->showVideoForAndroid(
        [collect = androidVideoCallback, dialog = Ref<DialogVideoBill>(this)] {
            const auto& waiting = core::DefineData::TempSaveOutSuperMoney;
            // Doubling comes before ClosePage, since closing is what collects: 500 waiting bills
            // become 1000 and are then handed over. With the dialog already gone, the captured
            // continuation is called directly.
            waiting = core::BigInt(waiting.get() * 2);
            if (dialog)
                dialog->ClosePage();
            else if (collect)
                collect();
        });
}

void DialogVideoBill::ClosePage() {
    // Works on a copy, so the continuation stays alive while it runs even if the member is changed
    // meanwhile.
    if (const Action collect = androidVideoCallback)
        collect();
    androidVideoCallback = nullptr;
    destroyNode();
}

} // namespace lobby
