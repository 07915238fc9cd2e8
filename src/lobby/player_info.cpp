/*
 * Fills the profile page from the shared game state and lets the player change the avatar.
 * PlayerInfo draws the whole page in onCreate, and its update methods each redraw one part from
 * that state. SelectHead holds a pending choice of its own and writes it to the game state only on
 * confirmation. It then tells the lobby and the open profile, found through PlayerInfo::instance,
 * to redraw the avatar.
 */
#include "lobby/player_info.h"
#include "lobby/indexed.h"

#include "core/audio_manager.h"
#include "core/define_data.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core/rank_badge.h"
#include "engine/ui/slider.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/level_reward.h"
#include "lobby/lobby_events.h"

namespace lobby {
namespace {

using core::Catalogue;
using core::game;
using core::tr;

std::string head(int index) {
    return "UserHead/role_" + std::to_string(index);
}

// Gives the shortest form of the number: 2.5 becomes "2.5", where std::to_string would write
// "2.500000".
std::string shortFloat(float value) {
    return fmt::format("{}", value);
}

} // namespace

std::string roomArtPath(int artId);

// Works in whole hundredths of a percent, cut off and not rounded: 2 of 3 gives 20000 / 3 = 6666,
// shown as "66.66%", while 1 of 2 gives 5000 and shows "50%". The 64-bit product keeps large win
// counts from overflowing an int, and no games played gives "0%" instead of a division by zero.
std::string PlayerInfo::winRate(int won, int played) {
    if (played <= 0)
        return "0%";
    const std::int64_t p = std::int64_t(won) * 10000 / played;
    return p % 100 != 0 ? fmt::format("{:.2f}%", double(p) * 0.01) : fmt::format("{}%", p / 100);
}

void PlayerInfo::onCreate() {
    if (!instance)
        instance = this;
    core::myRankShow::profilePanel = this;
    // These lists must be filled before updatePlayerLevel and updateCueInfo run below, because
    // both index into them with at(), which throws on an empty list.
    list_textPropertyPlus = numbered("text_propertyPlus");
    list_textGameInfo = numbered("text_gameInfo");
    list_textCueProperty = numbered("text_cueProperty");
    onClick("btnGoHome", &PlayerInfo::OnGoHomeClick);
    updateMyHead();
    child("text_nickName").setText(tr("100176") + game().myNickName.get());
    updatePlayerLevel();
    onClick("spr_head", &PlayerInfo::OnHeadClick);
    onClick("btn_moreInfo", &PlayerInfo::OnMoreInfoClick);
    onClick("panel_moreInfo/close", [this] { child("panel_moreInfo").setActive(false); });
    onClick("btn_bonusInfo", [this] { child("panel_plusInfo").setActive(true); });
    const auto& stats = list_textGameInfo;
    stats.at(0)->setText(std::to_string(game().myWinRound.get()));
    stats.at(1)->setText(std::to_string(game().myTotalRound.get()));
    stats.at(2)->setText(winRate(game().myWinRound, game().myTotalRound));
    stats.at(3)->setText(std::to_string(game().myChallengeIndex.get()));
    onClick("btn_showLevelReward", &PlayerInfo::OnShowLevelRewardClick);
    onClick("btn_ballRoom", &PlayerInfo::OnBallRoomClick);
    updateCueInfo();
    child<core::myRankShow>("rankBadge").show({game().m_nMyRankLevel, game().m_nMyRankExp});
    Node& role = child("obj_role");
    // The old children go first, so the holder ends up with one companion at most.
    role.destroyChildren();
    if (Node* companion = instantiate(roomArtPath(core::DefineData::NowRolepathIndex), &role, "role"))
        companion->scale = Vec3{-1, 1, 1}; // faces the other way
    CheckLevelNewPointShow();
    UpdateRedPoint();
    core::fitLongScreen(child("frame"));
}

// The gauge compares the experience held with what the next level needs: 30 of 120 fills a
// quarter. At the top level min() keeps the index on that level's own entry instead of running
// past it.
void PlayerInfo::updatePlayerLevel() {
    const int level = game().m_nMyAccountLevel;
    child("text_level").setText(std::to_string(level));
    const int need =
        Catalogue::list_accountLevelUpNeedExp.at(std::size_t(std::min(level + 1, core::kTopAccountLevel)));
    const int exp = game().m_nMyAccountExp;
    auto& bar = child<engine::Slider>("slider_exp");
    bar.setValue(exp <= 0 ? 0 : float(exp) / float(need));
    bar.enabled = false;
    // The bonus tables below are read without a bounds check, so the level must be a valid index
    // in each of them. Every total is the level's bonus plus the room's bonus of the same kind.
    const std::size_t a = std::size_t(level);
    const auto& totals = list_textPropertyPlus;
    totals.at(0)->setText(
        std::to_string(Catalogue::list_accountLevelPlusLineLength[a] + core::DefineData::PlayerRoomAim));
    totals.at(1)->setText(
        std::to_string(Catalogue::list_accountLevelPlusStrength[a] + core::DefineData::PlayerRoomPower));
    totals.at(2)->setText(
        std::to_string(Catalogue::list_accountLevelPlusSide[a] + core::DefineData::PlayerRoomRotate));
    totals.at(3)->setText(
        shortFloat(core::DefineData::PlayerRoomTime.get() + float(Catalogue::list_accountLevelPlusTime[a])));
}

void PlayerInfo::updateCueInfo() {
    const auto& cue = game().cueInUse();
    child("spr_cueRank").setPicture("Shop/Rank/spr_rank" + cue.strRank);
    child("text_cueName").setText(cue.strCueName);
    // A copy, because only the picture's name may get the suffix; the effects loaded at the end
    // still use the cue's own index.
    std::string index = cue.strCueIndex;
    if (game().g_bIsForCheckApk && index == "5-5")
        index += "_check";
    Node& picture = child("spr_cue");
    picture.setPicture("animationCue/SameSizeCue/" + index);
    const auto& values = list_textCueProperty;
    values.at(0)->setText(std::to_string(cue.nLineLength));
    values.at(1)->setText(std::to_string(cue.nStrength));
    values.at(2)->setText(std::to_string(cue.nSide));
    values.at(3)->setText(std::to_string(cue.nTime));
    // One effect prefab per special, numbered from 0 and hung under the cue's picture; a cue
    // without specials loads none.
    for (int k = 0; k < cue.nHaveSpecial; ++k)
        core::LoadPrefebs(fmt::format("animationCue/useForUI/{}/effect_{}", cue.strCueIndex, k), picture);
}

void PlayerInfo::CheckLevelNewPointShow() {
    child("btn_showLevelReward/spr_haveNew").setActive(levelRewardWaiting());
}

void PlayerInfo::UpdateRedPoint() {
    child("PlayerInfoPoint").setActive(lobbyEvents().roomHasRedPoint());
}

void PlayerInfo::updateMyHead() {
    child("spr_head").setPicture(head(game().myHeadIndex));
}

void PlayerInfo::OnHeadClick() {
    child("obj_panelHeadSelect").setActive(true);
}

void PlayerInfo::OnShowLevelRewardClick() {
    if (HallUIManager* lobby = hall())
        lobby->GetUI("panel_levelReward");
}

void PlayerInfo::OnBallRoomClick() {
    if (HallUIManager* lobby = hall())
        lobby->OnBilliardRoomClick();
    destroyNode();
}

// Empties instance right away, so code that tests it stops reaching this page as soon as it begins
// to close.
void PlayerInfo::OnGoHomeClick() {
    instance = nullptr;
    destroyNode();
}

void SelectHead::onCreate() {
    onClick("btn_close", &SelectHead::OnCloseClick);
    onClick("btn_sure", &SelectHead::OnSureClick);
    m_nSelectIndex = game().myHeadIndex;
    // The lists grow in step with i, so a position in any of them is also the avatar's index. The
    // other methods rely on that.
    for (int i = 0; i < core::kHeadCount; ++i) {
        Node& button = child("btn_head" + std::to_string(i));
        list_btnSelectHead.emplace_back(&button);
        onClick(button, [this, i] { OnSelectHeadClick(i); });
        list_sprNowSelect.emplace_back(&button.child("spr_nowSelect"));
        list_sprNowUse.emplace_back(&button.child("spr_nowUse"));
        list_sprNowSelect.back()->setActive(i == m_nSelectIndex);
        list_sprNowUse.back()->setActive(i == game().myHeadIndex);
        button.child("spr_nowUseText").setText(tr("100328"));
    }
}

// Moves only the selection mark and the pending index; the avatar in use stays as it is until
// OnSureClick.
void SelectHead::OnSelectHeadClick(int index) {
    m_nSelectIndex = index;
    for (const auto& [i, mark] : indexed(list_sprNowSelect))
        mark->setActive(i == index);
}

void SelectHead::OnSureClick() {
    // The old mark is cleared while the game state still holds the old index, and the new one is
    // set afterwards. When both are the same avatar, the mark therefore ends up shown.
    list_sprNowUse.at(std::size_t(game().myHeadIndex.get()))->setActive(false);
    game().myHeadIndex = m_nSelectIndex;
    list_sprNowUse.at(std::size_t(m_nSelectIndex))->setActive(true);
    if (HallUIManager* lobby = hall())
        lobby->updateMyHead();
    if (PlayerInfo::instance)
        PlayerInfo::instance->updateMyHead();
    // The chooser is hidden, not destroyed, so its lists and pending index are still there when
    // the profile shows it again.
    node().setActive(false);
}

} // namespace lobby
