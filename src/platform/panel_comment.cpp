/*
 * Runs the star rating panel: low ratings are thanked at once, high ones open the review page, and
 * the time spent away decides whether that counted. BtnFun sets a shared flag before leaving, and
 * onPause acts only while that flag is set.
 */
#include "platform/panel_comment.h"

#include "core/define_data.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "platform/call_android.h"

namespace platform {
namespace {

using core::DefineData;

constexpr float kCloseDelay = 1.5f;

} // namespace

void panel_Comment::onCreate() {
    if (core::game().g_bIsLongScreen)
        child("bg").setScale(0.8f);
    core::showLettered(child("commentText"), "commentText");
    Node& close = child("closebtn");
    close.setActive(false);
    // The close button may be gone when the delay ends, so it is held by a Ref and tested.
    after(kCloseDelay, [ref = Ref<Node>(&close)] {
        if (ref)
            ref->setActive(true);
    });
    for (const char* name : {"star1", "star2", "star3", "star4", "star5"}) {
        Node& star = child("BtnStarObj").child(name);
        onClick(star, [this, ref = Ref<Node>(&star)] { BtnFun(*ref); });
    }
    onClick(close, [this, ref = Ref<Node>(&close)] { BtnFun(*ref); });
}

// The thanks stay on the table after the panel has gone.
void panel_Comment::thank() {
    if (Node* table = node().parent())
        core::PoolManager::TipsLife(*table, core::tr("100385"));
}

void panel_Comment::BtnFun(Node& obj) {
    const std::string& name = obj.name;
    if (name == "star1" || name == "star2" || name == "star3") {
        destroyNode();
        DefineData::isGoToGoogleComment = false;
        thank();
        DefineData::IsTodayComment = DefineData::maxCommentsPerDay;
    } else if (name == "star4" || name == "star5") {
        // Set before the call, because the pause it brings about is only timed when the flag is
        // already there. The panel stays open until the player returns.
        DefineData::isGoToGoogleComment = true;
        CallAndroid::callAndroideshowcomment();
    } else if (name == "closebtn") {
        destroyNode();
    }
}

void panel_Comment::onPause(bool pauseStatus) {
    if (!DefineData::isGoToGoogleComment)
        return;
    if (pauseStatus) {
        isBegintime = true;
        pauseStartTime = gameTime().real;
        return;
    }
    if (!isBegintime)
        return;
    isBegintime = false;
    // Leaving at 100.0 and returning at 106.5 gives 6.5 seconds, which counts; exactly 5 does not.
    const double away = gameTime().real - pauseStartTime;
    log::debug("pauseDuration = {}", away);
    if (away > kReviewSeconds) {
        thank();
        DefineData::isCommentSuccess = 1;
    } else {
        DefineData::isCommentSuccess = 0;
        DefineData::IsTodayComment = DefineData::maxCommentsPerDay;
    }
    destroyNode();
}

} // namespace platform
