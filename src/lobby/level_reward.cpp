/*
 * Shows what each account level brings and pays out two kinds of package: one for each level,
 * once, and one for the day. Whether a package is taken is kept in the preferences, where 0 or a
 * missing entry means unclaimed; the waiting check, the buttons and the claims all read those same
 * entries. A claim pays the player, marks the package, opens the reward popup and then has the
 * lobby and the player panel refresh. The day's mark is cleared by the panel's own update when a
 * new day is due. Two smaller windows show the sum of level and room bonuses and announce a new
 * level.
 */
#include "lobby/level_reward.h"
#include "lobby/indexed.h"

#include "core/define_data.h"
#include "core/game_manager.h"
#include "core/items.h"
#include "core/language_manager.h"
#include "core/stored.h"
#include "engine/ui/slider.h"
#include "lobby/daily.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/player_info.h"

namespace lobby {
namespace {

using core::game;
using core::tr;

constexpr int kTopLevel = core::kTopAccountLevel;
// Shot, in-hole and table must stay consecutive and in this order, since a claim subtracts
// kShotKind to index its list of item kinds. In list_levelRewardProp, 0 means the level gives no
// item.
constexpr int kCueKind = 6, kShotKind = 7, kInHoleKind = 8, kTableKind = 9;

std::string packageKey(int level) {
    // Level 7 is stored under the prefix followed by 7. With another prefix every package would
    // read as unclaimed again, because a missing entry counts as 0.
    return "qv_fesko_get_level_package_" + std::to_string(level);
}

void setEnabled(Node& button, bool enabled) {
    button.need<Button>().setInteractable(enabled);
}

} // namespace

bool levelRewardWaiting() {
    const int level = game().m_nMyAccountLevel;
    if (level < 1)
        return false;
    if (prefs().getInt(kDailyPackageKey, 0) == 0)
        return true;
    // Packages can be claimed out of order, so every level reached is checked: at level 3 with 1
    // and 3 taken, level 2 still answers true.
    for (int n = 1; n <= level; ++n)
        if (prefs().getInt(packageKey(n), 0) == 0)
            return true;
    return false;
}

void LevelReward::onCreate() {
    spr_levelRewardBg = numbered("spr_levelRewardBg");
    spr_newAdd = numbered("bonusRow");
    // The first two rows are the packages and have no number to fill, so the text for row i is
    // entry i - 2.
    for (std::size_t i = 2; i < spr_newAdd.size(); ++i)
        text_nextLevelNums.emplace_back(&spr_newAdd[i]->child("text_nums"));
    onClick("btnGoHome", &LevelReward::OnGoHomeClick);
    const int level = game().m_nMyAccountLevel;
    nShowLevel = level;
    child("text_level").setText(std::to_string(level));
    // The bar measures progress to the next level; at the top level there is none, and the clamp
    // keeps the index on the last level's need.
    const int need = core::Catalogue::list_accountLevelUpNeedExp.at(std::size_t(std::min(level + 1, kTopLevel)));
    const int exp = game().m_nMyAccountExp;
    // Divided as floats, since 30 of 120 in whole numbers would give 0 instead of 0.25.
    child<engine::Slider>("slider_myExp").setValue(exp <= 0 ? 0 : float(exp) / float(need));
    child<engine::Slider>("slider_myExp").enabled = false;
    child("text_exp").setText(fmt::format("{}/{}", std::max(exp, 0), need));
    RefreshInfoByLevel(level);
    onClick("btn_getDailyReward", &LevelReward::GetDailyPackageOnClick);
    onClick("btn_getLevelReward", &LevelReward::GetLevelPackageOnClick);
    onClick("btn_getExp", &LevelReward::GetExpOnClick);
    // Offered only at level 0, where there is no package to claim yet.
    child("btn_getExp").setActive(level == 0);
    onClick("btn_nextLevel", &LevelReward::OnNextLevelClick);
    onClick("btn_previousLevel", &LevelReward::OnPreviousLevelClick);
    setEnabled(child("btn_nextLevel"), nShowLevel < kTopLevel);
    setEnabled(child("btn_previousLevel"), nShowLevel > 0);
    core::fitLongScreen(child("frame"));
}

// Redraws the panel for level L, which may be any level from 0 to the top, not just the player's
// own. Level 0 has no bonuses to show, so the bonus rows preview level 1 in its place.
void LevelReward::RefreshInfoByLevel(int L) {
    const int preview = std::max(L, 1);
    const std::size_t p = std::size_t(preview);
    child("text_nextLevelInfo").setText(tr("100342", preview));
    // The order follows rows 2 to 5, which puts shot time in row 5.
    const int bonuses[] = {
        core::Catalogue::list_accountLevelPlusLineLength[p], core::Catalogue::list_accountLevelPlusStrength[p],
        core::Catalogue::list_accountLevelPlusSide[p], core::Catalogue::list_accountLevelPlusTime[p]};
    for (const auto& [i, row] : indexed(spr_newAdd)) {
        // Shown again first, because the time row may have been hidden for a lower level: stepping
        // from 2 to 3 must bring it back.
        row->setActive(true);
        // Row 0 is the level package, new at every level; the daily package and the first three bonuses
        // are new at level 1 and grow after; shot time starts at level 3.
        const bool isNew = i == 0 || (i == 5 ? preview == 3 : preview == 1);
        row->child("text_getNew").setText(tr(isNew ? "100343" : "100353"));
        if (i >= 2)
            text_nextLevelNums.at(std::size_t(i) - 2)->setText(std::to_string(bonuses[i - 2]));
        if (i == 5 && preview < 3)
            row->setActive(false);
    }
    Node &levelButton = child("btn_getLevelReward"), &dailyButton = child("btn_getDailyReward");
    const int account = game().m_nMyAccountLevel;
    if (L == 0) {
        setEnabled(levelButton, false);
        setEnabled(dailyButton, false);
        levelButton.child("text_getReward").setText(tr("100351"));
        dailyButton.child("text_getReward").setText(tr("100351"));
    } else {
        levelButton.child("text_getReward").setText(tr("100352"));
        dailyButton.child("text_getReward").setText(tr("100352"));
        // At account level 5, level 3 can still give its package but not the daily one, level 5
        // can give both, and level 6 neither.
        setEnabled(levelButton, prefs().getInt(packageKey(L), 0) == 0 && L <= account);
        setEnabled(dailyButton, prefs().getInt(kDailyPackageKey, 0) == 0 && account >= 1 && L == account);
        const std::size_t l = std::size_t(L);
        const int kind = list_levelRewardProp[l];
        // Without an item the package's three rewards stand in the middle; with one they make room for it.
        Node &rewards = *spr_levelRewardBg.at(0), &item = *spr_levelRewardBg.at(1);
        // The third node only lends its x as the place of the rewards beside an item; their height
        // stays as it is.
        rewards.setLocalPosition(kind > 0 ? spr_levelRewardBg.at(2)->localPosition().x : 0,
                                 rewards.localPosition().y);
        item.setActive(kind > 0);
        if (kind > 0) {
            const std::string id = list_rewardPropIndex[l];
            std::string path;
            switch (kind) {
            case kCueKind: path = "Hall/CueIcon/" + id; break;
            case kShotKind:
                // With g_bIsForCheckApk set, shot 4 takes the picture ending in 4_check; the other
                // shots keep their plain names.
                path = "Shop/ShootSpecial/spr_shootSketch" + id +
                       (game().g_bIsForCheckApk && id == "4" ? "_check" : "");
                break;
            case kInHoleKind: path = "Shop/InholeSpecial/spr_inholeSketch" + id; break;
            case kTableKind:
                path = "Shop/Table/btn_tableSmall_" + id +
                       (game().g_bIsForCheckApk && (id == "6" || id == "8") ? "_check" : "");
                break;
            }
            item.child("spr_levelReward").setPicture(path);
        }
    }
    // The amounts use L itself, not the preview level, so the reward lists need an entry for level
    // 0 too.
    const std::size_t l = std::size_t(L);
    const auto daily = numbered("text_dailyReward");
    daily.at(0)->setText(std::to_string(list_dailyRewardGold[l]));
    daily.at(1)->setText(std::to_string(list_dailyRewardEnergy[l]));
    daily.at(2)->setText(std::to_string(list_dailyRewardBill[l]));
    daily.at(3)->setText(std::to_string(list_dailyRewardTicket[l]));
    const auto package = numbered("text_levelReward");
    package.at(0)->setText(std::to_string(list_levelRewardGold[l]));
    package.at(1)->setText(list_levelRewardProp[l] > 0 ? "1" : "0");
    package.at(2)->setText(std::to_string(list_levelRewardDiamond[l]));
    package.at(3)->setText(std::to_string(list_levelRewardTicket[l]));
    child("text_shownLevel").setText(tr("100227", L));
}

void LevelReward::OnNextLevelClick() {
    // The level is raised only below the top, so a call at the top just redraws it. The step that
    // reaches the top switches the button off.
    if (nShowLevel <= kTopLevel - 1 && ++nShowLevel == kTopLevel)
        setEnabled(child("btn_nextLevel"), false);
    RefreshInfoByLevel(nShowLevel);
    setEnabled(child("btn_previousLevel"), true);
}

void LevelReward::OnPreviousLevelClick() {
    // At 0 the decrement is not evaluated, so the level never goes negative; the step from 1 to 0
    // switches the button off.
    if (nShowLevel > 0 && --nShowLevel == 0)
        setEnabled(child("btn_previousLevel"), false);
    RefreshInfoByLevel(nShowLevel);
    setEnabled(child("btn_nextLevel"), true);
}

void LevelReward::GetLevelPackageOnClick() {
    const int L = nShowLevel;
    // The button's own rule, checked again: a second tap in the same frame finds the package claimed.
    if (L == 0 || L > game().m_nMyAccountLevel || prefs().getInt(packageKey(L), 0) != 0)
        return;
    const std::size_t l = std::size_t(L);
    const int kind = list_levelRewardProp[l];
    const std::string id = list_rewardPropIndex[l];
    auto& g = game();
    // An item the player has already, perhaps in use, keeps its state.
    if (kind == kCueKind) {
        // An id that gives no cue is skipped, and the rest of the package is still paid.
        if (const auto cue = core::Item::fromIndexText(core::ItemKind::Cue, id))
            cue->grant();
    } else if (kind >= kShotKind && kind <= kTableKind) {
        const core::ItemKind kinds[] = {core::ItemKind::ShootSpecial, core::ItemKind::InHoleSpecial,
                                        core::ItemKind::Table};
        // Kind 8 gives index 1, the in-hole effect. std::stoi throws on text that does not start
        // with a number, so the ids of these kinds must be numeric.
        core::Item{kinds[kind - kShotKind], std::stoi(id)}.grant();
    }
    setEnabled(child("btn_getLevelReward"), false);
    g.myGold(list_levelRewardGold[l], true);
    g.myDiamond += list_levelRewardDiamond[l];
    g.myTicket += list_levelRewardTicket[l];
    prefs().setInt(packageKey(L), 1);
    // The popup hangs on the lobby when there is one, otherwise on this panel. Everything is
    // already paid and marked by now, so getting no popup loses no reward.
    if (GetReward* popup = openReward(hall() ? hall()->node() : node(), false))
        popup->setRewardInfo(list_levelRewardGold[l], RewardDiamond, list_levelRewardDiamond[l],
                             list_levelRewardTicket[l], id, kind);
    afterClaim();
}

void LevelReward::GetDailyPackageOnClick() {
    const int L = nShowLevel;
    // The amounts follow the account level, so only that level's page can pay them. One mark
    // serves all levels: levelling up after a claim does not open a second daily package the same
    // day.
    if (L == 0 || L != game().m_nMyAccountLevel || prefs().getInt(kDailyPackageKey, 0) != 0)
        return;
    const std::size_t l = std::size_t(L);
    prefs().setInt(kDailyPackageKey, 1);
    setEnabled(child("btn_getDailyReward"), false);
    auto& g = game();
    g.myGold(list_dailyRewardGold[l], true);
    g.myEnergy += list_dailyRewardEnergy[l];
    g.myBill(list_dailyRewardBill[l]);
    g.myTicket += list_dailyRewardTicket[l];
    // The popup's item slot carries the bills here: the amount goes in as text where the level
    // package passes an item id, with RewardBill as its kind.
    if (GetReward* popup = openReward(hall() ? hall()->node() : node(), false))
        popup->setRewardInfo(list_dailyRewardGold[l], RewardEnergy, list_dailyRewardEnergy[l],
                             list_dailyRewardTicket[l], std::to_string(list_dailyRewardBill[l]), RewardBill);
    afterClaim();
}

// Both claims end here, after their marks and payments are written, so the refreshed views read
// the new values. Either the lobby or the player panel may be absent.
void LevelReward::afterClaim() {
    if (HallUIManager* lobby = hall()) {
        lobby->CheckLevelNewPointShow();
        lobby->CheckEnergyFull();
        lobby->updateProperty();
    }
    if (PlayerInfo::instance)
        PlayerInfo::instance->CheckLevelNewPointShow();
}

void LevelReward::GetExpOnClick() {
    if (HallUIManager* lobby = hall())
        lobby->OnVsAIClick();
    // From here on only the static PlayerInfo::instance is used, nothing of this panel's own.
    destroyNode();
    if (PlayerInfo::instance)
        PlayerInfo::instance->OnGoHomeClick();
}

void LevelReward::onUpdate() {
    // With no date stored yet, counting starts today and nothing is reset. On a due day the
    // exchanges and the daily package come back, and storing today's date keeps that from
    // repeating on the next update.
    if (!core::storedTime(kDailyPackageDate)) {
        core::storeToday(kDailyPackageDate);
    } else if (core::isDayDue(kDailyPackageDate)) {
        game().myCanExchangeCount = kExchangesPerDay;
        prefs().setInt(kDailyPackageKey, 0);
        core::storeToday(kDailyPackageDate);
    }
}

void PlusPropertyInfo::onCreate() {
    onClick("btn_closeInfo", &PlusPropertyInfo::OnClickUpForClose);
    // Used as an unchecked index below, so the account level must lie within the catalogue's
    // lists.
    const std::size_t a = std::size_t(game().m_nMyAccountLevel.get());
    using core::DefineData;
    const int level[] = {
        core::Catalogue::list_accountLevelPlusLineLength[a], core::Catalogue::list_accountLevelPlusStrength[a],
        core::Catalogue::list_accountLevelPlusSide[a], core::Catalogue::list_accountLevelPlusTime[a]};
    const int room[] = {DefineData::PlayerRoomAim, DefineData::PlayerRoomPower, DefineData::PlayerRoomRotate};
    const float roomTime = DefineData::PlayerRoomTime;
    list_textLevelPlus = numbered("text_levelPlus");
    list_textRoomPlus = numbered("text_roomPlus");
    list_textTotalPlus = numbered("text_totalPlus");
    for (std::size_t i = 0; i < 4; ++i) {
        list_textLevelPlus.at(i)->setText(std::to_string(level[i]));
        // The first three bonuses are whole numbers; time is a float and is formatted apart, so a
        // room time of 1.5 and a level bonus of 2 show a total of 3.5.
        list_textRoomPlus.at(i)->setText(i < 3 ? std::to_string(room[i]) : fmt::format("{}", roomTime));
        list_textTotalPlus.at(i)->setText(i < 3 ? std::to_string(level[i] + room[i])
                                                : fmt::format("{}", roomTime + float(level[i])));
    }
}

void LevelUpPrompt::onCreate() {
    onClick("btn_close", &LevelUpPrompt::OnClose);
    onClick("btn_showLevelInfo", &LevelUpPrompt::ShowLevelInfo);
    child("text_level").setText(std::to_string(game().m_nMyAccountLevel.get()));
    core::fitLongScreen(child("frame"));
}

// The rewards are opened through the lobby; without one the popup just closes.
void LevelUpPrompt::ShowLevelInfo() {
    if (HallUIManager* lobby = hall())
        lobby->OnShowLevelRewardClick();
    destroyNode();
}

} // namespace lobby
