#pragma once

#include "room/room_rules.h"

namespace room {

// The billiard-room screen over the lobby: the current room's art at its facilities' levels, its name and
// completion, the bills, and the doors to the upgrade panel and the room list. Upgrade effects and their
// rewards play here; while one plays, nothing else can be touched.
class BallRoom : public Behaviour {
public:
    static inline BallRoom* instance = nullptr;
    static inline int IsTempRoom = 0;

    void InitData(bool IsBlink);
    void InitData(int RoomNum, int BgLevel, int TableLevel, int GolfLevel, int BuddyLevel, bool Blink);
    // Draws that room at those levels, without effects, and sets the display buttons.
    void TempInitData(int _Level, int _AimLevel, int _RotateLevel, int _PowerLevel, int _TimeLevel);
    // Redraws the current room when the lobby shows it too.
    void RefreshData();
    static float CalculatePercentage(int numerator, int denominator);
    // A panel of the lobby by name, opened over everything; none when it is not there.
    static Node* GetUI(const std::string& name, int nCanvas = 0);
    // The companion of the art `_buddynum`, with its highlight when `isbink`.
    void initPlayer(int _buddynum, bool isbink);
    void SetShowAllValue();
    void UpdateRedPoint();
    void UpdateSetShowBtnState();
    void SetBallRoomFun();
    void ShowLoading(int loadingnum);
    void SetDontOnClickPanelActive(bool IsActive);
    void ShowTipsUplevelRewared();
    // Opens the popup of a reward that is owed; nothing when none is.
    void ShowRewaredTips();
    // Puts a room on view: the current one as it stands, an earlier one at full level.
    void showPreview(int roomNumber);
    void BackRefreshData();
    void InNowBallRoom();
    void SetRoomBtnActive(bool IsActive);
    void SetUpProgandNextlevel(bool IsActive);
    void SetTempRoomBtnActiveture(bool IsActive);
    void SetTempRoomBtnActivefalse(bool IsActive);
    void AddbillDoMove();
    // Shows the bubble over the producer and restarts its blinking; false hides it.
    void ActivateAnimation(bool activate);
    // Starts the bubble and binds a tap on the producer to the collection.
    void setMoney();
    // Collects the stored bills at once.
    void GetTempBill();
    // The offer to double the stored bills for a video; they are collected when it closes.
    void showPopHint();
    // Counts the collected bills up, and credits them when the count ends.
    void AppendInterval();

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void bindButtons();
    void BtnsFun(const std::string& name);
    void RestUI();
    void UpdateDataforBallRoom();
    void OutScreenUI();
    void setPreviewButtons(bool marker, bool setBallRoom, bool nextLevel);
    void close();
    void tapped();
    // False when the highlight could not be made.
    bool ShowOtherAni(Node& picture);
    // After the upgrading effect: the raised facility's new art with its highlight, or the new room.
    void RunAniOver(int loadingnum);
    void MoveMoney();

    int _Toggle = 0;
    bool closing_ = false;
    Job bubble_;
};

// The upgrade panel: an overview of the room and a tab for each facility, with its price, progress and
// next level; the upgrade button makes one purchase.
class UpLevel : public Behaviour {
public:
    static inline UpLevel* instance = nullptr;
    int RoomToogleNum = 1;

    void UpLevelFun();
    // The presses of the close and upgrade buttons and the reward box.
    void BtnsFun(const std::string& name);
    // Closes the panel and lets the room screen play the upgrade of the art `loadingnum`.
    void PlayDecorationAni(int loadingnum);
    void InitToggleData(int Toogle);
    void ToggObjFun(int tab);
    void UpdateRedPoint();
    // A step's output flies in from the right and brightens.
    void AddShakeEffect(Text& target);

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void InitUI();
    void showTab(int tab);
    void showOverview();
    // The reward box: the reward of the facility's next level, when it has gold.
    void SetUplevelReared(int t);
    // The "Progress" notice over the window, with the facility `index`.
    void ShowTips(const std::string& index);
    void MaxFun();
    void LoadLead(Node& parent, int art);
    void LoadLeadPlayer(Node& parent, int art);
    float lastClickTime = -1;
    Job sequence;
    std::optional<Vec3> shakeHome_;
    // The room as the panel last read it: on opening and after each purchase, the only times it changes
    // while the panel is open. The dots follow the bills every frame from it.
    Room shown_;
};

// The room list: opened rooms can be looked at, later ones are locked.
class RoomList : public Behaviour {
public:
    static inline RoomList* instance = nullptr;
    // The rooms' thumbnails are this and the room's number; a locked room shows the other one.
    std::string imagepath = "BallRoom/Scalepicture/";
    std::string Clockimagepath = "BallRoom/Scalepicture/weijiesuo";
    // Puts the room on view in the room screen and closes the list.
    void SetShowBallIndex(int index);
    void onCreate() override;
    void onDestroy() override;
};

// A room reward: the level reward of a facility or the reward of a new room. It grants when its amounts
// show, and only then may it be closed.
class RoomReward : public Behaviour {
public:
    // The level reward of the facility `_stage` at its level now.
    void ShowTwoReawrd(int _stage);
    // The reward of the room `_stage`, which has just opened.
    void ShowFiveReawrd(int _stage);
    void onCreate() override;

private:
    Routine reveal(PendingReward reward);
};

// The lobby's bill production: a tick every 5 seconds into the capped store, the time away credited when
// the lobby starts, and collection by a tap on the bubble.
class OutputMeney : public Behaviour {
public:
    static inline OutputMeney* instance = nullptr;
    float intervalTime = core::DefineData::Ballroomtime, elapsedTime = 0, saveTime = 0;

    void InitLeveTimeData();
    void SaveLeaveTimeAndAcceleratetime();
    void GetTempBill();
    void setMoney();
    void ActivateAnimation(bool activate);

    void onCreate() override;
    void onFixedUpdate() override;
    void onDestroy() override;

private:
    void tapped();
    void refreshTexts();
    Job bubble_;
};

// The device clock: seconds since 1970, and the difference of two such times as the income counts it,
// through a float (exact below 2^24 seconds, about 194 days).
struct TimerTools {
    static std::int64_t GetNowTime();
    static int GetSecondInterval(std::int64_t timestapMax, std::int64_t timestapMin);
};

// Offline credit: the whole ticks in `away + carried` seconds, and what is left toward the next one.
struct OfflineCredit {
    std::int64_t ticks = 0;
    float elapsed = 0;
};
OfflineCredit offlineCredit(std::int64_t away, std::int64_t carried);

// Opens the offer to double the stored bills for a video, when videos are offered and at least half an
// hour's output is stored; `collect` runs when the dialog goes. False when no offer opened.
bool offerVideoBill(Action collect);
// Shows the bubble and starts its cycle of 4.6 s shown and 2 s hidden; a bubble already shown is left
// alone. False hides it.
void activateBubble(Behaviour& owner, Node& bubble, Job& cycle, bool activate);

// Collected notes burst out under `holder`, named "Node" + first onwards, and each flies to `counter`.
void burstNotes(Behaviour& owner, Node& holder, Node& counter, int first, int count);

// The upgrade hint dots of the lobby, the room screen and the profile, where they are open.
void UpdateRedpoint();

// Counts collected bills up on `text` and credits them when the count ends; a second collection joins the
// amount still counting.
void countUpCollected(Behaviour& owner, Node& text);

} // namespace room

namespace room {

// The upgrade panel's notices, one behaviour for the three kinds: "NotMoney" offers an hour's output for 5
// diamonds or a video, "Progress" shows how far each facility has come, "UplevelRewared" a level's reward.
class Tips : public Behaviour {
public:
    static constexpr int kDiamondPrice = 5;

    void SetWhere(const std::string& where, Node& parent, int stage, const std::string& num);
    void GetVideoReward();

    void onCreate() override;

private:
    void close();
    void buyBills();
    std::string where_;
    Ref<Node> parent_;
};

} // namespace room
