/*
 * Runs the lucky-target shot: reads where the balls and the target lie, offers the shot at its
 * price and shows how it ended. The top bar loads the layout when it is created, then ties the cue
 * controller's result hook to the dialog and opens the welcome, unless a replay has been paid for.
 * The dialog's buttons go back to the table, leave for the hall, or record the new shot in the
 * shared game state and restart. That state carries the shot count, the replay flag and the layout
 * number across a restart, so they are written before it.
 */
#include "match/lucky_target.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "engine/base/strings.h"
#include "platform/call_android.h"
#include "table/cue_ball_controller.h"
#include "table/ui_manager.h"

namespace match {
namespace {

using core::game;

constexpr int kRewards = 3;

void restart() {
    if (const auto& root = table::UIManager::Instance())
        root->restartGame();
}

void cueEffect(bool show) {
    if (const auto& root = table::UIManager::Instance())
        root->SetCueShow(show);
}

} // namespace

// Both failure paths return before any coordinate is written, so a layout is taken over whole or
// not at all. The bar's onCreate ignores the result and simply plays on with whatever positions
// the state holds.
bool OnLoadLuckyPosition() {
    auto& state = game();
    state.OnLoadLuckyTargetPosition();
    const auto& lines = state.list_strLoadLuckyTargetByRead;
    if (lines.empty()) {
        if (const auto& root = table::UIManager::Instance())
            root->showPrompt(core::tr("layouts.none"), true);
        log::debug("No saving date");
        return false;
    }
    // Wraps the running layout number. Winning the third reward adds one without looking at the
    // file's length, so with four lines the step from 3 gives 4, which becomes 0 here and starts
    // the list again.
    if (state.getLuckyTargetIndex < 0 || state.getLuckyTargetIndex >= int(lines.size()))
        state.getLuckyTargetIndex = 0;
    const auto fields = engine::split(engine::trimmed(lines[std::size_t(state.getLuckyTargetIndex.get())]), ',');
    std::vector<float> values;
    for (const auto& field : fields) {
        char* end = nullptr;
        const std::string text(engine::trimmed(field));
        const float value = std::strtof(text.c_str(), &end);
        // strtof stops quietly at the first character it can't use, so the end pointer must reach
        // the end of the text: "1.5" passes, "1.5a" and an empty field end the reading. Text after
        // a sixth good number is thus ignored, while a seventh number makes the line unusable.
        if (text.empty() || end != text.c_str() + text.size())
            break;
        values.push_back(value);
    }
    if (values.size() != 6) {
        log::warning("lucky-target layout line {} is not six numbers; the default layout stands",
                     state.getLuckyTargetIndex.get());
        return false;
    }
    // The line holds x,z pairs in the order cue ball, target ball, centre. The heights (y) are not
    // in the file and keep their present values.
    state.list_luckyShootTargetCue.x = values[0];
    state.list_luckyShootTargetCue.z = values[1];
    state.list_luckyShootTargetBall.x = values[2];
    state.list_luckyShootTargetBall.z = values[3];
    state.list_luckyShootTargetCenter.x = values[4];
    state.list_luckyShootTargetCenter.z = values[5];
    return true;
}

// Finds the dialog under the current table's root on each call instead of keeping a pointer. The
// result is null without a table or without the node, so callers test it.
DialogLuckyTraget* showLuckyDialog() {
    const auto& root = table::UIManager::Instance();
    Node* dialog = root ? root->node().findDeep("obj_promptLuckyTarget") : nullptr;
    if (!dialog)
        return nullptr;
    dialog->setActive(true);
    return dialog->get<DialogLuckyTraget>();
}

// --- The top bar ---

void LuckyTargetTop::onCreate() {
    // Copied at creation, so that onStart decides about the welcome by the flag as it stood then.
    replay_ = game().g_bIsUseDiamondReplay;
    OnLoadLuckyPosition();
    onClick("btn_moreInfo", [] {
        if (const auto& root = table::UIManager::Instance())
            root->ShowLuckyTargetInfo();
    });
}

void LuckyTargetTop::onStart() {
    auto* cue = game().m_cueBallController.get();
    // The hook is set even for a paid replay: only the welcome is skipped, and the end of the shot
    // still needs its dialog. nType is 1 for a prize and 2 for a miss.
    if (cue)
        cue->hooks.results.ShowLuckyTargetPrompt = [](int nType, bool bShowReard0, bool bShowReard1,
                                                      bool bShowReard2) {
            if (auto* dialog = showLuckyDialog())
                dialog->setShowInfo(nType, bShowReard0, bShowReard1, bShowReard2, false);
        };
    // A bought replay goes straight to the shot.
    if (!replay_)
        if (auto* dialog = showLuckyDialog())
            dialog->setShowInfo(0, false, false, false, false);
}

// --- The dialog ---

void DialogLuckyTraget::onCreate() {
    onClick("frame/btn_close", [this] {
        if (forInfo_)
            OnReturnGameClick();
        else
            OnGoHallClick();
    });
    onClick("frame/panel_welcome/buttons/btn_challenge", &DialogLuckyTraget::OnChallengeClick);
    onClick("frame/panel_failed/buttons/btn_rechallenge", &DialogLuckyTraget::OnChallengeClick);
    onClick("frame/panel_welcome/buttons/btn_videoChallenge", [this] { OnVideoChanceClick(0); });
    // In spite of its name, btn_goHall1 plays the video for another shot; leaving for the hall is
    // on btn_goHall0 and, outside the rules view, on the close button.
    onClick("frame/panel_failed/buttons/btn_goHall1", [this] { OnVideoChanceClick(0); });
    onClick("frame/panel_welcome/buttons/btn_returnGame", &DialogLuckyTraget::OnReturnGameClick);
    onClick("frame/panel_welcome/buttons/btn_goHall0", &DialogLuckyTraget::OnGoHallClick);
    onClick("frame/panel_success/btn_getReward", &DialogLuckyTraget::OnGetRewardClick);
    core::fitLongScreen(node());
}

// Shows one of three faces: 0 the welcome, 1 the prize, 2 the miss. The cue is hidden first, and
// OnCloseClick and OnReturnGameClick bring it back. bForInfo matters just for the welcome, where
// it turns the offer into a rules page with a way back to the game.
void DialogLuckyTraget::setShowInfo(int nType, bool bReward0, bool bReward1, bool bReward2, bool bForInfo) {
    auto& state = game();
    cueEffect(false);
    forInfo_ = nType == 0 && bForInfo;
    Node& welcome = child("frame/panel_welcome");
    Node& success = child("frame/panel_success");
    Node& failed = child("frame/panel_failed");
    welcome.setActive(nType == 0);
    success.setActive(nType == 1);
    failed.setActive(nType == 2);
    const int taken = std::clamp(state.g_nTodayLuckyShootGetReawrdCount.get(), 0, kRewards);
    if (nType == 0) {
        Node& challenge = welcome.child("buttons/btn_challenge");
        Node& video = welcome.child("buttons/btn_videoChallenge");
        Node& home = welcome.child("buttons/btn_goHall0");
        Node& back = welcome.child("buttons/btn_returnGame");
        challenge.setActive(!bForInfo);
        home.setActive(!bForInfo);
        back.setActive(bForInfo);
        video.setActive(false);
        Node& price = challenge.child("spr_challengeCost");
        Text& caption = challenge.child<Text>("text_challenge");
        // The order of the cases matters. With all three rewards taken there is nothing left to
        // play for, even if a shot remains; next, a shot in hand hides the price; the price and
        // the video offer come last.
        if (taken >= kRewards) {
            welcome.child<Text>("text_challengeInfo").setText(core::LanguageManager::GetValueByLanguage("100302"));
            challenge.setActive(false);
            home.setActive(true);
        } else if (state.g_nTodayLuckyShootCount > 0) {
            price.setActive(false);
            caption.setText(core::LanguageManager::GetValueByLanguage("100357"));
        } else if (!bForInfo) {
            price.setActive(true);
            caption.setText(core::LanguageManager::GetValueByLanguage("100303"));
            video.setActive(state.g_bIsNeedVideoAd);
        }
        const auto marks = numbered("frame/panel_welcome/list_gotReward/mark");
        // With two rewards taken, marks 0 and 1 show as got and mark 2 stays open.
        for (std::size_t i = 0; i < marks.size(); ++i)
            marks[i]->child("spr_got").setActive(int(i) < taken);
        return;
    }
    if (nType == 1) {
        // The prize shows in the reward popup, without the empty dialog behind it; closing it lays out the
        // next table.
        success.setActive(false);
        node().setActive(false);
        const auto& prize = core::Catalogue::list_luckyShootTargetReward;
        // Amounts sit at the odd places of the prize list, and a reward not won is passed as 0.
        // The popup's callback holds a Ref and tests it, since the dialog may be gone by the time
        // the popup closes.
        if (const auto& root = table::UIManager::Instance())
            root->ShowLuckyTargetReward(bReward0 ? prize[1] : 0, bReward1 ? prize[3] : 0, bReward2 ? prize[5] : 0,
                                        [self = Ref<DialogLuckyTraget>(this)] {
                                            if (self)
                                                self->OnGetRewardClick();
                                        });
        // Only the third reward moves on to the next layout; after the first or second the same
        // one is laid out again.
        if (bReward2)
            state.getLuckyTargetIndex = state.getLuckyTargetIndex + 1;
        return;
    }
    failed.child("buttons/btn_goHall1").setActive(state.g_bIsNeedVideoAd);
    failed.child<Text>("text_leaveRewardCount")
        .setText(fmt::format(fmt::runtime(core::LanguageManager::GetValueByLanguage("100361")), kRewards - taken));
}

// Serves both the welcome and the retry button. A shot in hand closes the dialog and plays on this
// table; otherwise the diamonds are checked, then charged, and the table restarts with the replay
// flag set so that the welcome does not ask again.
void DialogLuckyTraget::OnChallengeClick() {
    auto& state = game();
    if (state.g_nTodayLuckyShootCount > 0) {
        OnCloseClick();
        return;
    }
    if (state.myDiamond < core::Catalogue::g_nReplayLuckyShootCost) {
        core::PoolManager::TipsLife(node(), core::LanguageManager::GetValueByLanguage("100243"));
        return;
    }
    state.myDiamond -= core::Catalogue::g_nReplayLuckyShootCost;
    state.g_nTodayLuckyShootCount = 1;
    node().setActive(false);
    state.g_bIsUseDiamondReplay = true;
    restart();
}

void DialogLuckyTraget::OnVideoChanceClick(int) {
    platform::playVideoThen(*this, &DialogLuckyTraget::GetVideoReward);
}

// The same steps as a paid challenge, without the diamonds. The count is set to 1, not raised, so
// repeated calls don't pile up shots.
void DialogLuckyTraget::GetVideoReward() {
    auto& state = game();
    state.g_nTodayLuckyShootCount = 1;
    node().setActive(false);
    state.g_bIsUseDiamondReplay = true;
    restart();
}

// Leaves the dialog to play, so it also has the UI root check whether the shot may be taken.
// OnReturnGameClick, the way back from the rules, skips that check.
void DialogLuckyTraget::OnCloseClick() {
    cueEffect(true);
    node().setActive(false);
    if (const auto& root = table::UIManager::Instance())
        root->CheckLuckyTargetCanShoot();
}

void DialogLuckyTraget::OnReturnGameClick() {
    cueEffect(true);
    node().setActive(false);
}

void DialogLuckyTraget::OnGoHallClick() {
    if (const auto& root = table::UIManager::Instance())
        root->GoHall();
}

void DialogLuckyTraget::OnGetRewardClick() {
    restart();
}

} // namespace match
