/*
 * Leads a player from the ranked panel to the table by way of an invented rival. RankWait checks
 * the fee and records it in m_nEnterCostGold; NowMatching waits, draws the rival into the shared
 * game state and takes that fee; VsPlayerAnimation reads the rival back from the same state and
 * loads the table. The fee is therefore checked at the entry but paid only once the rival appears,
 * and closing the search before then costs nothing.
 */
#include "lobby/matching.h"

#include "core/audio_manager.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core/rank_badge.h"
#include "engine/base/strings.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/video_offers.h"

namespace lobby {
namespace {

using core::game;
using core::GameMode;
using core::tr;

constexpr float kRivalShownFor = 1.5f, kSplashFor = 1.5f, kTickEvery = 0.15f;
constexpr const char* kHeadPicture = "UserHead/role_";

std::string head(int index) {
    return kHeadPicture + std::to_string(index);
}

} // namespace

void RankWait::onCreate() {
    onClick("btn_close", &RankWait::OnClose);
    onClick("btn_matchPlayer", &RankWait::OnMatchPlayer);
    onClick("btn_buyGold", &RankWait::OnBuyGoldClick);
    onClick("btn_shop", &RankWait::OnShopClick);
    onClick("btn_setting", &RankWait::OnSettingClick);
    onClick("btn_bagCue", &RankWait::OnCueBagClick);
    onClick("btn_bagDecorate", &RankWait::OnDecorateBagClick);
    onClick("btn_Guide", &RankWait::OnGuideClick);
    // Gold bought in the shop that this panel opens shows here when the shop closes.
    const auto showGold = [this] { child("btn_buyGold/text_count").setText(game().myGold(0)); };
    showGold();
    core::events().goldChanged.connect(*this, showGold);
    child("text_cost").setText(std::to_string(m_nPlayCost));
    child<core::myRankShow>("rankBadge").show({game().m_nMyRankLevel, game().m_nMyRankExp});
    core::fitLongScreen(child("frame"));
}

void RankWait::OnMatchPlayer() {
    HallUIManager* lobby = hall();
    if (!lobby || lobby->busy())
        return;
    // Recorded before the check because NowMatching later charges whatever stands here; it goes
    // back to 0 when the gold is short. Nothing is taken yet.
    game().m_nEnterCostGold = m_nPlayCost;
    if (game().canPayGold(m_nPlayCost)) {
        game().nGameMode = GameMode::Ranked;
        // A starting value only: in a ranked game drawRivalRank replaces it with the level that
        // follows from the rival's rank.
        game().g_nAILevel = game().m_nMyRankLevel;
        game().localPlayMode = true;
        game().g_bIsInRoom = true;
        lobby->LoadPrefebs("GameAnimations/daochu/newMatch");
        return;
    }
    game().m_nEnterCostGold = 0;
    if (game().g_bIsNeedVideoAd) {
        if (Node* offer = core::GetUI("DialogVideoPlay", node()))
            offer->need<DialogVideoPlay>().SetPlayGameMode(
                [panel = Ref<RankWait>(this)](int nNeedSth) {
                    if (panel)
                        panel->VideoSuccessBack(nNeedSth);
                },
                0, m_nPlayCost);
        return;
    }
    core::PoolManager::TipsLife(node(), tr("100310"));
}

// The argument is ignored. The gold is checked afresh, so a sum that is still short leads to the
// offer again instead of into a game.
void RankWait::VideoSuccessBack(int) {
    OnMatchPlayer();
}

void RankWait::OnBuyGoldClick() {
    if (hall())
        hall()->openShop(2);
}
void RankWait::OnShopClick() {
    if (hall())
        hall()->openShop();
}
void RankWait::OnSettingClick() {
    if (hall())
        hall()->GetUI("panel_setting");
}
void RankWait::OnCueBagClick() {
    if (hall())
        hall()->ShowBagInfo(0);
}
void RankWait::OnDecorateBagClick() {
    if (hall())
        hall()->ShowBagInfo(1);
}
void RankWait::OnGuideClick() {
    if (hall())
        hall()->GetUI("panel_help");
}

// The steps are upper bounds, tried in rising order: 55% of draws wait 1.5 s, 25% wait 2.5 s, 10%
// wait 3.5 s, 6% wait 4.5 s, 3% wait 5.5 s and the last 1% wait 6.5 s. Draw 549 gives 1.5 and draw
// 550 gives 2.5.
float NowMatching::matchingWait(int draw) {
    static constexpr std::array<std::pair<int, float>, 5> steps{
        {{550, 1.5f}, {800, 2.5f}, {900, 3.5f}, {960, 4.5f}, {990, 5.5f}}};
    for (const auto& [below, wait] : steps)
        if (draw < below)
            return wait;
    return 6.5f;
}

// Draw 4 gives the player's own level, and 0 and 8 give four below and four above. The clamp piles
// up draws at the ends: for a player at level 0, draws 0 to 4 all give 0.
int NowMatching::rivalRank(int myRank, int draw) {
    return std::clamp(myRank - 4 + draw, 0, core::kTopRankLevel);
}

void NowMatching::drawRivalHead() {
    game().rivalHeadIndex = rng().range(0, core::kHeadCount);
}

void NowMatching::drawRivalNick() {
    auto& g = game();
    const auto mine = engine::parseNumber<int>(g.myNickName.get());
    int nick = rng().range(100, 10000);
    // Names are compared as numbers, and a player's name that is not a number cannot clash, so the
    // loop is then skipped. The format pads a draw of 100 to 0100.
    while (mine && nick == *mine)
        nick = rng().range(100, 10000);
    g.strRivalNick = fmt::format("{:04d}", nick);
}

void NowMatching::drawRivalRank() {
    auto& g = game();
    g.m_nRivalRankLevel = rivalRank(g.m_nMyRankLevel, rng().range(0, 9));
    // Integer division gives all levels of one tier the same opponent strength, with 1 for the
    // lowest tier.
    g.g_nAILevel = g.m_nRivalRankLevel / core::kLevelsPerTier + 1;
}

void NowMatching::onCreate() {
    onClick("btn_close", &NowMatching::OnClickClose);
    child("spr_myHead").setPicture(head(game().myHeadIndex));
    child("text_nickName").setText(tr("100279") + game().myNickName.get());
    child("text_rivalNick").setActive(false);
    child("TextAry0").setText(tr("100278"));
    toShowVsAnimation = startRoutine(StartMatching());
}

void NowMatching::onUpdate() {
    fTimePass += gameTime().delta;
    // The time beyond the limit is dropped, so the ticks follow the frames and come slightly more
    // than 0.15 s apart.
    if (fTimePass > kTickEvery && m_bNeedPlayMatchingSound) {
        fTimePass = 0;
        core::playSound(core::Sound::Matching);
    }
}

Routine NowMatching::StartMatching() {
    co_await seconds(matchingWait(rng().range(0, 1000)));
    auto& g = game();
    drawRivalHead();
    child("spr_rivalHead").setPicture(head(g.rivalHeadIndex));
    child<Image>("spr_rivalHead").color = Color{1, 1, 1, 1}; // no longer the empty seat's shade
    drawRivalNick();
    Node& rivalNick = child("text_rivalNick");
    rivalNick.setText(tr("100279") + g.strRivalNick);
    rivalNick.setActive(true);
    // Hidden before the fee is taken, with no wait in between, so a search that has been paid for
    // can no longer be closed with this button.
    child("btn_close").setActive(false);
    child("text_searching").setActive(false);
    // The lobby is covered meanwhile, so the gold checked at the entry is still there; should it not be,
    // there is no game rather than a free one.
    if (!g.payGold(g.m_nEnterCostGold)) {
        g.m_nEnterCostGold = 0;
        // Shown on the parent because this node is destroyed next.
        if (Node* parent = node().parent())
            core::PoolManager::TipsLife(*parent, tr("100310"));
        destroyNode();
        co_return;
    }
    if (g.nGameMode == GameMode::Ranked)
        drawRivalRank();
    co_await seconds(kRivalShownFor);
    m_bNeedPlayMatchingSound = false;
    core::playSound(core::Sound::MatchSuccess);
    ShowVsAnimation();
}

void NowMatching::OnClickClose() {
    // Stopped first, so that the routine does not go on to charge the fee for a search the player
    // has left.
    toShowVsAnimation.stop();
    destroyNode();
}

void NowMatching::ShowVsAnimation() {
    if (Node* parent = node().parent())
        core::LoadPrefebs("GameAnimations/daochu/vsPlayer", *parent);
    destroyNode();
}

void VsPlayerAnimation::onCreate() {
    child("spr_myHead").setPicture(head(game().myHeadIndex));
    child("spr_rivalHead").setPicture(head(game().rivalHeadIndex));
    child("text_myName").setText(tr("100279") + game().myNickName.get());
    // With two players on one device the second has no drawn name, so a fixed text stands in its
    // place, without the prefix.
    child("text_rivalName")
        .setText(game().nGameMode == GameMode::TwoPlayers ? tr("100282") : tr("100279") + game().strRivalNick);
    after(kSplashFor, [this] { GoGameStart(); });
}

void VsPlayerAnimation::GoGameStart() {
    core::AudioManager::Instance().playBgmSwitch(core::Music::Game);
    loadScene(core::kTableScene);
    destroyNode();
}

} // namespace lobby
