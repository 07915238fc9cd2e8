/*
 * Puts the clock badges, ratings, banners and target markers on screen, and hands the cue ball's
 * controller the hooks that trigger many of them. Banners and ratings are templates loaded into
 * one shared layer and then set up through a behaviour on them; a missing template just leaves
 * that banner out. Markers are made in the table's world instead and kept in a list, so that the
 * next call can take them down. The hooks can only be filled once the cue ball's controller is
 * registered.
 */
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "core/small_behaviours.h"
#include "engine/base/strings.h"
#include "table/banners.h"
#include "table/cue_ball_controller.h"
#include "table/in_hole_ball_ui.h"
#include "table/ui_manager.h"

// The display side of the UI root: the clock badges, the name plates, the ratings and the banners.
namespace table {
namespace {

constexpr const char* kHoleRate = "GameAnimations/daochu/daikoupingjia";
constexpr const char* kHighRate = "GameAnimations/daochu/gaojipingjia";
constexpr const char* kShortRun = "GameAnimations/daochu/liangan2-4";
constexpr const char* kLongRun = "GameAnimations/daochu/liangan5-8";
constexpr const char* kTurnBanner = "GameAnimations/daochu/kaiqiu";
constexpr const char* kGameStart = "GameAnimations/daochu/GameStart";
constexpr const char* kTargetMarker = "GameAnimations/daochu/targetBall";
constexpr float kMarkerRise = 0.5f;
constexpr float kGameStartSeconds = 2;
// Lifts a pot rating above its pocket, in the same canvas units as `g_listHolePosInScreen`.
constexpr float kHoleRateRise = 100;
// Runs of 2 to 4 take the short banner and runs of 5 or more the long one; a run of 1 shows
// nothing.
constexpr int kLongRunFrom = 5;
// A hidden badge reads a number the countdown never shows, so that its first second always ticks.
constexpr const char* kBadgeAtRest = "30";

} // namespace

// Falls back to the UI root when there is no obj_banners node, so callers get a parent either way.
Node& UIManager::bannerLayer() {
    Node* layer = node().find("obj_banners");
    return layer ? *layer : node();
}

void UIManager::showTimeLimit(Node& badge, Text& label, int nTime) {
    // The label itself remembers the last number, so repeated calls within one second do not tick
    // again. With 12 on the label, another 12 returns here and 11 goes on to tick. A 30 straight
    // after hiding would return here too and leave the badge hidden.
    if (engine::parseNumber<int>(label.text()) == nTime)
        return;
    badge.setActive(true);
    label.setText(std::to_string(nTime));
    core::playSound(core::Sound::TimeCount);
}

// Resetting the label matters as much as hiding: a badge hidden at 7 and next shown at 7 would
// otherwise count as unchanged and stay hidden.
void UIManager::hideTimeLimit(Node& badge, Text& label) {
    badge.setActive(false);
    label.setText(kBadgeAtRest);
}

void UIManager::showLeftTimeLimit(int nTime) {
    showTimeLimit(*spr_leftTimeLimit, *txt_leftTimeLimit, nTime);
}

void UIManager::showRightTimeLimit(int nTime) {
    showTimeLimit(*spr_righttTimeLimit, *txt_rightTimeLimit, nTime);
}

void UIManager::hideLeftTimeLimit() {
    hideTimeLimit(*spr_leftTimeLimit, *txt_leftTimeLimit);
}

void UIManager::hideRightTimeLimit() {
    hideTimeLimit(*spr_righttTimeLimit, *txt_rightTimeLimit);
}

void UIManager::ShowHoleRate(int nIndex, int nShowType) {
    // The list stays empty until the cue ball's controller fills it, so an earlier call ends here
    // with a warning.
    if (nIndex < 0 || std::size_t(nIndex) >= g_listHolePosInScreen.size()) {
        log::warning("no screen point for pocket {}", nIndex);
        return;
    }
    Node* rating = LoadPrefebs(kHoleRate, bannerLayer());
    if (!rating)
        return;
    const Vec2 at = g_listHolePosInScreen[std::size_t(nIndex)];
    // Pocket points are offsets from the middle of the screen: a pocket at (-400, 200) gets its
    // rating at (-400, 300).
    rating->setLocalPosition(at.x, at.y + kHoleRateRise);
    rating->need<HoleRate>().SetRateType(nShowType);
}

void UIManager::ShowHighRate(int nType) {
    if (m_bIsShowHightRate)
        return;
    // Stays set until the controller calls `allowHighRateAgain`, so further ratings in between are
    // dropped without a sound.
    m_bIsShowHightRate = true;
    // The first break pot of a table scene passes without a rating.
    if (nType == 0 && ++nShowLuckyOpenBallRateNeedCount <= 1) {
        m_bIsShowHightRate = false;
        return;
    }
    core::playSound(core::Sound::HighRate);
    if (Node* rating = LoadPrefebs(kHighRate, bannerLayer()))
        rating->need<HighRate>().SetRateType(nType);
}

void UIManager::ShowConnectingCount(int nCount) {
    if (nCount <= 1)
        return;
    if (Node* banner = LoadPrefebs(nCount >= kLongRunFrom ? kLongRun : kShortRun, bannerLayer()))
        banner->need<ConnectingShow>().SetShowType(nCount);
}

void UIManager::ShowPlayerTurnInfo(int nPlayerIndex, int nActionIndex, int nType) {
    if (Node* banner = LoadPrefebs(kTurnBanner, bannerLayer()))
        banner->need<PlayerTurnInfo>().SetShowType(nPlayerIndex, nActionIndex, nType);
}

void UIManager::showGameStart() {
    if (Node* start = LoadPrefebs(kGameStart, bannerLayer()))
        start->need<core::DelayDeleteMyself>().setDelayDeleteTime(kGameStartSeconds);
    core::playSound(core::Sound::GameStart);
}

void UIManager::showTargetMarkers(const std::vector<int>& balls) {
    for (const Ref<Node>& marker : targetMarkers_)
        if (marker)
            marker->destroy();
    targetMarkers_.clear();
    const auto& registry = core::game().list_objBalls;
    // The markers stand in the table's world, beside the balls they mark.
    Node* world = nullptr;
    // The first listed ball that exists supplies the parent for all the markers. If none does,
    // `world` stays null, but the next loop then skips every entry as well.
    for (const int ball : balls)
        if (ball >= 0 && std::size_t(ball) < registry.size() && registry[std::size_t(ball)]) {
            world = registry[std::size_t(ball)]->parent();
            break;
        }
    for (int ball : balls) {
        if (ball < 0 || std::size_t(ball) >= registry.size() || !registry[std::size_t(ball)])
            continue;
        if (Node* marker = instantiate(kTargetMarker, world, kTargetMarker)) {
            marker->setWorldPosition(registry[std::size_t(ball)]->worldPosition() + Vec3{0, kMarkerRise, 0});
            targetMarkers_.emplace_back(marker);
        }
    }
}

// Runs before the match controller's first frame, which already names the players through these hooks.
void UIManager::fillControllerHooks() {
    CueBallController* controller = core::game().m_cueBallController.get();
    if (!controller)
        return;
    const Ref<UIManager> self = this;
    // Looked up once, here, so `obj_PotedBallsGUI` must be assigned before this runs.
    const Ref<InHoleBallUIController> bars = obj_PotedBallsGUI->get<InHoleBallUIController>();
    // Each hook does nothing once the table screen has gone.
    const auto on = [self]<class... Args>(void (UIManager::*method)(Args...)) {
        return [self, method](Args... args) {
            if (self)
                (self.get()->*method)(args...);
        };
    };
    DisplayHooks& display = controller->hooks.display;
    display.ResumePlusSide = on(&UIManager::ResumePlusSide);
    display.ShowConnectingCount = on(&UIManager::ShowConnectingCount);
    display.allowHighRateAgain = [self] {
        if (self)
            self->m_bIsShowHightRate = false;
    };
    display.showTurnBanner = [self](int player, int action) {
        if (!self)
            return;
        // The hook counts players from 1 and the banner from 0, so player 2 becomes index 1.
        self->ShowPlayerTurnInfo(player - 1, action, 0);
        if (action == 1)
            core::playSound(core::Sound::ChangePlayer);
    };
    display.showAllTargetBall = [bars] {
        if (bars)
            bars->showAllTargetBall();
    };
    display.showTargetMarkers = [self](std::vector<int> balls) {
        if (self)
            self->showTargetMarkers(balls);
    };
    display.showLeftTimeLimit = on(&UIManager::showLeftTimeLimit);
    display.showRightTimeLimit = on(&UIManager::showRightTimeLimit);
    display.hideLeftTimeLimit = on(&UIManager::hideLeftTimeLimit);
    display.hideRightTimeLimit = on(&UIManager::hideRightTimeLimit);
    display.showGameStart = on(&UIManager::showGameStart);
    controller->hooks.controls.cancelShotInput = on(&UIManager::cancelShotInput);
}

} // namespace table
