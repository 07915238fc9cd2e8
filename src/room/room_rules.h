#pragma once

#include "core/define_data.h"
#include "core/prelude.h"

#include <map>

namespace room {

using namespace prelude;
using Room = core::DefineData::BallRoomStu;
using Row = core::DefineData::Facility;
using core::BigInt;

// Facilities by their tab: 2 background (aim), 3 table (spin), 4 cue (power), 5 companion (time).
inline constexpr int kFirstTab = 2, kLastTab = 5;
inline constexpr int kLastOverallLevel = 30;
// Not a picture: the room screen reveals a new room.
inline constexpr int kNewRoomEffect = 10086;
inline constexpr int kNextRoomBg = 20011, kNextRoomCue = 20012, kNextRoomTable = 20013, kNextRoomBuddy = 20014;

struct FacilityInfo {
    int tab;
    int artCode;
    const char* artWord;
    const char* nameKey;
    // The name of the room attribute it raises: aim, spin, power or time.
    const char* attributeKey;
};
const FacilityInfo& facility(int tab);
const core::FacilityFields& fieldsOf(int tab);

// Art numbers: room × 1000 + code × 10 + level (at most 3); the overview "3000" + room.
int facilityArt(int roomNumber, int tab, int level);
int overviewArt(int roomNumber);
// The resource path of an art number, "" when there is none. The table is built once.
const std::string& LoadTexturestr(int key);
// The art code of an art number: the digit after the room number and its 0.
int artCodeOf(int artId);

// The room the player is in now: the first record of "BallRoom".
Room currentRoom();
const Row& rowOf(const Room& room, int tab);
int levelOf(const Room& room, int tab);
// The facility's attribute in the record, as text ("2.5" for the companion's time).
std::string attributeText(const Room& room, int tab);
double increaseOf(const Row& row, int tab);

// The upgrade hint: the next step or level-up of the facility is within reach of the bills.
bool canUpgrade(int tab, const Row& row, const BigInt& bills);
bool IsHaveRedPoint();
bool isLastRoomDone(const Room& room);

// Brings the facility's two flags in line with the record, as a tab does when it shows the facility. A
// complete flag is never cleared here.
void bringFlagsInLine(Room& room, int tab);

// Steps paid in all levels below the current one plus this level's, over the steps of a room's facility.
int CalculateLevelSum(int roomNumber, int numerator, int level);
int stepsPerFacility(int roomNumber);
float roomProgress(const Room& room);

// The room save "BallRoom", read afresh, and written whole in one transaction with the store.
std::vector<Room> ReadData();
void SaveData(const Room& room);
// Pays from the bills; true when they are too few, and then nothing changes.
bool IsBuyMoney(int money);
void AddPlayerExp(int exp);
// The gains of a completed room's last levels, facility by facility.
void AddNextAttribute(Room& room);
// The record of a newly opened room at its first level, with the stored attributes; kept as the only one, to
// reach the disk with the purchase that opened it.
Room SetNewNextData(int Level);
// When all four facilities are complete and the room is not the last: their gains, and the next room
// replaces `room`. False otherwise, and nothing changes.
bool GetAllMax(Room& room);

enum class Purchase { Nothing, TooFewBills, Step, LevelUp, RoomDone };
struct PurchaseResult {
    Purchase kind = Purchase::Nothing;
    int art = 0; // the facility's new art after a level-up
};
// One purchase of the facility: a step, or the level-up when its level is full. The record, the bills, the
// gains and the reward owed reach the disk together before this returns, or at the next chance when the disk
// can't take them.
PurchaseResult buyFacility(int tab);

// Bills added to the store by one 5-second tick at this hourly output.
std::int64_t billsPerTick(float hourlyOutput);

// The new-room rewards, for rooms 2 to 10.
struct NewRoomReward {
    int diamonds, gold, tickets, experience;
    const char* icon;
    const char* nameKey;
    enum Kind { Cue, ShootEffect, InHoleEffect, Table } kind;
    int index;
};
const NewRoomReward* newRoomReward(int roomNumber);

// The new-room rewards by room, as the reward panel reads them: `price` diamonds, `gold`, `itemType`
// tickets, the item's icon `itemName` and `itemValue` experience.
struct GetDataByID {
    struct DataItem {
        int id = 0, level = 0, price = 0, gold = 0, itemType = 0;
        std::string itemName;
        int itemValue = 0;
    };
    // A room without a reward answers zeros, and says so in the log.
    static DataItem GetData(int id);
};

// A reward owed for a purchase: kept in the store from the purchase until its popup grants it, so that
// neither a closed screen nor a kill loses it.
struct PendingReward {
    enum Kind { None, Level, NewRoom } kind = None;
    int value = 0; // the facility's tab, or the room number
};
PendingReward pendingReward();
void setPendingReward(PendingReward reward);
// Grants what is owed and clears it; the level reward at the facility's level now. Answers what was given
// as {gold, tickets} for a level reward.
std::pair<int, int> AddUpLevelData(int tab);
void AddRewared(int roomNumber);

// Bills collected but not yet credited. They are credited as a whole, once.
BigInt collectingBills();
void startCollecting(const BigInt& amount);
BigInt creditCollected();

} // namespace room
