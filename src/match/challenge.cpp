/*
 * Keeps a challenge stage's budget of shots and decides when the stage is lost or complete. The
 * bar hangs its own methods on two hooks of the cue ball controller: one takes a shot off, the
 * other counts a potted ball towards the need. When the shots reach 0, the first time opens the
 * relive dialog and a later time loses the stage. The dialog finds the bar again through the
 * table's UI root and either grants the relive or ends the stage through the same losing path.
 */
#include "match/challenge.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "platform/call_android.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"
#include "table/put_balls_for_start.h"
#include "table/ui_manager.h"

namespace match {
namespace {

using core::game;

constexpr int kReliveShots = 3, kReliveDiamonds = 5;
constexpr float kBreakAnimation = 1.15f, kPlusAnimation = 1;

// Null when the UI root, its top node or the component on it is absent, so a caller must test the
// result.
ChallengeTopInfo* bar() {
    const auto& root = table::UIManager::Instance();
    Node* top = root ? root->obj_challengeGameTop.get() : nullptr;
    return top ? top->get<ChallengeTopInfo>() : nullptr;
}

// Does nothing once the game is decided, so a recorded win is not turned into a loss. The flag is
// set before checkShotResult so that the check finds the stage already lost.
void loseStage() {
    auto& state = game();
    if (state.gameDecided())
        return;
    state.g_player1Lose = true;
    if (auto* cue = state.m_cueBallController.get())
        cue->checkShotResult();
}

} // namespace

// The division drops the remainder: stage 25 gives 10 - 2 = 8 and stage 79 gives 10 - 7 = 3. From
// 80 on the fixed 3 takes over; without it stage 100 would be left with no shots.
int challengeShots(int stage) {
    return stage < 80 ? 10 - stage / 10 : 3;
}

void ChallengeTopInfo::onCreate() {
    auto& state = game();
    // The layouts are read once a run, before the rack builds the stage.
    if (state.list_strLoadByRead.empty())
        state.OnLoadPosition();
    int number = 0, usable = 0;
    // A line that parses to no balls still takes up its number, so the warning names the line's
    // zero-based place in the list. Nothing is removed here.
    for (const auto& line : state.list_strLoadByRead) {
        if (table::parseLayoutLine(line).empty())
            log::warning("challenge layout line {} holds no ball and is not played", number);
        else
            ++usable;
        ++number;
    }
    if (usable == 0) {
        // Nothing to play: the energy paid to enter goes back, and the player is told.
        log::error("no challenge layout can be played");
        state.myEnergy += 1;
        after(0.1f, [] {
            if (const auto& root = table::UIManager::Instance())
                root->showPrompt(core::LanguageManager::GetValueByLanguage("match.challenge.none"), true, 46, true);
        });
    }
    const std::string head = "UserHead/role_" + std::to_string(state.myHeadIndex.get());
    if (Engine::current().resources.hasPicture(head))
        child("spr_head").setPicture(head);
    child<Text>("text_name")
        .setText(core::LanguageManager::GetValueByLanguage("match.challenge.guest") + state.myNickName.get());
    child("spr_myCue").setPicture("animationCue/SameSizeCue/" + state.cueInUse().strCueIndex);
    child<Text>("text_challengeIndex").setText(std::to_string(state.myChallengeIndex.get()));
    m_nLeaveShootCount = challengeShots(state.myChallengeIndex);
    child<Text>("text_totalShootCount").setText(std::to_string(m_nLeaveShootCount));
    showShots();
    m_bCanRelive = true;
}

// Counts living balls from number 1, leaving out the cue ball at 0, and expects the rack to be in
// list_objBalls by then. Without a cue controller the need stays 0, which can't be won.
void ChallengeTopInfo::onStart() {
    auto* cue = game().m_cueBallController.get();
    if (!cue)
        return;
    // The stage's need: every object ball its layout put on the table.
    int need = 0;
    for (int n = 1; n < 16; ++n) {
        const auto& balls = game().list_objBalls;
        if (std::size_t(n) < balls.size() && balls[std::size_t(n)])
            if (const auto* ball = balls[std::size_t(n)]->get<table::FreezeYPosition>();
                ball && ball->m_bBallLiving)
                ++need;
    }
    SetChallengeNeedShootInCount(need);
    // The hooks hold a Ref and test it before calling in, since they belong to the cue controller
    // and not to the bar.
    Ref<ChallengeTopInfo> self = *this;
    cue->hooks.display.ChallengeShootReduce = [self] {
        if (self)
            self->ShootCountReduce();
    };
    cue->CheckIsVaildInHole = [self](int ball) {
        if (self)
            self->CheckIsVaildInHole(ball);
    };
}

void ChallengeTopInfo::SetChallengeNeedShootInCount(int nCount) {
    m_nNeedShootInCount = nCount;
    m_nInHoleBallCount = 0;
}

// The ball's number plays no part: one call adds one. The completion is recorded on the call that
// brings the count level with the need.
bool ChallengeTopInfo::CheckIsVaildInHole(int) {
    ++m_nInHoleBallCount;
    if (CheckStageIsWin())
        table::recordChallengeComplete(game());
    return true;
}

// A need of 0 is no win; otherwise an empty table would match the starting count of 0 at once. The
// test is for equality, so a count beyond the need doesn't pass: with a need of 4, the fourth ball
// wins.
bool ChallengeTopInfo::CheckStageIsWin() const {
    log::debug("CheckStageIsWin: m_nInHoleBallCount is {}, m_nNeedShootInCount is {}", m_nInHoleBallCount,
               m_nNeedShootInCount);
    return m_nNeedShootInCount > 0 && m_nInHoleBallCount == m_nNeedShootInCount;
}

void ChallengeTopInfo::showShots() {
    child<Text>("text_leaveShootCount").setText(std::to_string(m_nLeaveShootCount));
}

void ChallengeTopInfo::beat(const char* animation) {
    child("ani_heartNormal").setActive(false);
    child(animation).setActive(true);
}

void ChallengeTopInfo::settle(const char* animation) {
    child(animation).setActive(false);
    child("ani_heartNormal").setActive(true);
}

void ChallengeTopInfo::HideBreakAni() {
    settle("ani_heartBreak");
}

void ChallengeTopInfo::HidePlusAni() {
    settle("ani_heartPlus");
}

// A decided game returns first, so a shot reported after the end costs nothing. The count is held
// at 0 or above. Opening the dialog leaves m_bCanRelive set; GetRelive is what clears it.
void ChallengeTopInfo::ShootCountReduce() {
    auto& state = game();
    if (state.gameDecided())
        return;
    m_nLeaveShootCount = std::max(0, m_nLeaveShootCount - 1);
    showShots();
    beat("ani_heartBreak");
    after(kBreakAnimation, [this] { HideBreakAni(); });
    if (m_nLeaveShootCount > 0)
        return;
    if (m_bCanRelive) {
        if (const auto& root = table::UIManager::Instance())
            root->LoadPrefebs("UI/DialogCanRelive", root->node());
        return;
    }
    loseStage();
}

void ChallengeTopInfo::GetRelive() {
    m_nLeaveShootCount = kReliveShots;
    m_bCanRelive = false;
    beat("ani_heartPlus");
    after(kPlusAnimation, [this] { HidePlusAni(); });
    ShootCountReduce();
}

void DialogCanRelive::onCreate() {
    onClick("frame/btn_close", &DialogCanRelive::GiveUpChallenge);
    onClick("frame/buttons/btn_giveUp", &DialogCanRelive::VideoContinueToplay);
    onClick("frame/buttons/btn_continue", &DialogCanRelive::ContinueToPlay);
    core::fitLongScreen(child("frame"));
}

// Too few diamonds leaves the dialog open after the prompt, so another choice can still be made.
// With exactly 5 the relive goes through and leaves 0.
void DialogCanRelive::ContinueToPlay() {
    auto& state = game();
    if (state.myDiamond < kReliveDiamonds) {
        if (const auto& root = table::UIManager::Instance())
            root->showPrompt(core::tr("challenge.relive.noDiamonds"), true);
        return;
    }
    state.myDiamond -= kReliveDiamonds;
    AddHeat();
}

void DialogCanRelive::VideoContinueToplay() {
    // The relive video is offered whatever the host says about videos.
    platform::playVideoThen(*this, &DialogCanRelive::GetVideoReward);
}

void DialogCanRelive::GetVideoReward() {
    AddHeat();
}

// Diamonds and the video both end here. done_ is shared with GiveUpChallenge, so whichever comes
// first settles the dialog: a video reward arriving after the player gave up grants nothing.
void DialogCanRelive::AddHeat() {
    if (done_)
        return;
    done_ = true;
    if (auto* top = bar())
        top->GetRelive();
    destroyNode();
}

void DialogCanRelive::GiveUpChallenge() {
    if (done_)
        return;
    done_ = true;
    destroyNode();
    loseStage();
}

} // namespace match
