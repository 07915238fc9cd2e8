/*
 * Runs the ball room screen: it draws the room and its four facilities, previews earlier rooms,
 * plays upgrades, pays rewards and collects stored bills. Two saved records matter, the current
 * room's and the lobby's, which may show an earlier room; IsTempRoom holds a previewed room that
 * is not chosen yet. An upgrade passes from ShowLoading through RunAniOver and the highlight to
 * the reward check, with touches blocked on the way. Collecting passes from tapped through
 * GetTempBill to countUpCollected, where the bills are credited.
 */
#include "room/ball_room.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "engine/anim/animator.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/lobby_events.h"
#include "lobby/player_info.h"

namespace room {
namespace {

using core::DefineData;
using core::game;
using core::tr;

constexpr const char* kUpLevelPanel = "Prefabs/BallRoom/UpLevelPrefab";
constexpr const char* kRoomListPanel = "Prefabs/BallRoom/RoomList";
constexpr const char* kUpgradingEffect = "BallRoom/Ani/shengji/shengjizhong";
constexpr const char* kHighlight = "BallRoom/Ani/xuanzeguanqia/bianliang";
constexpr const char* kCompanionHighlight = "BallRoom/Ani/renshengji/RoleBlinpre";
constexpr const char* kRewardPopup = "BallRoom/RoomReward";
constexpr float kRevealBlockSeconds = 0.4f, kRewardDelay = 0.5f;
constexpr float kSlideSeconds = 0.6f;
// The bubble is shown for 4.6 s, then hidden for 2 s.
constexpr float kBubbleShown = 4.6f, kBubbleHidden = 2;
// A collection's notes: how many, how far they spread, and how long they take to spread and to fly.
constexpr int kNoteCount = 14, kNoteSpread = 130;
constexpr float kNoteSpreadSeconds = 0.5f, kNoteFlightMin = 1.0f, kNoteFlightMax = 1.3f;
constexpr const char* kNotePicture = "Hall/spr_property_2";

// Room 1 is text 100177 and room 3 is 100179; a number outside the range is pulled to the nearest
// room, so 0 reads as room 1.
std::string roomName(int roomNumber) {
    return tr(100177 + std::clamp(roomNumber, 1, core::kRoomCount) - 1);
}

} // namespace

void BallRoom::onCreate() {
    instance = this;
    OutScreenUI();
    bindButtons();
    InitData(false);
    SetShowAllValue();
    if (game().g_bIsLongScreen) {
        child("UpLevelObj").setScale(0.8f);
        child("BuddyObj").setScale(0.8f);
    }
    UpdateRedPoint();
    SetDontOnClickPanelActive(false);
    core::roomEvents().upgradeEffectEnded.connect(*this, [this] { ShowTipsUplevelRewared(); });
    setMoney();
    // A reward that a closed or killed game still owes is paid first.
    after(kSlideSeconds, [this] { ShowRewaredTips(); });
}

// The edge groups slide in from off screen.
void BallRoom::OutScreenUI() {
    const Vec2 screen = screenSize();
    // On a pad the distances are enlarged, by 1.8 in height and 2.4 in width: a screen 600 high
    // gives 1080, one 800 wide gives 1920.
    const float H = game().g_bIsPad ? screen.y * 1080 / 600 : screen.y;
    const float W = game().g_bIsPad ? screen.x * 1920 / 800 : screen.x;
    Node& up = child("UP");
    Node& down = child("Down");
    Node& left = child("LeftNode");
    up.setLocalPosition({0, H, 0});
    down.setLocalPosition({0, -H, 0});
    left.setLocalPosition({-W, 0, 0});
    tween(kSlideSeconds).moveTo(up, Vec3{0}).moveTo(down, Vec3{0}).moveTo(left, Vec3{0}).ease(Ease::InOutQuad);
}

void BallRoom::onDestroy() {
    // Cleared only if it still points here, so a newer screen that has taken the place keeps it.
    if (instance == this)
        instance = nullptr;
    // Bills still counting up when the screen goes are credited at once.
    if (collectingBills() > 0)
        creditCollected();
}

void BallRoom::bindButtons() {
    // The names are string literals, so the pointers captured by the handlers stay valid.
    for (const char* name : {"Back", "EyesBtn", "LevelBtn", "BallRoomList", "btn_gold", "btn_diamond",
                             "ExchangeBtn", "btn_bill", "SetBallRoom", "BackRoom", "InNowBallRoomBtn"})
        onClick(name, [this, name] { BtnsFun(name); });
    onClick("OnClickBg", [this] { RestUI(); });
}

void BallRoom::BtnsFun(const std::string& name) {
    // Opens the shop panel and asks for a tab; -1 opens it without asking for one. Outside the
    // lobby nothing happens.
    const auto shop = [](int tab) {
        if (!lobby::hall())
            return;
        if (Node* panel = GetUI("panel_shop"); panel && tab >= 0)
            lobby::lobbyEvents().shopTabAsked.emit(*panel, tab);
    };
    if (name == "Back") {
        close();
    } else if (name == "EyesBtn") {
        // The room alone on screen, until the picture is tapped.
        child("UIObj").setActive(false);
        child("ProduceObj").setActive(false);
        child("OnClickBg").setActive(true);
    } else if (name == "LevelBtn") {
        core::PoolManager::Ins()->LoadPrefab(node(), kUpLevelPanel);
    } else if (name == "BallRoomList") {
        instantiate(kRoomListPanel, &node(), "RoomList");
    } else if (name == "btn_gold") {
        shop(2);
    } else if (name == "btn_diamond") {
        shop(3);
    } else if (name == "ExchangeBtn") {
        shop(4);
    } else if (name == "btn_bill") {
        shop(-1);
    } else if (name == "SetBallRoom") {
        SetBallRoomFun();
    } else if (name == "BackRoom") {
        BackRefreshData();
    } else if (name == "InNowBallRoomBtn") {
        InNowBallRoom();
    }
    log::debug("OnClick = {}", name);
}

void BallRoom::RestUI() {
    child("UIObj").setActive(true);
    child("ProduceObj").setActive(true);
    child("OnClickBg").setActive(false);
}

Node* BallRoom::GetUI(const std::string& name, int /*nCanvas*/) {
    return lobby::hall() ? lobby::hall()->GetUI(name) : nullptr;
}

// The counters are written anew on each update, so code that changes money or bills need not
// refresh them here.
void BallRoom::onUpdate() {
    child("billtext_count").setText(DefineData::FormatNumber(DefineData::GetSuperMoney.get()));
    child("gold_count").setText(game().myGold(0));
    child("diamond_count").setText(std::to_string(game().myDiamond.get()));
    // Copied once, so the message and the amount below it speak of the same value. At the storage
    // limit or above, the message changes from 100190 to 100191.
    const BigInt stored = DefineData::TempSaveOutSuperMoney;
    child("BuddyOut/Text1").setText(tr(stored < DefineData::StorageMax.get() ? "100190" : "100191"));
    child("BuddyOut/AddMoney/Text").setText(stored.get_str());
}

void BallRoom::InitData(bool IsBlink) {
    const Room room = currentRoom();
    // The order of the arguments ties each saved level to a picture: AimLevel to the background,
    // RotateLevel to the table, PowerLevel to the cue and TimeLevel to the companion.
    InitData(room.Level, room.AimLevel, room.RotateLevel, room.PowerLevel, room.TimeLevel, IsBlink);
    UpdateSetShowBtnState();
}

// The second argument of facilityArt picks the facility: 2 background, 3 table, 4 cue, 5
// companion.
void BallRoom::InitData(int RoomNum, int BgLevel, int TableLevel, int GolfLevel, int BuddyLevel, bool Blink) {
    child("LevelRoomText").setText(roomName(RoomNum));
    initPlayer(facilityArt(RoomNum, 5, BuddyLevel), false);
    child("RoomBg").setPicture(LoadTexturestr(facilityArt(RoomNum, 2, BgLevel)));
    child("RoomTable").setPicture(LoadTexturestr(facilityArt(RoomNum, 3, TableLevel)));
    child("GolfClub").setPicture(LoadTexturestr(facilityArt(RoomNum, 4, GolfLevel)));
    // The highlights come after the art, because initPlayer destroys the companion's children and
    // would take an earlier highlight with them.
    if (Blink) {
        ShowOtherAni(child("BuddyObj"));
        ShowOtherAni(child("GolfClub"));
        ShowOtherAni(child("RoomBg"));
        ShowOtherAni(child("RoomTable"));
    }
}

void BallRoom::initPlayer(int _buddynum, bool isbink) {
    Node& buddy = child("BuddyObj");
    buddy.destroyChildren();
    instantiate(LoadTexturestr(_buddynum), &buddy, "role");
    if (isbink)
        ShowOtherAni(buddy);
}

// Draws levels handed in by the caller, while the buttons still follow the saved current room.
void BallRoom::TempInitData(int _Level, int _AimLevel, int _RotateLevel, int _PowerLevel, int _TimeLevel) {
    InitData(_Level, _AimLevel, _RotateLevel, _PowerLevel, _TimeLevel, false);
    UpdateSetShowBtnState();
}

void BallRoom::RefreshData() {
    // When the lobby shows another room than the current one, the picture is left as it is.
    if (currentRoom().Level == core::readRoom(DefineData::HallFileFile).Level)
        InitData(false);
}

float BallRoom::CalculatePercentage(int numerator, int denominator) {
    // Converted before dividing: 3 of 12 gives 25, where whole-number division would give 0.
    return float(numerator) / float(denominator) * 100;
}

// Returns whether the effect was created. RunAniOver needs this, since without an effect no end
// would be reported and the reward check has to be called directly.
bool BallRoom::ShowOtherAni(Node& picture) {
    if (picture.name == "BuddyObj")
        return instantiate(kCompanionHighlight, &picture, "RoleBlinpre") != nullptr;
    return instantiate(kHighlight, &picture, "bianliang") != nullptr;
}

// The lobby's copy of the current room follows it while the lobby shows it.
void BallRoom::UpdateDataforBallRoom() {
    const auto hall = core::JsonManager::ReadJsonFile(DefineData::HallFileFile);
    // A missing or empty lobby record is left alone, and so is one that shows an earlier room.
    if (hall && !hall->empty() && hall->front().Level == currentRoom().Level)
        core::JsonManager::CopyJsonData(DefineData::BallRoomFile, DefineData::HallFileFile);
}

void BallRoom::SetShowAllValue() {
    // The lobby's record is brought up to date here too, so calling this after an upgrade does
    // more than redraw the progress. A fill of 0.45 reads "45.00%".
    UpdateDataforBallRoom();
    const Room room = currentRoom();
    const float fill = roomProgress(room);
    child<Image>("m_slider").fillAmount = fill;
    child("ExpTextVauleObj").setText(fmt::format("{:.2f}%", fill * 100));
}

void BallRoom::UpdateRedPoint() {
    child("BallRoomPoint").setActive(IsHaveRedPoint());
}

void BallRoom::UpdateSetShowBtnState() {
    // With the lobby on room 2 and the current room 3, the choose and back buttons show; with both
    // on 3, only the marker does. With both on 1 none of the three shows.
    const int d = DefineData::ShowSwitchBallRoomIndex, c = currentRoom().Level;
    child("NowBallRoomBtn").setActive(d == c && d != 1);
    child("SetBallRoom").setActive(d != c);
    child("BackRoom").setActive(d != c);
}

// Hides the upgrade button in all cases. The back button is the opposite of the marker, and the
// progress bar the opposite of the next-level sign.
void BallRoom::setPreviewButtons(bool marker, bool setBallRoom, bool nextLevel) {
    child("NowBallRoomBtn").setActive(marker);
    child("SetBallRoom").setActive(setBallRoom);
    child("LevelBtn").setActive(false);
    child("NextLevel").setActive(nextLevel);
    child("RoomProgress").setActive(!nextLevel);
    child("BackRoom").setActive(!marker);
    // Another room than the current one is on view: the way back to it.
    child("InNowBallRoomBtn").setActive(nextLevel);
}

void BallRoom::SetRoomBtnActive(bool IsActive) {
    setPreviewButtons(!IsActive, IsActive, !IsActive);
}

// Brings back the upgrade button that setPreviewButtons hides, so a return to the current room has
// to end with this call and true.
void BallRoom::SetUpProgandNextlevel(bool IsActive) {
    child("LevelBtn").setActive(true);
    child("NextLevel").setActive(!IsActive);
    child("RoomProgress").setActive(IsActive);
    child("InNowBallRoomBtn").setActive(!IsActive);
}

// For an earlier room that the lobby doesn't show: it can be chosen, and there is a way back.
void BallRoom::SetTempRoomBtnActiveture(bool IsActive) {
    setPreviewButtons(false, true, IsActive);
}

// For the earlier room that the lobby already shows: the marker appears and there is nothing to
// choose.
void BallRoom::SetTempRoomBtnActivefalse(bool IsActive) {
    setPreviewButtons(true, false, IsActive);
}

void BallRoom::showPreview(int roomNumber) {
    const Room room = currentRoom();
    // With the current room at 4, asking for 4 or 5 shows the current room with its saved levels,
    // and asking for 2 shows a preview.
    if (roomNumber >= room.Level) {
        // Leaving a preview forgets the room that was looked at.
        IsTempRoom = 0;
        InitData(false);
        SetUpProgandNextlevel(true);
        return;
    }
    // Earlier rooms are drawn with all four facilities at level 3. SetBallRoomFun stores the same
    // levels, so the two have to change together.
    InitData(roomNumber, 3, 3, 3, 3, false);
    // The calls below set some of the same buttons again and must come after this one.
    UpdateSetShowBtnState();
    if (roomNumber == DefineData::ShowSwitchBallRoomIndex) {
        IsTempRoom = 0;
        SetTempRoomBtnActivefalse(true);
    } else {
        IsTempRoom = roomNumber;
        SetTempRoomBtnActiveture(true);
    }
}

// Returns to the room the lobby shows, which need not be the current one. If it is an earlier
// room, the marker and the next-level sign take the place of the upgrade button and the progress
// bar.
void BallRoom::BackRefreshData() {
    const Room current = currentRoom();
    const Room hall = core::readRoom(DefineData::HallFileFile);
    IsTempRoom = 0;
    if (hall.Level == current.Level) {
        SetUpProgandNextlevel(true);
        UpdateSetShowBtnState();
    } else {
        SetRoomBtnActive(false);
    }
    InitData(hall.Level, hall.AimLevel, hall.RotateLevel, hall.PowerLevel, hall.TimeLevel, false);
}

// Returns to the current room. The order counts: the first button call hides the upgrade button,
// UpdateSetShowBtnState then settles marker, choose and back from the saved choice, and the last
// call shows upgrade and progress.
void BallRoom::InNowBallRoom() {
    IsTempRoom = 0;
    SetRoomBtnActive(true);
    const Room room = currentRoom();
    InitData(room.Level, room.AimLevel, room.RotateLevel, room.PowerLevel, room.TimeLevel, false);
    UpdateSetShowBtnState();
    SetUpProgandNextlevel(true);
}

void BallRoom::SetBallRoomFun() {
    const Room room = currentRoom();
    // The choice and the lobby's record are saved together.
    if (IsTempRoom <= 0 || IsTempRoom >= room.Level) {
        // With no preview open, the current room's whole record becomes the lobby's, real levels
        // included.
        DefineData::ShowSwitchBallRoomIndex = room.Level;
        core::JsonManager::CopyJsonData(DefineData::BallRoomFile, DefineData::HallFileFile);
    } else {
        // The lobby's record keeps its other fields; only its room and levels change.
        Room shown = core::readRoom(DefineData::HallFileFile);
        shown.Level = IsTempRoom;
        shown.AimLevel = shown.RotateLevel = shown.PowerLevel = shown.TimeLevel = 3;
        DefineData::ShowSwitchBallRoomIndex = IsTempRoom;
        core::JsonManager::SaveJsonBall({shown}, DefineData::HallFileFile);
    }
    IsTempRoom = 0;
    if (lobby::hall())
        lobby::hall()->InitRoomData();
    if (Ref<BallRoom>(this); activeAndEnabled()) {
        child("NowBallRoomBtn").setActive(true);
        child("SetBallRoom").setActive(false);
        child("BackRoom").setActive(false);
    }
}

void BallRoom::close() {
    // A second press during the delay or the slide would otherwise start the closing again.
    if (closing_)
        return;
    closing_ = true;
    // A room looked at and not chosen is forgotten with the screen.
    IsTempRoom = 0;
    const Vec2 screen = screenSize();
    after(0.1f, [this, screen] {
        tween(kSlideSeconds)
            .moveTo(child("UP"), {0, screen.y, 0})
            .moveTo(child("LeftNode"), {-screen.x, 0, 0})
            .moveTo(child("Down"), {0, -screen.y, 0})
            .ease(Ease::InOutQuad)
            .then([this] {
                destroyNode();
                // Bills were paid and collected in the room: the lobby's counters show what is stored now.
                if (lobby::hall()) {
                    lobby::hall()->InitRoomData();
                    lobby::hall()->updateProperty();
                    lobby::hall()->MoveIn();
                }
                if (OutputMeney::instance)
                    OutputMeney::instance->setMoney();
                core::AudioManager::Instance().playBgmSwitch(core::Music::Game);
            });
    });
}

void BallRoom::SetDontOnClickPanelActive(bool IsActive) {
    child("DontOnClickPanel").setActive(IsActive);
}

void BallRoom::ShowLoading(int loadingnum) {
    core::playSound(core::Sound::FacilityUp);
    // Nothing may be touched from the purchase until its reward has been paid.
    SetDontOnClickPanelActive(true);
    // The new art shows when the upgrading effect's clip ends; the effect then removes itself.
    Node* effect = instantiate(kUpgradingEffect, &node(), "shengjizhong");
    engine::Animator* clip = effect ? effect->get<engine::Animator>() : nullptr;
    // Without a clip no end would ever be reported, so the result is shown at once instead of
    // leaving the screen blocked.
    if (!clip) {
        if (effect)
            effect->destroy();
        RunAniOver(loadingnum);
        return;
    }
    clip->ended.connect(*this, [this, loadingnum, done = false](const std::string&) mutable {
        // Only the first end report counts; a further one would show the result and check for
        // rewards again.
        if (!std::exchange(done, true))
            RunAniOver(loadingnum);
    });
}

void BallRoom::RunAniOver(int loadingnum) {
    if (loadingnum == kNewRoomEffect) {
        InitData(true);
        SetShowAllValue();
        // The wait is 0.4 + 0.5 = 0.9 seconds. A new room is timed this way and doesn't set
        // _Toggle, so the ends of its highlights don't start the check.
        after(kRevealBlockSeconds + kRewardDelay, [this] { ShowRewaredTips(); });
        return;
    }
    const Room room = currentRoom();
    const int code = artCodeOf(loadingnum);
    // Turns the art's code into the facility number: 1 becomes 5 (companion), 2 becomes 4 (cue), 3
    // becomes 2 (background), and anything else 3 (table).
    const int tab = code == 1 ? 5 : code == 2 ? 4 : code == 3 ? 2 : 3;
    // Set before the highlight starts, because ShowTipsUplevelRewared ignores an end report while
    // this is 0.
    _Toggle = tab;
    InitData(room.Level, room.AimLevel, room.RotateLevel, room.PowerLevel, room.TimeLevel, false);
    // The reward check runs when the highlight reports its end (`upgradeEffectEnded`).
    if (!ShowOtherAni(tab == 5   ? child("BuddyObj")
                      : tab == 4 ? child("GolfClub")
                      : tab == 2 ? child("RoomBg")
                                 : child("RoomTable")))
        ShowTipsUplevelRewared();
    SetShowAllValue();
}

void BallRoom::ShowTipsUplevelRewared() {
    if (_Toggle <= 0)
        return;
    // Cleared first, so one upgrade leads to one reward check even if more end reports follow.
    _Toggle = 0;
    // With nothing owed the touch block ends here; otherwise it stays through the delay until
    // ShowRewaredTips lifts it.
    if (pendingReward().kind == PendingReward::None) {
        SetDontOnClickPanelActive(false);
        UpdateRedPoint();
        return;
    }
    after(kRewardDelay, [this] { ShowRewaredTips(); });
}

void BallRoom::ShowRewaredTips() {
    // Read afresh instead of being passed in, since this also runs when the screen opens, without
    // an upgrade before it.
    const PendingReward owed = pendingReward();
    if (owed.kind == PendingReward::None) {
        SetDontOnClickPanelActive(false);
        return;
    }
    Node* popup = instantiate(kRewardPopup, &node(), "RoomReward");
    if (!popup)
        return;
    SetDontOnClickPanelActive(false); // the popup blocks by itself until it may close
    RoomReward& reward = popup->need<RoomReward>();
    if (owed.kind == PendingReward::Level)
        reward.ShowTwoReawrd(owed.value);
    else
        reward.ShowFiveReawrd(owed.value);
    UpdateSetShowBtnState();
}

void BallRoom::setMoney() {
    ActivateAnimation(true);
    onClick("BuddyOut", [this] { tapped(); });
}

void BallRoom::tapped() {
    if (DefineData::TempSaveOutSuperMoney.get() <= 0)
        return;
    // A false return means that no video offer was made, and the bills are then collected
    // directly. The callback holds a Ref because the answer may come after the screen has closed.
    if (!offerVideoBill([self = Ref<BallRoom>(this)] {
            if (self)
                self->GetTempBill();
        }))
        GetTempBill();
}

// Makes the same offer as a tap, but collects nothing when no offer can be made.
void BallRoom::showPopHint() {
    offerVideoBill([self = Ref<BallRoom>(this)] {
        if (self)
            self->GetTempBill();
    });
}

void BallRoom::GetTempBill() {
    const BigInt stored = DefineData::TempSaveOutSuperMoney;
    if (stored <= 0)
        return;
    core::playSound(core::Sound::AddSuperMoney);
    // Marks the amount as being collected before any animation, so that onDestroy can credit it if
    // the screen closes before the count ends.
    startCollecting(stored);
    MoveMoney();
    // A note lands after 0.5 seconds of spreading and 1.0 to 1.3 of flight, between 1.5 and 1.8 in
    // all. The count runs from 1.2 to 1.6, and the pool is cleared at 2.6, after the last landing.
    after(1.2f, [this] { AppendInterval(); });
    // The notes that have landed are let go once the gain has been counted.
    after(1.2f + 0.4f + 1, [] { core::PoolManager::Ins()->ClearPool(); });
}

void BallRoom::AppendInterval() {
    countUpCollected(*this, child("Addbilltext_count"));
}

void BallRoom::MoveMoney() {
    burstNotes(*this, child("Chaopiao"), child("btn_billImage"), 1, kNoteCount);
}

// The owner is captured by plain reference, so it must exist for as long as its tweens run. Notes
// are named from `first` on: 1 and 14 give Node1 to Node14.
void burstNotes(Behaviour& owner, Node& holder, Node& counter, int first, int count) {
    const Vec2 size = counter.size();
    for (int i = first; i < first + count; ++i) {
        Node& note = holder.addChild("Node" + std::to_string(i));
        note.add<Image>().setPicture(kNotePicture);
        note.setSize(size);
        note.setLocalPosition({0, 0, 0});
        note.setScale(1);
        const float x = float(rng().range(-kNoteSpread, kNoteSpread));
        const float y = float(rng().range(-kNoteSpread, kNoteSpread));
        // Spread, then one flight to the counter, where the note is parked.
        owner.tween(kNoteSpreadSeconds)
            .moveTo(note, {x, y, 0})
            .then([&owner, note = Ref<Node>(&note), counter = Ref<Node>(&counter)] {
                if (!note || !counter)
                    return;
                // Each note draws its own flight time, so they don't all land together. The
                // counter's position is read when the flight starts, not when the burst does.
                owner.tween(rng().range(kNoteFlightMin, kNoteFlightMax))
                    .moveToWorld(*note, counter->worldPosition())
                    .ease(Ease::InOutCubic)
                    .then([note] {
                        if (note)
                            core::PoolManager::Ins()->Dispose(*note);
                    });
            });
    }
}

void BallRoom::ActivateAnimation(bool activate) {
    activateBubble(*this, child("FullMoneyAni"), bubble_, activate);
}

void BallRoom::AddbillDoMove() {
    Node& text = child("BuddyOut/AddMoney/Text");
    // Starts from the number on screen; a text that isn't a number counts as 0.
    const double from = std::atof(text.need<Text>().text().c_str());
    const double to = DefineData::TempSaveOutSuperMoney.get().get_d();
    tween(0.4f)
        .number(from, to,
                [text = Ref<Node>(&text)](double value) {
                    if (text)
                        text->setText(std::to_string(std::int64_t(value)));
                })
        .ease(Ease::OutCubic);
}

// Differs from the members it calls by one letter's case. Any of the three screens may be absent
// and is then skipped.
void UpdateRedpoint() {
    if (lobby::hall())
        lobby::hall()->UpdateRedPoint();
    if (BallRoom::instance)
        BallRoom::instance->UpdateRedPoint();
    if (lobby::PlayerInfo::instance)
        lobby::PlayerInfo::instance->UpdateRedPoint();
}

void countUpCollected(Behaviour& owner, Node& text) {
    const BigInt amount = collectingBills();
    if (amount <= 0)
        return;
    // Reset before it is shown, so the last collection's sum doesn't flash up.
    text.setText("0");
    text.setActive(true);
    owner.tween(0.4f)
        .number(0, amount.get_d(),
                [text = Ref<Node>(&text)](double value) {
                    if (text)
                        text->setText("+" + std::to_string(std::int64_t(value)));
                })
        .unscaled()
        .then([&owner, text = Ref<Node>(&text)] {
            // The running number is a double, exact only up to 9007199254740992, so the final text
            // is taken from the whole-number amount.
            if (text)
                text->setText("+" + collectingBills().get_str());
            // The credit happens here, at the end of the count. If it returns nothing credited,
            // the red points and the lobby's counters are not refreshed.
            if (creditCollected() > 0) {
                UpdateRedpoint();
                if (lobby::hall())
                    lobby::hall()->updateProperty();
            }
            // The sum stays readable for one second. The text may be gone by then, so the Ref is
            // tested again.
            owner.after(1, [text] {
                if (text) {
                    text->setText("0");
                    text->setActive(false);
                }
            });
        });
}

} // namespace room
