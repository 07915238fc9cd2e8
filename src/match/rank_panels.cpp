/*
 * Shows what a ranked match did to the player's level and stars, and pays the reward for reaching
 * a new tier. The open functions load a panel under the table's UI root and pass it the finished
 * rank move, which it shows either as stars gained or lost within a level or as a switch between
 * two levels. The move itself is only displayed; the panels change the stored rank just for the
 * extra star of a watched video. When that star lifts the player into a tier not yet paid, the win
 * panel opens the tier-up dialog, which reads the level from the game state and grants the reward.
 */
#include "match/rank_panels.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/items.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core/rank_badge.h"
#include "match/result_panels.h"
#include "platform/call_android.h"
#include "table/cue_ball_controller.h"
#include "table/ui_manager.h"

namespace match {
namespace {

using core::game;
using core::GameMode;

// The tier number is appended to make the preference that marks a tier as paid. Changing this text
// would lose the marks of existing profiles and pay their tiers again.
constexpr const char* kRankRewardKey = "qv_fesko_rank_level_reward_";
constexpr const char* kWinPanel = "GameAnimations/daochu/RankModeWin";
constexpr const char* kLosePanel = "GameAnimations/daochu/RankModeLose";
constexpr const char* kLevelUpPanel = "GameAnimations/daochu/RankLevelUp";
constexpr Color kLit{1, 0.84f, 0.42f, 1}, kUnlit{0.33f, 0.25f, 0.5f, 1};
constexpr float kStarSoundAfter = 1.35f, kStarDownSoundAfter = 1;

Node* open(const std::string& path) {
    const auto& root = table::UIManager::Instance();
    return root ? root->LoadPrefebs(path, root->node()) : nullptr;
}

// The last tier has no level above it to climb to by stars, so its levels are all treated alike:
// five stars to a row and no promotion.
bool topTier(int level) {
    return level / core::kLevelsPerTier >= core::kRankTiers - 1;
}

// Looks a component up by node name at any depth and gives null when the node or the component is
// absent, so a panel may lack a part without its callers failing.
template <class T> T* part(Behaviour& self, std::string_view name) {
    Node* found = self.node().findDeep(name);
    return found ? found->get<T>() : nullptr;
}

void show(Behaviour& self, std::string_view name, bool on) {
    if (Node* found = self.node().findDeep(name))
        found->setActive(on);
}

// Set-up shared by the win and loss panels: takes the video button away when video ads are not
// needed, and fits the panel to long screens.
void rankStop(Behaviour& self) {
    auto* button = self.node().findDeep("btn_video");
    if (!game().g_bIsNeedVideoAd)
        dropVideoButton(button);
    core::fitLongScreen(self.node());
}

// The rematch flag is set before the table is left, so that it is already in place for whatever
// follows the departure.
void nextRanked() {
    game().m_bNeedRematch = true;
    game().leaveTable(GameMode::Ranked);
}

void fill(Behaviour& self, std::string_view plate, std::string_view stars, int level, int most, int count) {
    if (auto* shown = part<RankPlate>(self, plate))
        shown->show(level);
    if (auto* row = part<RankStars>(self, stars))
        row->show(most, count);
}

} // namespace

// The limits are plain level numbers, not derived from kLevelsPerTier, so a change of tier size
// must be made here too. Level 4 gives 2, level 7 gives 3, level 10 gives 5.
int starMost(int level) {
    return topTier(level) ? 5 : level < 5 ? 2 : level < 10 ? 3 : 5;
}

// The rewards are filled in first, then one of two views is chosen. Within a level the old and new
// star counts share the same plate and cap; after a level change each side needs its own level,
// stars and cap.
void openRankWin(table::Reward reward, table::RankMove move) {
    Node* panel = open(kWinPanel);
    auto* win = panel ? panel->get<RankModeWin>() : nullptr;
    if (!win)
        return;
    win->setRewardInfo(reward.gold, reward.experience, reward.tickets, reward.energy);
    if (move.levelChanged)
        win->SetShowRankSwitch(move.before.level, move.before.stars, move.after.level, move.after.stars,
                               move.capBefore, move.capAfter);
    else
        win->SetShowStarInfo(move.after.level, move.before.stars, move.after.stars, move.capAfter);
}

void openRankLose(table::RankMove move) {
    Node* panel = open(kLosePanel);
    auto* lose = panel ? panel->get<RankModeLose>() : nullptr;
    if (!lose)
        return;
    if (move.levelChanged)
        lose->SetShowRankSwitch(move.before.level, move.before.stars, move.after.level, move.after.stars,
                                move.capBefore, move.capAfter);
    else
        lose->SetShowStarInfo(move.after.level, move.before.stars, move.after.stars, move.capAfter);
}

void openRankLevelUp() {
    open(kLevelUpPanel);
}

// Up to five stars are drawn one by one: most 3 and count 2 show three stars, two of them lit.
// Beyond five the row can't hold them, so count 7 shows a single lit star with "x7". The top tier
// therefore still uses the plain row while it has five or fewer.
void RankStars::show(int most, int count) {
    const auto stars = numbered("star");
    const bool counted = count > 5 || most > 5;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->setActive(counted ? i == 0 : int(i) < most);
        if (auto* picture = stars[i]->get<Image>())
            picture->color = counted || int(i) < count ? kLit : kUnlit;
    }
    if (Node* text = node().findDeep("text_starCount")) {
        text->setActive(counted);
        text->need<Text>().setText(fmt::format("x{}", count));
    }
}

void RankPlate::show(int level) {
    // The clamp keeps the tier within the badge pictures and the colour list for a level out of
    // range; the name is asked for with the level as given.
    const int tier = std::clamp(level, 0, core::kTopRankLevel) / core::kLevelsPerTier;
    child("spr_badge").setPicture(fmt::format("Match/rank{}", tier));
    Text& name = child<Text>("text_rank");
    name.setText(core::rankName(level));
    // The parsed colour is used without a test, so the catalogue must hold a readable colour for
    // each tier.
    name.color = *Color::parse(core::Catalogue::list_strMyRankColor[std::size_t(tier)]);
}

// --- The ranked win ---

void RankModeWin::onCreate() {
    onClick("frame/buttons/btn_goHome", &RankModeWin::OnGoHome);
    onClick("frame/buttons/btn_nextStage", &RankModeWin::OnNextStage);
    onClick("frame/buttons/btn_video", &RankModeWin::ShowVideo);
    rankStop(*this);
    core::playSound(core::Sound::GameWin);
    if (auto* cue = game().m_cueBallController.get())
        cue->hooks.results.ShowComment();
}

void RankModeWin::setRewardInfo(int nRewardGold, int nRewardExp, int nRewardTicket, int nRewardEnergy) {
    const std::pair<const char*, int> lines[] = {{"obj_rewardGold", nRewardGold},
                                                 {"obj_rewardExp", nRewardExp},
                                                 {"obj_rewardTicket", nRewardTicket},
                                                 {"obj_rewardEnergy", nRewardEnergy}};
    for (const auto& [name, value] : lines)
        if (Node* line = node().findDeep(name)) {
            // A reward of 0 hides its line, so the panel lists just what was earned.
            line->setActive(value != 0);
            line->child<Text>("amount").setText(std::to_string(value));
        }
}

// Draws the row with the old count first and redraws it with the new one 1.35 seconds later,
// together with the sound, so the player sees the star light up.
void RankModeWin::SetShowStarInfo(int nNowRank, int nBeforeStarCount, int nNowStarCount, int nNowStarMax) {
    show(*this, "obj_rankLevelUp", false);
    show(*this, "obj_rankShowStarPlus", true);
    fill(*this, "plate_now", "stars_now", nNowRank, nNowStarMax, nBeforeStarCount);
    // The player may leave before the timer fires, so it holds a Ref and does nothing once the
    // panel is gone.
    Ref<RankModeWin> self = *this;
    after(kStarSoundAfter, [self, nNowStarMax, nNowStarCount] {
        if (!self)
            return;
        self->PlayStarPlusSound();
        if (auto* row = part<RankStars>(*self, "stars_now"))
            row->show(nNowStarMax, nNowStarCount);
    });
}

void RankModeWin::PlayStarPlusSound() {
    core::playSound(core::Sound::StarPlus);
}

// Shows both levels side by side at once, with no delayed redraw, and hides the view of stars
// within a level. GetVideoReward calls it too, on a panel that may already show the other view.
void RankModeWin::SetShowRankSwitch(int nBeforeRank, int nBeforeStarCount, int nNowRank, int nNowStarCount,
                                    int nBeforeStarMax, int nNowStarMax) {
    show(*this, "obj_rankLevelUp", true);
    show(*this, "obj_rankShowStarPlus", false);
    fill(*this, "plate_before", "stars_before", nBeforeRank, nBeforeStarMax, nBeforeStarCount);
    fill(*this, "plate_after", "stars_after", nNowRank, nNowStarMax, nNowStarCount);
    core::playSound(core::Sound::LevelUp);
}

void RankModeWin::OnGoHome() {
    leaveForLobby();
}

void RankModeWin::OnNextStage() {
    nextRanked();
}

void RankModeWin::ShowVideo() {
    platform::playVideoThen(*this, &RankModeWin::GetVideoReward);
}

// Adds the video's star, once per panel. The rank is read afresh from the game state, not from the
// move shown earlier.
void RankModeWin::GetVideoReward() {
    if (videoPaid_)
        return;
    videoPaid_ = true;
    auto& state = game();
    dropVideoButton(node().findDeep("btn_video"));
    const int level = state.m_nMyRankLevel, stars = state.m_nMyRankExp;
    const int most = starMost(level);
    state.m_nMyRankExp = stars + 1;
    // A full row is allowed to stand; it is the star beyond it that promotes. At level 3 with 2 of
    // 2 stars, the third gives level 4 with 1 star. In the top tier the count just goes on
    // growing.
    if (!topTier(level) && stars + 1 > most) {
        state.m_nMyRankExp = 1;
        state.m_nMyRankLevel = level + 1;
        SetShowRankSwitch(level, stars, level + 1, 1, most, starMost(level + 1));
        const int tier = (level + 1) / core::kLevelsPerTier;
        // Opens the reward only when the new level crosses into a higher tier whose mark is still
        // 0, so climbing back into a paid tier doesn't show it again. The new level must be stored
        // before this, because the dialog works out its tier from the game state.
        if (tier > level / core::kLevelsPerTier && prefs().getInt(kRankRewardKey + std::to_string(tier), 0) == 0)
            openRankLevelUp();
        return;
    }
    SetShowStarInfo(level, stars, stars + 1, most);
}

// --- The ranked loss ---

void RankModeLose::onCreate() {
    onClick("frame/buttons/btn_goHome", &RankModeLose::OnGoHome);
    onClick("frame/buttons/btn_nextStage", &RankModeLose::OnNextStage);
    onClick("frame/buttons/btn_video", &RankModeLose::ShowVideo);
    rankStop(*this);
    core::playSound(core::Sound::GameLose);
}

void RankModeLose::SetShowStarInfo(int nNowRank, int nBeforeStarCount, int nNowStarCount, int nNowStarMax) {
    show(*this, "obj_rankLevelChange", false);
    show(*this, "obj_rankShowStarPlus", true);
    // The loss panel draws places for at least two stars, whatever cap it is given. The delayed
    // redraw below uses the same floor, so the row keeps its length when the star goes dark.
    fill(*this, "plate_now", "stars_now", nNowRank, std::max(nNowStarMax, 2), nBeforeStarCount);
    Ref<RankModeLose> self = *this;
    after(kStarDownSoundAfter, [self, nNowStarMax, nNowStarCount] {
        if (!self)
            return;
        self->PlayStarDownSound();
        if (auto* row = part<RankStars>(*self, "stars_now"))
            row->show(std::max(nNowStarMax, 2), nNowStarCount);
    });
}

void RankModeLose::PlayStarDownSound() {
    core::playSound(core::Sound::StarReduce);
}

void RankModeLose::SetShowRankSwitch(int nBeforeRank, int nBeforeStarCount, int nNowRank, int nNowStarCount,
                                     int nBeforeStarMax, int nNowStarMax) {
    show(*this, "obj_rankLevelChange", true);
    show(*this, "obj_rankShowStarPlus", false);
    fill(*this, "plate_before", "stars_before", nBeforeRank, nBeforeStarMax, nBeforeStarCount);
    fill(*this, "plate_after", "stars_after", nNowRank, nNowStarMax, nNowStarCount);
}

void RankModeLose::OnGoHome() {
    leaveForLobby();
}

void RankModeLose::OnNextStage() {
    nextRanked();
}

void RankModeLose::ShowVideo() {
    platform::playVideoThen(*this, &RankModeLose::GetVideoReward);
}

// Gives one star back, once per panel. It touches the star count alone, leaving the level as it
// is, and shows obj_plusStar instead of redrawing the row.
void RankModeLose::GetVideoReward() {
    if (videoPaid_)
        return;
    videoPaid_ = true;
    show(*this, "obj_plusStar", true);
    game().m_nMyRankExp = game().m_nMyRankExp + 1;
    dropVideoButton(node().findDeep("btn_video"));
}

// --- The tier-up reward ---

void RankLevelUp::onCreate() {
    auto& state = game();
    // Tier 0 is the start and has no tier below it to show, so the lowest tier handled is 1. The
    // upper bound keeps the index within the tiers of the reward lists.
    const int tier = std::clamp(state.m_nMyRankLevel / core::kLevelsPerTier, 1, core::kRankTiers - 1);
    const std::string key = kRankRewardKey + std::to_string(tier);
    onClick("dim", &RankLevelUp::ClickForClose);
    core::fitLongScreen(node());
    // The close hint starts to fade in after 1.2 seconds and takes 0.6 more. onUpdate watches its
    // alpha, so a tap closes the dialog only after about 1.8 seconds.
    after(1.2f, [this] {
        if (Node* touch = node().findDeep("spr_touchClose"))
            tween(0.6f).fadeTo(*touch, 1);
    });
    // The step is shown from the last level of the tier below to the first level of the new one.
    if (auto* before = part<RankPlate>(*this, "plate_before"))
        before->show(tier * core::kLevelsPerTier - 1);
    if (auto* now = part<RankPlate>(*this, "plate_after"))
        now->show(tier * core::kLevelsPerTier);
    const auto t = std::size_t(tier);
    const int gold = core::Catalogue::list_rankLevelUpRewardGold[t];
    const int diamonds = core::Catalogue::list_rankLevelUpRewardDiamond[t];
    const int tickets = core::Catalogue::list_rankLevelUpRewardTicket[t];
    child<Text>("frame/rewards/gold/amount").setText(fmt::format("x{}", gold));
    child<Text>("frame/rewards/diamond/amount").setText(fmt::format("x{}", diamonds));
    child<Text>("frame/rewards/ticket/amount").setText(fmt::format("x{}", tickets));
    const std::string prop = core::Catalogue::list_rankLevelUpRewardPropIndex[t];
    // The tier's item, granted with the rest of its reward below. An item the player has already, perhaps in
    // use, keeps its state: the reward only ever adds.
    std::optional<core::Item> reward;
    std::string picture;
    // Picks the item and its picture by the kind of reward. A cue text that can't be read falls
    // back to cue 0, while the other kinds go through std::stoi, which throws unless the text
    // starts with a number. Any other type leaves the item empty and pays only gold, diamonds and
    // tickets.
    switch (core::Catalogue::list_rankLevelUpRewardType[t]) {
    case 6:
        reward = core::Item::fromIndexText(core::ItemKind::Cue, prop).value_or(core::Item{core::ItemKind::Cue, 0});
        picture = "Hall/CueIcon/" + reward->indexText();
        break;
    case 7:
        picture = "Shop/ShootSpecial/spr_shootSketch" + prop;
        reward = core::Item{core::ItemKind::ShootSpecial, std::stoi(prop)};
        break;
    case 8:
        picture = "Shop/InholeSpecial/spr_inholeSketch" + prop;
        reward = core::Item{core::ItemKind::InHoleSpecial, std::stoi(prop)};
        break;
    case 9:
        picture = "Shop/Table/btn_tableSmall_" + prop;
        reward = core::Item{core::ItemKind::Table, std::stoi(prop)};
        break;
    default: break;
    }
    // The item shows only if its picture exists among the resources. The next step reads that
    // decision back from the node, so it must come second.
    if (Node* item = node().findDeep("spr_item"))
        item->setActive(!picture.empty() && Engine::current().resources.hasPicture(picture));
    if (Node* item = node().findDeep("spr_item"); item && item->activeSelf())
        item->setPicture(picture);
    // A tier pays once per profile, however often the dialog is opened.
    if (prefs().getInt(key, 0) != 0)
        return;
    if (reward)
        reward->grant();
    if (gold != 0)
        state.myGold(gold, true);
    state.myDiamond += diamonds;
    state.myTicket += tickets;
    // The mark closes the payment; without it the next opening at this tier would grant everything
    // again.
    prefs().setInt(key, 1);
}

// Checks the hint each frame and sets the flag once it is practically opaque; 0.99 instead of 1
// allows for rounding in the fade. The flag then stays set.
void RankLevelUp::onUpdate() {
    if (Node* touch = node().findDeep("spr_touchClose"))
        if (touch->alpha >= 0.99f)
            bCanClose = true;
}

// Taps on the dimmed background before the hint has appeared are ignored, so a stray tap can't
// dismiss the reward unseen. The reward was granted at opening, so closing just plays the sound
// and removes the dialog.
void RankLevelUp::ClickForClose() {
    if (!bCanClose)
        return;
    core::playSound(core::Sound::GetGold);
    destroyNode();
}

} // namespace match
