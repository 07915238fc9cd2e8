/*
 * Turns bills into steps, levels and new rooms, and keeps track of the rewards these owe.
 * buyFacility is the centre: it pays through IsBuyMoney, raises the room record and the stored
 * player attributes side by side, and lets GetAllMax swap in the next room. The record, the
 * DefineData values and each facility's two flags, valueMax for a full level and allMax for a
 * finished facility, must move together. Rewards take a second route: the purchase stores what is
 * owed, and AddUpLevelData or AddRewared pays it later. Collected bills likewise wait under their
 * own key between startCollecting and creditCollected.
 */
#include "room/room_rules.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/items.h"
#include "core/json_manager.h"

namespace room {
namespace {

using core::DefineData;
using core::game;

// facility() finds an entry by position, tab minus kFirstTab, so the entries must stay in tab
// order without a gap. The art codes follow an order of their own: tab 2 has code 3, tab 5 has
// code 1.
constexpr std::array<FacilityInfo, 4> kFacilities{{
    {2, 3, "RoomBg", "100215", "100200"},
    {3, 4, "RoomTable", "100216", "100201"},
    {4, 2, "GolfClub", "100217", "100202"},
    {5, 1, "Buddy", "100218", "100203"},
}};

// Each room's art folder and companion skeleton.
constexpr std::array<int, 10> kArtFolder{5, 8, 9, 4, 1, 6, 3, 10, 2, 7};
// Both arrays are indexed by room number minus 1 and differ in rooms 2 and 4: room 2 takes folder
// 8 but skeleton 4, room 4 folder 4 but skeleton 8.
constexpr std::array<int, 10> kSkeleton{5, 4, 9, 8, 1, 6, 3, 10, 2, 7};

// Holds a letter and a number, such as "L3" or "R5". One key means one reward owed at a time: a
// later one replaces the earlier.
constexpr const char* kPendingRewardKey = "RoomPendingReward";
// Holds the bills as decimal text, since a BigInt can outgrow the built-in integers.
constexpr const char* kCollectingKey = "RoomCollectingBills";

// Rooms 5 and 9 give the tables whose name and icon they show: 2 and 6, neither of them for sale.
constexpr std::array<NewRoomReward, 9> kNewRooms{{
    {20, 20000, 2, 1000, "Hall/CueIcon/1-5", "100006", NewRoomReward::Cue, 4},
    {30, 30000, 3, 2000, "Shop/ShootSpecial/spr_shootSketch6", "100048", NewRoomReward::ShootEffect, 6},
    {40, 40000, 4, 4000, "Shop/InholeSpecial/spr_inholeSketch7", "100063", NewRoomReward::InHoleEffect, 7},
    {50, 50000, 5, 8000, "Shop/Table/btn_tableSmall_2", "100034", NewRoomReward::Table, 2},
    {60, 60000, 6, 16000, "Hall/CueIcon/3-3", "100015", NewRoomReward::Cue, 13},
    {70, 70000, 7, 32000, "Shop/ShootSpecial/spr_shootSketch11", "100053", NewRoomReward::ShootEffect, 11},
    {80, 80000, 8, 64000, "Shop/InholeSpecial/spr_inholeSketch11", "100067", NewRoomReward::InHoleEffect, 11},
    {90, 90000, 9, 128000, "Shop/Table/btn_tableSmall_6", "100038", NewRoomReward::Table, 6},
    {100, 100000, 10, 256000, "Hall/CueIcon/5-2", "100024", NewRoomReward::Cue, 22},
}};

// Keys come from facilityArt and overviewArt themselves, so a change to their numbering reaches
// the table too. Room 2, tab 5, level 1 gives key 2011 and
// "BallRoom/UpLevel/8/Buddy/1/4_SkeletonData"; tab 2 at the same level gives key 2031 and
// "BallRoom/UpLevel/8/RoomBg/1/1".
std::map<int, std::string> buildArtTable() {
    std::map<int, std::string> table;
    for (int roomNumber = 1; roomNumber <= core::kRoomCount; ++roomNumber) {
        const auto folder = std::to_string(kArtFolder[std::size_t(roomNumber - 1)]);
        const auto skeleton = std::to_string(kSkeleton[std::size_t(roomNumber - 1)]);
        for (const FacilityInfo& info : kFacilities)
            for (int level = 1; level <= core::kFacilityLevels; ++level) {
                const auto l = std::to_string(level);
                const std::string base = "BallRoom/UpLevel/" + folder + "/" + info.artWord + "/" + l + "/";
                table[facilityArt(roomNumber, info.tab, level)] =
                    base + (info.artCode == 1 ? skeleton + "_SkeletonData" : l);
            }
        table[overviewArt(roomNumber)] = "BallRoom/Scalepicture/" + std::to_string(roomNumber);
    }
    table[kNextRoomBg] = "BallRoom/NextUpLevelUI/bg";
    table[kNextRoomCue] = "BallRoom/NextUpLevelUI/qiugan";
    table[kNextRoomTable] = "BallRoom/NextUpLevelUI/qiuzhuo";
    table[kNextRoomBuddy] = "BallRoom/NextUpLevelUI/ren";
    return table;
}

struct ArtTable {
    std::map<int, std::string> paths = buildArtTable();
};

// The stored attribute of a facility; the companion's time is kept as the record's text.
void raiseStoredAttribute(Room& room, int tab, const Row& row) {
    switch (tab) {
    case 2: DefineData::PlayerRoomAim += row.aimIncrease; break;
    case 3: DefineData::PlayerRoomRotate += row.rotationIncrease; break;
    case 4: DefineData::PlayerRoomPower += row.strengthIncrease; break;
    default:
        // Time grows in the record first and the stored value is then copied from it, so the two
        // end equal; the other three cases touch the stored value alone.
        room.Time += float(row.timeIncrease);
        DefineData::PlayerRoomTime = room.Time;
        break;
    }
}

// buyFacility calls this together with raiseStoredAttribute. Adding the time here as well would
// count it twice.
void raiseRecordAttribute(Room& room, int tab, const Row& row) {
    switch (tab) {
    case 2: room.Aim += row.aimIncrease; break;
    case 3: room.Rotate += row.rotationIncrease; break;
    case 4: room.Power += row.strengthIncrease; break;
    default: break; // the companion's time moves with the stored one
    }
}

} // namespace

std::vector<Room> ReadData() {
    const auto rooms = core::JsonManager::ReadJsonFile(DefineData::BallRoomFile);
    return rooms ? *rooms : std::vector<Room>{};
}

void SaveData(const Room& room) {
    core::keepRooms(DefineData::BallRoomFile, {room});
    core::saveRooms();
}

// False means paid. Exactly enough is accepted: 500 bills cover a price of 500 and leave 0.
bool IsBuyMoney(int money) {
    const BigInt bills = DefineData::GetSuperMoney;
    if (bills < money)
        return true;
    core::AudioManager::Instance().playSound(core::Sound::BallUpLevelBtn);
    DefineData::GetSuperMoney = bills - money;
    return false;
}

void AddPlayerExp(int exp) {
    game().m_nMyAccountExp += exp;
}

// A facility's last level ends without a level-up purchase, because allMax stops buyFacility
// first. That level's gains are therefore handed out here, and no upgradeCost is taken for them.
// The record's own aim, spin and power are left alone, since SetNewNextData fills the next record
// from the stored values.
void AddNextAttribute(Room& room) {
    for (const FacilityInfo& info : kFacilities) {
        const Row& row = rowOf(room, info.tab);
        raiseStoredAttribute(room, info.tab, row);
        DefineData::StorageMax = DefineData::StorageMax.get() + row.upgradeStorageIncrease;
        AddPlayerExp(row.upgradeRewardPlayerExperience);
    }
}

// Level must have a first-level row in the facility table. The attributes have to be raised before
// this call, or the gains of the room just finished would be missing from the new record.
Room SetNewNextData(int Level) {
    Room next = core::newRoomRecord(*core::JsonManager::GetFacilityData(Level, 1));
    next.Aim = DefineData::PlayerRoomAim;
    next.Rotate = DefineData::PlayerRoomRotate;
    next.Power = DefineData::PlayerRoomPower;
    next.Time = DefineData::PlayerRoomTime;
    core::keepRooms(DefineData::BallRoomFile, {next});
    return next;
}

bool GetAllMax(Room& room) {
    if (isLastRoomDone(room))
        return false;
    for (const FacilityInfo& info : kFacilities)
        if (!fieldsOf(info.tab).allMax)
            return false;
    // The flags belong to the facilities and not to a room, so they outlive the old record. Left
    // set, allMax would make buyFacility refuse every purchase in the next room.
    for (const FacilityInfo& info : kFacilities) {
        fieldsOf(info.tab).allMax = false;
        fieldsOf(info.tab).valueMax = false;
    }
    // The gains come first: they are read from the old room's rows, and the next line overwrites
    // `room`.
    AddNextAttribute(room);
    room = SetNewNextData(room.Level + 1);
    return true;
}

const FacilityInfo& facility(int tab) {
    // Tabs out of range are pulled to the nearest facility: 1 reads as 2, and 9 as 5. Callers that
    // must refuse such tabs test them beforehand, as buyFacility does.
    return kFacilities[std::size_t(std::clamp(tab, kFirstTab, kLastTab) - kFirstTab)];
}

const core::FacilityFields& fieldsOf(int tab) {
    return core::kFacilityFields[std::size_t(std::clamp(tab, kFirstTab, kLastTab) - kFirstTab)];
}

int facilityArt(int roomNumber, int tab, int level) {
    // Room 4, tab 3, level 2 gives 4000 + 40 + 2 = 4042.
    return roomNumber * 1000 + facility(tab).artCode * 10 + std::min(level, core::kFacilityLevels);
}

int overviewArt(int roomNumber) {
    // The digits are joined, not added: room 2 gives 30002, room 10 gives 300010.
    return std::stoi("3000" + std::to_string(roomNumber));
}

const std::string& LoadTexturestr(int key) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    const auto& paths = Engine::current().shared<ArtTable>().paths;
    const auto found = paths.find(key);
    return found == paths.end() ? none : found->second;
}

int artCodeOf(int artId) {
    const std::string digits = std::to_string(artId);
    // Room 10 makes the number one digit longer and so moves the code one place to the right: 4042
    // gives 4, 10033 gives 3. A number of fewer than three digits answers 0.
    const std::size_t at = digits.size() >= 5 ? 3 : 2;
    return at < digits.size() ? digits[at] - '0' : 0;
}

Room currentRoom() {
    return core::readRoom(DefineData::BallRoomFile);
}

// Room and level are clamped before the lookup, so a record outside the range still finds the
// nearest row; a row absent from the table itself is fatal.
const Row& rowOf(const Room& room, int tab) {
    const int level = std::clamp(levelOf(room, tab), 1, core::kFacilityLevels);
    const Row* row = core::JsonManager::GetFacilityData(std::clamp(room.Level, 1, core::kRoomCount), level);
    if (!row)
        throw engine::FatalError(
            fmt::format("the facility table has no row for room {} level {}", room.Level, level));
    return *row;
}

int levelOf(const Room& room, int tab) {
    return room.*fieldsOf(tab).level;
}

std::string attributeText(const Room& room, int tab) {
    switch (tab) {
    case 2: return std::to_string(room.Aim);
    case 3: return std::to_string(room.Rotate);
    case 4: return std::to_string(room.Power);
    default: return fmt::format("{}", room.Time);
    }
}

double increaseOf(const Row& row, int tab) {
    switch (tab) {
    case 2: return row.aimIncrease;
    case 3: return row.rotationIncrease;
    case 4: return row.strengthIncrease;
    default: return row.timeIncrease;
    }
}

// The step cost is a floor even when the level is full, and allMax ends the hint whatever the
// bills. With a step at 100 and a level-up at 500, 300 bills give a hint while steps remain but
// none once the level is full.
bool canUpgrade(int tab, const Row& row, const BigInt& bills) {
    const core::FacilityFields& fields = fieldsOf(tab);
    return bills >= row.increaseCostPerTime && !(fields.valueMax && row.upgradeCost >= bills) && !fields.allMax;
}

// Goes by the levels and not by the flags: it turns true once all four facilities stand at overall
// level 30, even with steps left in that level.
bool isLastRoomDone(const Room& room) {
    return std::ranges::all_of(kFacilities, [&](const FacilityInfo& info) {
        return rowOf(room, info.tab).OverallFacilityLevel >= kLastOverallLevel;
    });
}

bool IsHaveRedPoint() {
    const Room room = currentRoom();
    if (isLastRoomDone(room))
        return false;
    const BigInt bills = DefineData::GetSuperMoney;
    return std::ranges::any_of(
        kFacilities, [&](const FacilityInfo& info) { return canUpgrade(info.tab, rowOf(room, info.tab), bills); });
}

// The denominator changes in the caller's copy of the record, which is not saved here, while the
// flags change for everyone who reads them through fieldsOf.
void bringFlagsInLine(Room& room, int tab) {
    const core::FacilityFields& fields = fieldsOf(tab);
    // The record may still carry the count of the level before, as buyFacility writes it from the
    // row it bought with.
    room.*fields.denominator = rowOf(room, tab).progressIncreaseTimes;
    const bool full = room.*fields.numerator == room.*fields.denominator;
    fields.valueMax = full;
    // With 5 steps in the level, 5 of 5 at level 2 sets valueMax alone; at level 3 it sets allMax
    // as well.
    if (full && levelOf(room, tab) >= core::kFacilityLevels)
        fields.allMax = true;
}

// Levels of 5, 10 and 15 steps add up to 30. A level without a row counts as 0.
int stepsPerFacility(int roomNumber) {
    int total = 0;
    for (int level = 1; level <= core::kFacilityLevels; ++level)
        if (const Row* row = core::JsonManager::GetFacilityData(roomNumber, level))
            total += row->progressIncreaseTimes;
    return total;
}

// With levels of 5, 10 and 15 steps, 4 steps paid at level 3 make 4 + 5 + 10 = 19.
int CalculateLevelSum(int roomNumber, int numerator, int level) {
    int done = numerator;
    for (int below = 1; below < level; ++below)
        if (const Row* row = core::JsonManager::GetFacilityData(roomNumber, below))
            done += row->progressIncreaseTimes;
    return done;
}

float roomProgress(const Room& room) {
    const int total = stepsPerFacility(room.Level);
    if (total <= 0)
        return 0;
    int done = 0;
    for (const FacilityInfo& info : kFacilities)
        done += CalculateLevelSum(room.Level, room.*fieldsOf(info.tab).numerator, levelOf(room, info.tab));
    // The total covers one facility, hence the factor 4. Facilities at 19, 30, 5 and 6 of 30 steps
    // give 60 / 120 = 0.5.
    return float(done) / float(4 * total);
}

PurchaseResult buyFacility(int tab) {
    if (tab < kFirstTab || tab > kLastTab)
        return {};
    const core::FacilityFields& fields = fieldsOf(tab);
    if (fields.allMax)
        return {};
    Room room = currentRoom();
    const Row row = rowOf(room, tab);
    PurchaseResult result;
    // `row` describes the level being left: its cost is paid and its gains are granted, while the
    // reward owed is looked up for the level just reached.
    if (fields.valueMax) {
        if (IsBuyMoney(row.upgradeCost))
            return {Purchase::TooFewBills};
        fields.valueMax = false;
        room.*fields.level += 1;
        raiseRecordAttribute(room, tab, row);
        room.*fields.money += row.upgradeStorageIncrease;
        raiseStoredAttribute(room, tab, row);
        DefineData::StorageMax = DefineData::StorageMax.get() + row.upgradeStorageIncrease;
        if (row.upgradeRewardPlayerExperience >= 1)
            AddPlayerExp(row.upgradeRewardPlayerExperience);
        room.*fields.numerator = 0;
        result = {Purchase::LevelUp, facilityArt(room.Level, tab, levelOf(room, tab))};
        // The new level's reward is owed from now on, whatever becomes of the screen.
        const Row* next = core::JsonManager::GetFacilityData(room.Level, std::min(levelOf(room, tab), 3));
        // Only the tab is stored; AddUpLevelData looks the amounts up again when it pays. A level
        // without gold leaves no entry.
        if (next && next->gold > 0)
            setPendingReward({PendingReward::Level, tab});
    } else {
        if (IsBuyMoney(row.increaseCostPerTime))
            return {Purchase::TooFewBills};
        room.*fields.numerator += 1;
        room.*fields.outmoney += row.increaseOutputPerTime;
        DefineData::OutSuperMoney = DefineData::OutSuperMoney.get() + float(row.increaseOutputPerTime);
        result = {Purchase::Step};
    }
    room.*fields.denominator = row.progressIncreaseTimes;
    // The step that fills the level sets the flag, so the next purchase takes the level-up branch.
    // At level 3 allMax is set too, and no level-up follows.
    if (room.*fields.numerator == room.*fields.denominator) {
        fields.valueMax = true;
        if (levelOf(room, tab) > 2)
            fields.allMax = true;
    }
    // Must run after the flags are settled, since the fourth allMax is what opens the next room.
    // When it does, `room` is already the new record by the time it is kept below.
    const bool opened = GetAllMax(room);
    core::keepRooms(DefineData::BallRoomFile, {room});
    if (opened) {
        result = {Purchase::RoomDone, kNewRoomEffect};
        setPendingReward({PendingReward::NewRoom, room.Level});
        // A room that has just opened is the one the lobby shows.
        core::keepRooms(DefineData::HallFileFile, {room});
        DefineData::ShowSwitchBallRoomIndex = room.Level;
    }
    // The bills, the gains, what is owed and the record reach the disk in one transaction.
    core::saveRooms();
    return result;
}

std::int64_t billsPerTick(float hourlyOutput) {
    // An output beyond all that rooms give (a damaged stored one) is held to a number that still adds up.
    constexpr float kMost = 1e15f;
    // 7200 an hour is 2 a second, so 10 a tick; 1000 an hour is 1.38 and rounds down to 1; 500 an
    // hour adds nothing. The cap is applied before the cast because converting a float beyond the
    // 64-bit range is undefined.
    return std::int64_t(std::min(std::floor(hourlyOutput / 3600.f * 5.f), kMost));
}

const NewRoomReward* newRoomReward(int roomNumber) {
    // Room 2 sits at index 0, so room 5 reads entry 3: 50 diamonds, 50000 gold, 5 tickets and 8000
    // experience.
    if (roomNumber < 2 || roomNumber > core::kRoomCount)
        return nullptr;
    return &kNewRooms[std::size_t(roomNumber - 2)];
}

GetDataByID::DataItem GetDataByID::GetData(int id) {
    const NewRoomReward* reward = newRoomReward(id);
    if (!reward) {
        log::warning("找不到ID为{}的数据！", id);
        return {};
    }
    // The second value counts three levels for each earlier room: 12 for room 5.
    return {id, 3 * (id - 1), reward->diamonds, reward->gold, reward->tickets, reward->icon, reward->experience};
}

// "L4" is the level reward of tab 4 and "R10" the reward for room 10, while "L7" and "R1" fail
// their range checks and read as nothing owed. Text without digits becomes 0 through atoi and
// fails them too.
PendingReward pendingReward() {
    const std::string text = prefs().getText(kPendingRewardKey);
    if (text.size() < 2)
        return {};
    const int value = std::atoi(text.c_str() + 1);
    if (text[0] == 'L' && value >= kFirstTab && value <= kLastTab)
        return {PendingReward::Level, value};
    if (text[0] == 'R' && newRoomReward(value))
        return {PendingReward::NewRoom, value};
    return {};
}

void setPendingReward(PendingReward reward) {
    if (reward.kind == PendingReward::None)
        prefs().remove(kPendingRewardKey);
    else
        prefs().setText(kPendingRewardKey,
                        (reward.kind == PendingReward::Level ? "L" : "R") + std::to_string(reward.value));
}

std::pair<int, int> AddUpLevelData(int tab) {
    const Room room = currentRoom();
    const Row* row = core::JsonManager::GetFacilityData(room.Level, levelOf(room, tab));
    const auto pending = pendingReward();
    // An entry for another tab or for a new room stays, as this call does not pay it.
    if (pending.kind == PendingReward::Level && pending.value == tab)
        setPendingReward({});
    if (!row)
        return {0, 0};
    if (row->Ticket > 0)
        game().myTicket += row->Ticket;
    if (row->gold > 0)
        game().myGold(row->gold, true);
    return {row->gold, row->Ticket};
}

void AddRewared(int roomNumber) {
    const auto pending = pendingReward();
    if (pending.kind == PendingReward::NewRoom && pending.value == roomNumber)
        setPendingReward({});
    const NewRoomReward* reward = newRoomReward(roomNumber);
    if (!reward)
        return;
    // An item the player already has stays as it is, in use or not.
    constexpr core::ItemKind kinds[] = {core::ItemKind::Cue, core::ItemKind::ShootSpecial,
                                        core::ItemKind::InHoleSpecial, core::ItemKind::Table};
    // `kinds` is indexed by NewRoomReward::Kind, so the two must keep the same order. Room 5 has
    // kind Table, position 3, and item index 2.
    core::Item{kinds[reward->kind], reward->index}.grant();
    game().m_nMyAccountExp += reward->experience;
    game().myGold(reward->gold, true);
    game().myDiamond += reward->diamonds;
    game().myTicket += reward->tickets;
    prefs().commit();
}

BigInt collectingBills() {
    BigInt amount;
    // Text that is not a decimal number, or a negative amount, counts as nothing collected.
    if (amount.set_str(prefs().getText(kCollectingKey, "0"), 10) != 0 || amount < 0)
        return 0;
    return amount;
}

void startCollecting(const BigInt& amount) {
    // Adds to what still waits, so a second collection before the credit loses nothing: 300
    // waiting and 200 new are stored as "500".
    prefs().setText(kCollectingKey, BigInt(collectingBills() + amount).get_str());
    DefineData::TempSaveOutSuperMoney = BigInt(0);
    prefs().commit();
}

BigInt creditCollected() {
    const BigInt amount = collectingBills();
    if (amount > 0)
        DefineData::GetSuperMoney = DefineData::GetSuperMoney.get() + amount;
    // With the entry gone, a second call finds 0 and credits nothing.
    prefs().remove(kCollectingKey);
    prefs().commit();
    return amount;
}

} // namespace room
