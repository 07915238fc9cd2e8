/*
 * Fills the table's result hooks with functions that open the panel of a decided game, and runs
 * the win, lose and two-player panels they show. A panel binds its buttons and texts by node name
 * in onCreate, and the opener may then pass it the reward or the winner. Its buttons lead to the
 * lobby, to another game or to a rewarded video whose reward comes back later through a method of
 * the panel. The panels share the global game state: its mode, win counts, entry cost and energy
 * decide what they show and where they lead.
 */
#include "match/result_panels.h"

#include "core/audio_manager.h"
#include "core/define_data.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "lobby/get_reward.h"
#include "match/rank_panels.h"
#include "platform/call_android.h"
#include "table/ui_manager.h"

namespace match {
namespace {

using core::game;
using core::GameMode;

constexpr const char* kWinPanel = "GameAnimations/daochu/gongxihuosheng";
constexpr const char* kLosePanel = "GameAnimations/daochu/yihanshibai";

Node* open(const std::string& path) {
    const auto& root = table::UIManager::Instance();
    return root ? root->LoadPrefebs(path, root->node()) : nullptr;
}

Ref<Node> find(Behaviour& self, std::string_view name) {
    return Ref<Node>(self.node().findDeep(name));
}

Ref<Text> findText(Behaviour& self, std::string_view name) {
    Node* found = self.node().findDeep(name);
    return found ? Ref<Text>(found->get<Text>()) : Ref<Text>();
}

// The bonus shows in the reward popup over the panel; the gold is granted by the caller.
void showGoldPopup(int gold) {
    if (const auto& root = table::UIManager::Instance())
        if (lobby::GetReward* popup = lobby::openReward(root->node(), false))
            popup->setRewardInfo(lobby::RewardGold, gold);
}

// The next game after a result panel: a new record, the clock running, the table about to open.
void freshMatch() {
    auto& state = game();
    // The reset comes first, so that it can't undo the flags set after it.
    state.resetGameData();
    state.g_bNeedStopTimeCount = false;
    state.localPlayMode = true;
    state.g_bIsInRoom = true;
}

// Back to the lobby for a rematch: it reopens the room list of the mode left behind.
void rematch(GameMode mode) {
    auto& state = game();
    state.m_bNeedRematch = true;
    // AI and match rooms hand their mode on, and other modes go back as None: a rematch from
    // MatchRoom leaves with MatchRoom, one from Ranked with None.
    state.leaveTable(mode == GameMode::AiRoom || mode == GameMode::MatchRoom ? mode : GameMode::None);
}

} // namespace

void leaveForLobby() {
    game().leaveTable(GameMode::None);
}

void dropVideoButton(Node* video) {
    if (video)
        video->setActive(false);
}

void MatchScreens::onStart() {
    // The hooks belong to the cue ball controller, so it must exist by now; without it none are
    // filled.
    auto* cue = game().m_cueBallController.get();
    if (!cue)
        return;
    auto& results = cue->hooks.results;
    // A win without a reward opens the panel with its four reward lines still hidden, as onCreate
    // left them.
    results.openWin = [](std::optional<table::Reward> reward) {
        Node* panel = open(kWinPanel);
        auto* win = panel ? panel->get<CongratulationWin>() : nullptr;
        if (win && reward)
            win->setRewardInfo(reward->gold, reward->experience, reward->tickets, reward->energy);
    };
    results.openLose = [] { open(kLosePanel); };
    results.openLocalDoubleResult = [](int winner) {
        const auto& root = table::UIManager::Instance();
        Node* panel = root ? root->GetUI("DialogLocalDoubleResult") : nullptr;
        if (auto* result = panel ? panel->get<LocalDoubleResult>() : nullptr)
            result->SetWinnerID(winner);
    };
    results.openRankWin = [](table::Reward reward, table::RankMove move) { openRankWin(reward, move); };
    results.openRankLose = [](table::RankMove move) { openRankLose(move); };
    results.openRankLevelUp = [] { openRankLevelUp(); };
    results.ShowComment = [] {
        if (const auto& root = table::UIManager::Instance())
            core::DefineData::ShowComment(root->node());
    };
}

// --- The win panel ---

void CongratulationWin::onCreate() {
    auto& state = game();
    // Both lists hold gold, experience, ticket and energy in this order, the order of `values` in
    // setRewardInfo. A name that isn't found still takes its place as an empty Ref, so the indexes
    // keep matching.
    for (const char* name : {"obj_rewardGold", "obj_rewardExp", "obj_rewardTicket", "obj_rewardEnergy"})
        obj_reward.push_back(find(*this, name));
    for (const char* name : {"txt_rewardGold", "txt_rewardExp", "txt_rewardTicket", "txt_rewardEnergy"})
        txt_reward.push_back(findText(*this, name));
    spr_title = find(*this, "spr_title");
    btn_goHome = find(*this, "btn_goHome");
    btn_videoReward = find(*this, "btn_videoReward");
    btn_nextStage = find(*this, "btn_nextStage");
    obj_scoreBg = find(*this, "obj_scoreBg");
    text_nextStage = findText(*this, "text_nextStage");
    text_leftWinCount = findText(*this, "text_leftWinCount");
    text_rightWinCount = findText(*this, "text_rightWinCount");
    onClick(*btn_goHome, &CongratulationWin::OnGoHome);
    onClick(*btn_videoReward, &CongratulationWin::ShowVideo);
    onClick(*btn_nextStage, &CongratulationWin::OnNextStage);
    core::fitLongScreen(node());
    core::playSound(core::Sound::GameWin);
    for (const auto& line : obj_reward)
        if (line)
            line->setActive(false);
    if (state.nGameMode == GameMode::TwoPlayers) {
        text_nextStage->setText(core::LanguageManager::GetValueByLanguage("100306"));
        obj_scoreBg->setActive(true);
        text_leftWinCount->setText(std::to_string(state.m_nLocalDoubleLeftWin));
        text_rightWinCount->setText(std::to_string(state.m_nLocalDoubleRightWin));
    }
    // The video doubles the gold of the win: only the AI and match rooms pay gold that it could double, and
    // `setRewardInfo` takes it away again when the win paid none.
    if (!state.inMode({GameMode::AiRoom, GameMode::MatchRoom}) || !state.g_bIsNeedVideoAd)
        dropVideoButton(btn_videoReward.get());
}

void CongratulationWin::onStart() {
    const GameMode mode = game().nGameMode;
    if (mode != GameMode::Practice && mode != GameMode::Ranked && mode != GameMode::Challenge &&
        mode != GameMode::LuckyTarget)
        if (auto* cue = game().m_cueBallController.get())
            cue->hooks.results.ShowComment();
}

// Needs onCreate to have filled both lists, since it indexes four entries of each. An amount of
// zero hides its line: (500, 20, 0, 0) shows 500 gold and 20 experience and hides tickets and
// energy.
void CongratulationWin::setRewardInfo(int nRewardGold, int nRewardExp, int nRewardTicket, int nRewardEnergy) {
    const int values[] = {nRewardGold, nRewardExp, nRewardTicket, nRewardEnergy};
    for (std::size_t i = 0; i < 4; ++i) {
        // The text is written even when the line stays hidden. The gold text is also the amount
        // GetVideoReward reads back, so it must stay plain digits: "1,500" would be read as 1.
        if (txt_reward[i])
            txt_reward[i]->setText(std::to_string(values[i]));
        if (obj_reward[i])
            obj_reward[i]->setActive(values[i] != 0);
    }
    if (game().nGameMode == GameMode::TwoPlayers && spr_title)
        if (auto* picture = spr_title->get<Image>())
            picture->setPicture(core::LanguageManager::GetLanguageImagePath("spr_result_title_over"));
    if (nRewardGold == 0)
        dropVideoButton(btn_videoReward.get());
}

void CongratulationWin::OnGoHome() {
    leaveForLobby();
}

void CongratulationWin::OnNextStage() {
    auto& state = game();
    // Kept before freshMatch, so that the choice of the next scene doesn't depend on what the
    // reset does to the mode.
    const GameMode mode = state.nGameMode;
    if (mode == GameMode::Challenge) {
        // Nothing has changed yet at this return, so the button can be pressed again once there is
        // energy.
        if (state.myEnergy <= 0) {
            if (const auto& root = table::UIManager::Instance())
                root->GetUI("DialogBuyEnergy");
            return;
        }
        // The restore time is stored when a full store is about to lose its first unit, so the
        // test comes before the subtraction. With a limit of 5, going from 5 to 4 stores the time,
        // and going from 4 to 3 keeps the earlier one.
        if (state.myEnergy == core::Catalogue::m_nEnergyRestoreLimit)
            prefs().setText(core::kEnergyRestoreTimeKey, engine::now().text());
        state.myEnergy -= 1;
    }
    freshMatch();
    if (mode == GameMode::Challenge) {
        loadScene(core::kTableScene);
    } else if (mode == GameMode::TwoPlayers) {
        // The next game opens a new series at 0 to 0, while LocalDoubleResult::OnNextClick leaves
        // the counts alone.
        state.m_nLocalDoubleLeftWin = state.m_nLocalDoubleRightWin = 0;
        loadScene(core::kTableScene);
    } else {
        // An AI room and a match room both keep their mode, so that the lobby reopens their list.
        rematch(mode);
    }
}

void CongratulationWin::ShowVideo() {
    platform::playVideoThen(*this, &CongratulationWin::GetVideoReward);
}

void CongratulationWin::GetVideoReward() {
    if (videoPaid_)
        return;
    // Set before anything is paid, so one panel pays its bonus at most once, even if a second
    // video is reported.
    videoPaid_ = true;
    dropVideoButton(btn_videoReward.get());
    // The bonus equals the gold shown: a win of 500 pays 500 more, 1000 together. Text that isn't
    // a number counts as 0.
    const int gold = txt_reward[0] ? std::atoi(txt_reward[0]->text().c_str()) : 0;
    showGoldPopup(gold);
    game().myGold(gold, true);
}

// --- The lose panel ---

void failedLose::onCreate() {
    auto& state = game();
    btn_goHome = find(*this, "btn_goHome");
    btn_nextStage = find(*this, "btn_nextStage");
    btn_video = find(*this, "btn_video");
    onClick(*btn_goHome, &failedLose::OnGoHome);
    onClick(*btn_nextStage, &failedLose::OnNextStage);
    onClick(*btn_video, &failedLose::ShowVideo);
    core::fitLongScreen(node());
    core::playSound(core::Sound::GameLose);
    if (state.nGameMode == GameMode::Challenge)
        if (Node* caption = btn_nextStage->find("text_mode"))
            caption->need<Text>().setText(core::LanguageManager::GetValueByLanguage("100309"));
    // The button shows the amount that GetVideoReward pays, both taken from m_nEnterCostGold: an
    // entry of 200 shows "+200".
    if (Node* caption = btn_video->findDeep("text_video"))
        caption->need<Text>().setText("+" + std::to_string(state.m_nEnterCostGold));
    // With nothing paid to enter, the video has nothing to give back.
    if (state.nGameMode == GameMode::Challenge || !state.g_bIsNeedVideoAd || state.m_nEnterCostGold <= 0)
        dropVideoButton(btn_video.get());
}

void failedLose::OnGoHome() {
    leaveForLobby();
}

void failedLose::OnNextStage() {
    auto& state = game();
    // A challenge leaves before freshMatch and hands the restart to the UI manager; a two-player
    // game is reset first and then restarted; the remaining modes go back to the lobby for a
    // rematch.
    const GameMode mode = state.nGameMode;
    const auto& root = table::UIManager::Instance();
    if (mode == GameMode::Challenge) {
        // Without energy the buy-energy dialog opens over the panel, whose button then replays.
        if (!root)
            return;
        if (state.myEnergy <= 0)
            root->GetUI("DialogBuyEnergy");
        else
            root->restartGame();
        return;
    }
    freshMatch();
    if (mode == GameMode::TwoPlayers) {
        if (root)
            root->restartGame();
        return;
    }
    rematch(mode);
}

void failedLose::ShowVideo() {
    platform::playVideoThen(*this, &failedLose::GetVideoReward);
}

void failedLose::GetVideoReward() {
    if (videoPaid_)
        return;
    videoPaid_ = true;
    dropVideoButton(btn_video.get());
    const int entry = game().m_nEnterCostGold;
    showGoldPopup(entry);
    game().myGold(entry, true);
}

// --- One game of a two-player series ---

void LocalDoubleResult::onCreate() {
    btn_close = find(*this, "btn_close");
    btn_exitGame = find(*this, "btn_exitGame");
    btn_nextGame = find(*this, "btn_nextGame");
    text_winPlayer = findText(*this, "text_winPlayer");
    text_leftWinCount = findText(*this, "text_leftWinCount");
    text_rightWinCount = findText(*this, "text_rightWinCount");
    // The close button may be missing from the layout; the exit and next buttons must be there.
    if (btn_close)
        onClick(*btn_close, &LocalDoubleResult::OnExitGameClick);
    onClick(*btn_exitGame, &LocalDoubleResult::OnExitGameClick);
    onClick(*btn_nextGame, &LocalDoubleResult::OnNextClick);
    text_leftWinCount->setText(std::to_string(game().m_nLocalDoubleLeftWin));
    text_rightWinCount->setText(std::to_string(game().m_nLocalDoubleRightWin));
    core::fitLongScreen(child("frame"));
}

void LocalDoubleResult::onStart() {
    if (auto* cue = game().m_cueBallController.get())
        cue->hooks.results.ShowComment();
}

void LocalDoubleResult::SetWinnerID(int nid) {
    // The translated text is itself the format pattern and is known at run time, hence
    // fmt::runtime. It needs a place for the number: a pattern such as "Player {} wins" with 2
    // gives "Player 2 wins". A malformed pattern makes fmt throw.
    text_winPlayer->setText(fmt::format(fmt::runtime(core::LanguageManager::GetValueByLanguage("100284")), nid));
}

void LocalDoubleResult::OnExitGameClick() {
    leaveForLobby();
}

// Goes on with the same series: the win counts aren't reset here.
void LocalDoubleResult::OnNextClick() {
    if (const auto& root = table::UIManager::Instance())
        root->restartGame();
}

} // namespace match
