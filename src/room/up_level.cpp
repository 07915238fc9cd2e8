/*
 * Drives three screens around the ball room: the upgrade panel, the list of rooms and the reward
 * popup. In the panel, showTab picks the overview or a facility, InitToggleData draws the facility
 * from a freshly read record, and UpLevelFun sends the purchase to buyFacility and acts on its
 * answer. A step redraws the panel in place; a level-up or a new room closes it and hands an art
 * number to the room screen. The reward popup grants what is owed inside its reveal routine and
 * can be closed only after that.
 */
#include "room/ball_room.h"
#include "room/red_data_manager.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "lobby/hall_ui_manager.h"

namespace room {
namespace {

using core::DefineData;
using core::game;
using core::tr;

// Seconds that must pass after a handled button press before the next one counts.
constexpr float kClickGap = 0.2f;
constexpr int kCueTab = 4, kCompanionTab = 5;
// The companion's height at scale 1, by which LoadLeadPlayer divides its box.
constexpr float kCompanionHeight = 520;

// A cue is long and thin: it lies across its picture's box at the angle that lets it be longest.
void layAcross(Node& holder) {
    // Works on the first child, so the picture must be loaded before this call. A holder left
    // empty by an unknown art number is skipped.
    Node* picture = holder.childCount() > 0 ? holder.children().front() : nullptr;
    const Image* image = picture ? picture->get<Image>() : nullptr;
    if (!image || !image->picture() || image->picture()->size.y <= 0)
        return;
    const Vec2 box = holder.size(), native = image->picture()->size;
    const float thinness = native.y / native.x;
    float best = 0, bestAngle = 0;
    // A picture of length L turned by an angle covers L × (c + s × thinness) across and L × (s + c
    // × thinness) down, and the smaller of the two limits counts. In a box of 300 by 300 with
    // thinness 0.1, lying flat allows 300 and 45 degrees about 386, so 45 wins.
    for (float angle = 0; angle <= 45; angle += 0.5f) {
        const float c = std::cos(glm::radians(angle)), s = std::sin(glm::radians(angle));
        const float length = std::min(box.x / (c + s * thinness), box.y / (s + c * thinness));
        if (length > best)
            std::tie(best, bestAngle) = std::pair{length, angle};
    }
    picture->setAnchors({0.5f, 0.5f});
    picture->setSize({best, best * thinness});
    picture->rotation = bestAngle;
}
const Color kTabOn{0x7B / 255.f, 0x3F / 255.f, 0x28 / 255.f, 1},
    kTabOff{0xD6 / 255.f, 0xC2 / 255.f, 0xF0 / 255.f, 1};

} // namespace

void UpLevel::onCreate() {
    instance = this;
    InitUI();
}

void UpLevel::InitUI() {
    // Kept so that UpdateRedPoint, which runs every frame, need not read the save again.
    // UpLevelFun renews it after a purchase.
    shown_ = currentRoom();
    for (const char* button : {"CloseBtn", "UpLevelBtn", "RewardBox"})
        onClick("PanelObj/" + std::string(button), [this, button] { BtnsFun(button); });
    for (int tab = 1; tab <= kLastTab; ++tab)
        onClick("Toggle" + std::to_string(tab), [this, tab] { ToggObjFun(tab); });
    if (game().g_bIsLongScreen)
        child("PanelObj").setScale(0.8f);
    // Opens on the overview. Its texts are filled once: a step changes none of them but the
    // output, which onUpdate rewrites, and a level-up closes the panel.
    showTab(1);
    showOverview();
}

void UpLevel::BtnsFun(const std::string& name) {
    // A press too soon after the last one is dropped.
    if (lastClickTime >= 0 && gameTime().now - lastClickTime < kClickGap)
        return;
    if (name == "CloseBtn") {
        destroyNode();
    } else if (name == "UpLevelBtn") {
        UpLevelFun();
    } else if (name == "RewardBox") {
        const Room room = currentRoom();
        const bool facilityTab = RoomToogleNum >= kFirstTab && RoomToogleNum <= kLastTab;
        // The box previews the level after the current one, and opens only when that level gives
        // gold. The tab travels as the stage argument, which the popup reads back.
        const Row* row =
            core::JsonManager::GetFacilityData(room.Level, facilityTab ? levelOf(room, RoomToogleNum) + 1 : 1);
        if (facilityTab && row && row->gold > 0)
            core::PoolManager::Ins()->LoadPrefabTips(node(), "UplevelRewared", RoomToogleNum, "");
    }
    lastClickTime = float(gameTime().now);
}

void UpLevel::PlayDecorationAni(int loadingnum) {
    // The room screen is held before this node goes, and from there on only the local reference
    // and the number are used.
    Ref<BallRoom> screen(BallRoom::instance);
    destroyNode();
    if (screen)
        screen->ShowLoading(loadingnum);
}

void UpLevel::onDestroy() {
    // Clears the pointer only when it is still this panel's, so that a newer panel which has
    // already registered keeps its place.
    if (instance == this)
        instance = nullptr;
}

void UpLevel::showOverview() {
    const Room room = currentRoom();
    Node& overview = child("AllShowObj");
    overview.child("ScaleImagebg").setPicture(LoadTexturestr(overviewArt(room.Level)));
    // Tabs 2 to 5 fill the texts TT12 to TT42; the attributes below come from the stored values
    // and not from the room record.
    for (int tab = kFirstTab; tab <= kLastTab; ++tab)
        overview.child(fmt::format("TT{}2", tab - 1))
            .setText(std::to_string(rowOf(room, tab).OverallFacilityLevel));
    overview.child("T12").setText(std::to_string(DefineData::PlayerRoomAim.get()));
    overview.child("T22").setText(std::to_string(DefineData::PlayerRoomRotate.get()));
    overview.child("T32").setText(std::to_string(DefineData::PlayerRoomPower.get()));
    overview.child("T42").setText(fmt::format("{}", DefineData::PlayerRoomTime.get()));
}

void UpLevel::onUpdate() {
    Node& overview = child("AllShowObj");
    overview.child("T52").setText(fmt::format("{}{}", DefineData::OutSuperMoney.get(), tr("100225")));
    overview.child("T62").setText(DefineData::StorageMax.get().get_str());
    UpdateRedPoint();
}

// Tab 2 drives ItemId1 and SucessImage1, tab 5 drives ItemId4 and SucessImage4. The loop runs
// first because ItemId6 repeats the dot of the selected facility, read back from its node.
void UpLevel::UpdateRedPoint() {
    const Room& room = shown_;
    const BigInt bills = DefineData::GetSuperMoney;
    const RedDataManager& hints = RedDataManager::Ins();
    // Each facility's own rule, in the last room too: only the summary dot stops there.
    for (int tab = kFirstTab; tab <= kLastTab; ++tab) {
        const int i = tab - 1;
        hints.UpdateData(fmt::format("ItemId{}", i), canUpgrade(tab, rowOf(room, tab), bills) ? 1.f : 0.f);
        child(fmt::format("SucessImage{}", i)).setActive(fieldsOf(tab).allMax);
    }
    // The dot of the selected tab.
    if (RoomToogleNum >= kFirstTab && RoomToogleNum <= kLastTab)
        hints.UpdateData("ItemId6",
                         child("RedPointObj").child(fmt::format("ItemId{}", RoomToogleNum - 1)).activeSelf() ? 1.f
                                                                                                             : 0.f);
}

void UpLevel::ToggObjFun(int tab) {
    core::playSound(core::Sound::BtnClick);
    showTab(tab);
}

// Tab 1 is the overview and has no facility behind it, so InitToggleData is not called for it and
// RoomToogleNum keeps the facility chosen last.
void UpLevel::showTab(int tab) {
    for (int t = 1; t <= kLastTab; ++t) {
        Node& toggle = child("Toggle" + std::to_string(t));
        toggle.child("on").setActive(t == tab);
        toggle.child<Text>("Label").color = t == tab ? kTabOn : kTabOff;
    }
    child("AllShowObj").setActive(tab == 1);
    // Only a first setting for a facility: InitToggleData runs last and hides the button again
    // when the facility is complete.
    child("PanelObj/UpLevelBtn").setActive(tab != 1);
    if (tab == 1)
        child("PanelObj/RewardBox").setActive(false);
    child("RighObj").setActive(tab != 1);
    if (tab != 1)
        InitToggleData(tab);
}

void UpLevel::InitToggleData(int t) {
    RoomToogleNum = t;
    Room room = currentRoom();
    // Must come before the flags are read below, since it may change both of them.
    bringFlagsInLine(room, t);
    const core::FacilityFields& fields = fieldsOf(t);
    const Row& row = rowOf(room, t);
    const int level = levelOf(room, t), h = std::min(level, core::kFacilityLevels);
    const bool full = fields.valueMax, complete = fields.allMax;
    const std::string name = tr(facility(t).nameKey);
    // Both cards first get the same current figures; the right-hand one is then given the gains of
    // the next purchase.
    for (const char* side : {"ReadyRoleObj", "LevelRoleObj"}) {
        Node& s = child(side);
        s.child("T11").setText(name);
        s.child("T12").setText(tr(facility(t).attributeKey) + " " + attributeText(room, t));
        s.child("T22").setText(tr("100213") + " " + std::to_string(room.*fields.money));
        s.child("T32").setText(tr("100214") + " " + std::to_string(room.*fields.outmoney));
        s.child("LeftLevelText").setText(tr("100199") + " " + std::to_string(row.OverallFacilityLevel));
    }
    Node& next = child("LevelRoleObj");
    next.child("T13").setActive(full);
    next.child("T23").setActive(full);
    next.child("T33").setActive(!full);
    // The level-up's experience, when it gives some.
    next.child("T4").setActive(full && row.upgradeRewardPlayerExperience >= 1);
    child("MaxVauleText").setActive(full);
    child("ExpObj").setActive(!full);
    // A full level offers the level-up, with gains in attribute, storage and perhaps experience.
    // Otherwise the offer is one step, which raises output alone.
    if (full) {
        next.child("LeftLevelText").setText(tr("100199") + " " + std::to_string(row.OverallFacilityLevel + 1));
        next.child("T13").setText(fmt::format("+{}", increaseOf(row, t)));
        next.child("T23").setText(fmt::format("+{}", row.upgradeStorageIncrease));
        next.child("T42").setText(fmt::format("+{}", row.upgradeRewardPlayerExperience));
        child("UpLevelBtnText").setText(tr("100226"));
        child("MoneyNum").setText(std::to_string(row.upgradeCost));
    } else {
        next.child("T33").setText(fmt::format("+{}", row.increaseOutputPerTime));
        child("UpLevelBtnText").setText(tr("100212"));
        child("MoneyNum").setText(std::to_string(row.increaseCostPerTime));
    }
    const int numerator = room.*fields.numerator, denominator = room.*fields.denominator;
    // A level with no steps shows an empty bar instead of dividing by zero.
    child<Image>("Fill").fillAmount = denominator > 0 ? float(numerator) / float(denominator) : 0;
    child("ExpTextVaule").setText(fmt::format("{}/{}", numerator, denominator));
    child("MaxAllText").setActive(complete);
    child("MoneyShowObj").setActive(!complete);
    child("PanelObj/UpLevelBtn").setActive(!complete);
    // Both sides stand, unless the last room is done.
    for (const char* side : {"ReadyRoleObj", "AddImageObj", "LevelRoleObj"})
        child(side).setActive(true);
    child("MaxRoleObj").setActive(false);
    // Returns before the progress popup and the two pictures, as no next room exists to show.
    if (complete && row.OverallFacilityLevel >= kLastOverallLevel) {
        MaxFun();
        child("PanelObj/RewardBox").setActive(false);
        return;
    }
    // A complete facility in an earlier room opens the progress popup each time its tab is drawn,
    // with the tab passed as text.
    if (complete && Engine::current().templates.exists("Prefabs/BallRoom/TipsPrefab"))
        ShowTips(std::to_string(t));
    // A step does not change the look, so both cards show the same art until the level is full.
    // For room 4, tab 3: 4041 on both sides at level 1, then 4042 on the right once full, and
    // 20013 when the facility is complete.
    int nextArt = facilityArt(room.Level, t, h);
    if (full && !complete)
        nextArt = h >= 3 ? (t == 2   ? kNextRoomBg
                            : t == 3 ? kNextRoomTable
                            : t == 4 ? kNextRoomCue
                                     : kNextRoomBuddy)
                         : facilityArt(room.Level, t, h + 1);
    if (complete)
        nextArt = t == 2 ? kNextRoomBg : t == 3 ? kNextRoomTable : t == 4 ? kNextRoomCue : kNextRoomBuddy;
    // The companion's art in a room is an animated figure to instantiate, but its next-room art is
    // a flat picture, so numbers from kNextRoomBg up go to LoadLead. The cue is turned only after
    // its picture has been loaded.
    const auto place = [this, t](Node& holder, int art) {
        if (t == kCompanionTab && art < kNextRoomBg)
            LoadLeadPlayer(holder, art);
        else
            LoadLead(holder, art);
        if (t == kCueTab)
            layAcross(holder);
    };
    place(child("ReadyRoleObj/Plyaer"), facilityArt(room.Level, t, h));
    place(child("LevelRoleObj/Plyaer"), nextArt);
    SetUplevelReared(t);
}

void UpLevel::SetUplevelReared(int t) {
    const Room room = currentRoom();
    const int level = t >= kFirstTab && t <= kLastTab ? levelOf(room, t) + 1 : 1;
    // At level 3 the next level would be 4, which gets no lookup, and the box stays hidden.
    const Row* reward =
        level <= core::kFacilityLevels ? core::JsonManager::GetFacilityData(room.Level, level) : nullptr;
    Node& box = child("PanelObj/RewardBox");
    box.setActive(reward && reward->gold > 0 && !fieldsOf(t).allMax);
    if (reward && reward->gold > 0)
        box.child("RewardBoxText").setText(tr("100227", reward->OverallFacilityLevel));
}

void UpLevel::ShowTips(const std::string& index) {
    core::PoolManager::Ins()->LoadPrefabTips(child("PanelObj"), "Progress", 0, index);
    if (BallRoom::instance)
        BallRoom::instance->SetShowAllValue();
}

// The last room done: one picture in place of the two sides.
void UpLevel::MaxFun() {
    for (const char* part : {"ReadyRoleObj", "AddImageObj", "LevelRoleObj", "MaxAllText"})
        child(part).setActive(false);
    child("MaxRoleObj").setActive(true);
    LoadLead(child("MaxRoleObj/Plyaer"), kNextRoomBg);
}

// The old picture goes first, so an art number without a path leaves the holder empty. The new one
// fills the holder and keeps its proportions.
void UpLevel::LoadLead(Node& parent, int art) {
    parent.destroyChildren();
    const std::string& path = LoadTexturestr(art);
    if (path.empty())
        return;
    Node& picture = parent.addChild("picture");
    picture.anchorMin = {0, 0};
    picture.anchorMax = {1, 1};
    Image& image = picture.add<Image>();
    image.fit = Image::Fit::Contain;
    image.setPicture(path);
}

void UpLevel::LoadLeadPlayer(Node& parent, int art) {
    parent.destroyChildren();
    // The companion stands in the card as tall as its picture's box.
    if (Node* role = instantiate(LoadTexturestr(art), &parent, "role"))
        role->setScale(std::min(0.55f, parent.size().y / kCompanionHeight));
}

void UpLevel::AddShakeEffect(Text& target) {
    // Stops the earlier tween, which would otherwise go on moving the same text.
    sequence.stop();
    Node& text = target.node();
    // Where the text rests: a shake cut short by the next one does not move it.
    if (!shakeHome_)
        shakeHome_ = text.localPosition();
    // The resting place is taken once per panel and not per text, so it fits only the one text
    // that UpLevelFun passes. The text starts transparent at half the screen's width and slides
    // home in 0.2 seconds.
    const Vec3 home = *shakeHome_;
    text.setLocalPosition({std::floor(screenSize().x / 2), home.y, home.z});
    target.color = Color{0, 0, 0, 0};
    sequence = tween(0.2f).colorTo(target, Color{1, 1, 1, 1}).moveTo(text, home).ease(Ease::OutQuad);
}

// Nothing and TooFewBills return early, since no figure on the other screens has changed. The
// remaining answers go on to refresh the room screen and the lobby.
void UpLevel::UpLevelFun() {
    const PurchaseResult result = buyFacility(RoomToogleNum);
    if (result.kind != Purchase::Nothing)
        shown_ = currentRoom();
    switch (result.kind) {
    case Purchase::Nothing: return;
    case Purchase::TooFewBills: core::PoolManager::Ins()->LoadPrefabTips(node(), "NotMoney", 0, ""); return;
    case Purchase::Step:
        // Redraws before the shake, so the text that slides in already carries the new output.
        InitToggleData(RoomToogleNum);
        AddShakeEffect(child("ReadyRoleObj").child<Text>("T32"));
        core::PoolManager::TipsLife(node(), tr("100390"));
        break;
    case Purchase::LevelUp:
    case Purchase::RoomDone: PlayDecorationAni(result.art); break;
    }
    if (BallRoom::instance) {
        BallRoom::instance->SetShowAllValue();
        BallRoom::instance->UpdateRedPoint();
    }
    if (lobby::hall())
        lobby::hall()->UpdateRedPoint();
}

void RoomList::onCreate() {
    instance = this;
    onClick("CloseBtn", [this] { destroyNode(); });
    const int current = currentRoom().Level;
    for (int i = 0; i < core::kRoomCount; ++i) {
        Node& row = child(fmt::format("ComnetObj/room_{}", i + 1));
        // Rooms open in order, so the current room's number is also the count of open rooms: with
        // current at 3, rows 1 to 3 are open.
        const bool open = i < current;
        // A room is first seen at its reveal: until then its row shows the drawn curtain and the lock.
        row.child("thumb").setPicture(open ? imagepath + std::to_string(i + 1) : Clockimagepath);
        row.child("colckimage").setActive(!open);
        row.child("titleimage").setActive(open);
        // Room titles have consecutive text keys: room 1 has 100177, room 4 has 100180.
        row.child("titleimage/text").setText(tr(100177 + i));
        // Marks the one room the lobby shows, which need not be the newest.
        row.child("showimage").setActive(open && DefineData::ShowSwitchBallRoomIndex == i + 1);
        row.child("thumb").need<Button>().setInteractable(open);
        if (open)
            // The row's name carries its room after "_".
            onClick(row.child("thumb"), [this, name = row.name] {
                // The row "room_3" gives 3. The name is captured by value because `row` is gone
                // when the press comes.
                SetShowBallIndex(std::atoi(name.substr(name.find('_') + 1).c_str()));
            });
    }
    if (game().g_bIsLongScreen)
        child("PanelObj").setScale(0.8f);
}

void RoomList::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void RoomList::SetShowBallIndex(int index) {
    if (BallRoom::instance)
        BallRoom::instance->showPreview(index);
    destroyNode();
}

void RoomReward::onCreate() {
    // Hidden until reveal ends, so that the player cannot close the popup before the reward is
    // granted.
    child("CloseBtn").setActive(false);
    onClick("CloseBtn", [this] { destroyNode(); });
}

// Here the stage is a facility's tab, while in ShowFiveReawrd it is a room number.
void RoomReward::ShowTwoReawrd(int _stage) {
    core::playSound(core::Sound::GetReward);
    child("NewBallRoomobj").setActive(false);
    child("UplevelRewared").setActive(false);
    child("title").setText(tr("100228"));
    startRoutine(reveal({PendingReward::Level, _stage}));
}

void RoomReward::ShowFiveReawrd(int _stage) {
    core::playSound(core::Sound::GetReward);
    child("NewBallRoomobj").setActive(false);
    child("UplevelRewared").setActive(false);
    child("title").setText(tr(100177 + _stage - 1));
    startRoutine(reveal({PendingReward::NewRoom, _stage}));
}

// The stored entry is cleared only by the grant inside this routine, so until then the reward
// still counts as owed.
Routine RoomReward::reveal(PendingReward reward) {
    if (reward.kind == PendingReward::Level) {
        co_await seconds(1.5f);
        // Grants and reports in one call, so the slots show exactly what was given. The ticket
        // slot is hidden when there are none.
        const auto [gold, tickets] = AddUpLevelData(reward.value);
        Node& group = child("UplevelRewared");
        group.setActive(true);
        group.child("slot0/amount").setText(std::to_string(gold));
        group.child("slot1/amount").setText(std::to_string(tickets));
        group.child("slot1").setActive(tickets > 0);
    } else {
        co_await nextFrame();
        const NewRoomReward* row = newRoomReward(reward.value);
        const GetDataByID::DataItem data = GetDataByID::GetData(reward.value);
        // `data` only feeds the slots; this call does the granting. Room 5 shows 50 diamonds,
        // 50000 gold, 5 tickets, one table and 8000 experience.
        AddRewared(reward.value);
        Node& group = child("NewBallRoomobj");
        group.setActive(true);
        group.child("slot1/amount").setText(std::to_string(data.price));
        group.child("slot2/amount").setText(std::to_string(data.gold));
        group.child("slot3/amount").setText(std::to_string(data.itemType));
        group.child("slot5/amount").setText(std::to_string(data.itemValue));
        // A room without a reward shows zeros and leaves the item slot as it was.
        if (row) {
            group.child("slot4/icon").setPicture(data.itemName);
            group.child("slot4/amount").setText("1");
            group.child("slot4/label").setText(tr(row->nameKey));
        }
    }
    // The amounts arrive with a burst.
    child("burst").setActive(true);
    // Comes after the grant, so the lobby picks up the new totals.
    if (lobby::hall())
        lobby::hall()->updateProperty();
    co_await seconds(1);
    child("CloseBtn").setActive(true);
}

} // namespace room
