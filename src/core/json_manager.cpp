/*
 * Reads, checks, writes and repairs the room save files, and looks up rows of the packaged
 * facility table. Writing has two halves: keepRooms() hands the new text to the preference store,
 * and saveRooms() commits it together with the other changed values. Reading asks the store for
 * unwritten text before it turns to the disk, so a caller sees its own change even if the commit
 * failed. At start prepareRoomFiles() creates or repairs the files, and readRoom() falls back on
 * it later.
 */
#include "core/json_manager.h"

#include <nlohmann/json.hpp>

namespace core {
namespace {

using Json = nlohmann::ordered_json;
using Room = DefineData::BallRoomStu;
using Facility = DefineData::Facility;

// Its presence in the store tells a later run from the first. With another text here, existing
// profiles would pass for new ones and have their rooms overwritten.
constexpr const char* kFirstRunMarker = "FirstInstallationQVBiliardGame";

// The number of the room in "BallRoom", by which a lost file can be told from the room shown in the lobby.
const StoredInt currentRoomNumber("CurrentBallRoomLevel", 1, 1, kRoomCount);

// shared() finds its object by type alone, so this single string needs a type of its own.
struct LastSaved {
    std::string fileName;
};

std::string& lastSaved() {
    return Engine::current().shared<LastSaved>().fileName;
}

std::filesystem::path savePath(const std::string& name) {
    return Engine::current().dataFolder / (name + ".json");
}

// Calls visit(key, field) in the order of the file's keys.
template <class Record, class Visit> void forEachField(Record& room, Visit visit) {
    visit("Level", room.Level);
    // The first three entries of kFacilityFields take their values from this array and the one
    // after them takes Time, so both must keep the same order.
    const std::array values{&room.Aim, &room.Rotate, &room.Power};
    for (std::size_t i = 0; i < kFacilityFields.size(); ++i) {
        const FacilityFields& fields = kFacilityFields[i];
        const std::string name = fields.attribute;
        i < values.size() ? visit(name, *values[i]) : visit(name, room.Time);
        // For an attribute X the keys are X, XLevel, Xmoney, Xoutmoney, Xnumerator and
        // Xdenominator. Reading and writing both use them, so a changed spelling makes existing
        // files unreadable.
        visit(name + "Level", room.*fields.level);
        visit(name + "money", room.*fields.money);
        visit(name + "outmoney", room.*fields.outmoney);
        visit(name + "numerator", room.*fields.numerator);
        visit(name + "denominator", room.*fields.denominator);
    }
}

template <class T> void readField(const Json& object, const std::string& key, T& field) {
    // at() throws when the key is missing. Like the range errors below, that ends in parseRooms(),
    // which drops the whole file instead of filling gaps with defaults.
    const Json& value = object.at(key);
    if (!value.is_number() || value < 0 || value > INT_MAX)
        throw std::runtime_error(fmt::format("\"{}\" is out of range", key));
    // For example, 2147483647 passes the check above, but a float field rounds it to 2147483648,
    // which the next check refuses.
    field = value.get<T>();
    // A float holds the largest whole numbers only roughly, and what it holds is what the game writes back:
    // that must be in range too, or the game would write a file that it then calls damaged.
    if (double(field) > INT_MAX)
        throw std::runtime_error(fmt::format("\"{}\" is out of range", key));
}

Json roomsDocument(const JsonManager::Rooms& rooms) {
    Json records = Json::array();
    for (const Room& room : rooms)
        forEachField(
            room, [&record = records.emplace_back()](const std::string& key, auto field) { record[key] = field; });
    // A pair that begins with a string makes this an object with one key, not an array.
    return Json{{"BallRoom", records}};
}

// The file's content, or what the store keeps for it while it can't be written.
std::optional<std::string> savedText(const std::string& name) {
    // Unwritten text is newer than the file on disk, so it has to win.
    if (const std::string* unwritten = prefs().unwrittenFile(savePath(name)))
        return *unwritten;
    return engine::readFile(savePath(name));
}

// Gives nothing for a file that is missing, malformed, lacks a key or holds more than kRoomCount
// records. An empty "BallRoom" array is accepted here as an empty list; usableRoom() is the one
// that refuses it.
std::optional<JsonManager::Rooms> parseRooms(const std::string& name) {
    try {
        JsonManager::Rooms rooms;
        // value() throws when there is no text at all, so a missing file takes the same way out as
        // a malformed one.
        const Json document = Json::parse(savedText(name).value());
        const Json& records = document.at("BallRoom");
        if (!records.is_array() || records.size() > std::size_t(kRoomCount))
            return std::nullopt;
        for (const Json& record : records)
            forEachField(rooms.emplace_back(),
                         [&](const std::string& key, auto& field) { readField(record, key, field); });
        return rooms;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The file's record, if it is one that the game can go on from.
std::optional<Room> usableRoom(const std::string& name) {
    const auto rooms = parseRooms(name);
    if (!rooms || rooms->empty())
        return std::nullopt;
    const Room& room = rooms->front();
    // Only the first record counts. A facility may stand one level above kFacilityLevels, which is
    // how a completed one can be stored, and its paid steps may not exceed the steps it has.
    const bool usable = room.Level >= 1 && room.Level <= kRoomCount &&
                        std::ranges::all_of(kFacilityFields, [&](const FacilityFields& fields) {
                            return room.*fields.level >= 1 && room.*fields.level <= kFacilityLevels + 1 &&
                                   room.*fields.denominator >= room.*fields.numerator;
                        });
    return usable ? std::optional(room) : std::nullopt;
}

// Packaged data has no substitute, so a missing file ends in FatalError, unlike a lost save file,
// which is repaired.
std::string packagedText(const std::string& relativePath) {
    const auto file = Engine::current().packagedData / relativePath;
    const auto text = JsonManager::GetContentFromPath(file);
    if (!text)
        throw engine::FatalError(fmt::format("{} is missing", file.string()));
    return *text;
}

// The facility table, loaded and checked as a whole when it is first asked for. Its rows don't
// change afterwards, so the pointers that find() returns stay valid as long as this object does.
struct Facilities {
    std::vector<Facility> facilities;

    Facilities() {
        const std::string file = fmt::format("jsondata/{}.json", DefineData::_LeveUpFilename);
        const std::string text = packagedText(file);
        try {
            const Json document = Json::parse(text);
            for (const Json& row : document.at("facilities"))
                facilities.push_back({row.at("OverallFacilityLevel"), row.at("roomNumber"), row.at("facilityLevel"),
                                      row.at("progressOutput"), row.at("progressIncreaseTimes"),
                                      row.at("increaseOutputPerTime"), row.at("increaseCostPerTime"),
                                      row.at("storage"), row.at("upgradeCost"), row.at("upgradeStorageIncrease"),
                                      row.at("upgradeRewardPlayerExperience"), row.at("aimIncrease"),
                                      row.at("rotationIncrease"), row.at("strengthIncrease"),
                                      row.at("timeIncrease"), row.at("gold"), row.at("Ticket")});
        } catch (const Json::exception& failure) {
            throw engine::FatalError(fmt::format("{} is malformed: {}", file, failure.what()));
        }
        // Every room needs a row for each level from 1 to kFacilityLevels. freshRoom() relies on
        // this when it dereferences a lookup without a null check.
        for (int room = 1; room <= kRoomCount; ++room)
            for (int level = 1; level <= kFacilityLevels; ++level)
                if (!find(room, level))
                    throw engine::FatalError(fmt::format("{} has no row for room {}, level {}", file, room, level));
    }

    const Facility* find(int room, int level) const {
        const auto found = std::ranges::find_if(
            facilities, [&](const Facility& row) { return row.roomNumber == room && row.facilityLevel == level; });
        return found == facilities.end() ? nullptr : &*found;
    }
};

// The number must lie between 1 and kRoomCount, as another one may have no row to dereference.
Room freshRoom(int number) {
    const Facility& row = *JsonManager::GetFacilityData(number, 1);
    Room room = newRoomRecord(row);
    // The record's attributes are the player's own, so that its cards show what a level-up adds to them.
    room.Aim = DefineData::PlayerRoomAim;
    room.Rotate = DefineData::PlayerRoomRotate;
    room.Power = DefineData::PlayerRoomPower;
    room.Time = DefineData::PlayerRoomTime;
    return room;
}

struct SetAside {
    std::vector<std::filesystem::path> files;
};

std::optional<std::filesystem::path> keepAside(const std::string& name, const char* why = "can't be used") {
    // Gives nothing when no file was moved, so a file that was simply missing leaves no warning.
    const auto copy = engine::moveAside(savePath(name));
    if (copy)
        log::warning("{} {} and is kept as {}", name, why, copy->string());
    return copy;
}

bool restoreCurrentRoom() {
    // This comes before the save below, which would otherwise replace the damaged file and leave
    // nothing to keep.
    keepAside(DefineData::BallRoomFile);
    const auto shown = usableRoom(DefineData::HallFileFile);
    // The lobby's copy serves only if it isn't behind the stored number. With number 3, a shown
    // room 3 is taken over, while a shown room 2 is an earlier one and a fresh room 3 is made
    // instead.
    const Room room = shown && shown->Level >= currentRoomNumber ? *shown : freshRoom(currentRoomNumber);
    // The flags follow the restored record: a level whose steps are all paid is full, and full at the last
    // level the facility is complete.
    for (const FacilityFields& fields : kFacilityFields) {
        const int level = room.*fields.level;
        // 5 of 5 steps is full, 4 of 5 is not. Without the first test a record with 0 of 0 steps
        // would count as full.
        const bool full = room.*fields.denominator > 0 && room.*fields.numerator >= room.*fields.denominator;
        fields.valueMax = full;
        fields.allMax = level > kFacilityLevels || (full && level >= kFacilityLevels);
    }
    return JsonManager::SaveJsonBall({room}, DefineData::BallRoomFile);
}

bool restoreShownRoom() {
    keepAside(DefineData::HallFileFile);
    // The lobby's file becomes a copy of the current room, so the index of the room on show has to
    // follow it. The copy needs a readable "BallRoom", which is why that one is restored first.
    DefineData::ShowSwitchBallRoomIndex = currentRoomNumber.get();
    return JsonManager::CopyJsonData(DefineData::BallRoomFile, DefineData::HallFileFile);
}

} // namespace

bool JsonManager::SaveJsonBall(const Rooms& BallRoomList, const std::string& _fileName) {
    keepRooms(_fileName, BallRoomList);
    return saveRooms();
}

// Unlike SaveJsonBall(), this leaves the last saved name and the stored room number alone.
bool JsonManager::WriteJsonToFile(const std::string& fileName, const Json& data) {
    prefs().writeFile(savePath(fileName), data.dump());
    return saveRooms();
}

std::string JsonManager::GetJsonName() {
    return lastSaved();
}

std::optional<JsonManager::Rooms> JsonManager::ReadJsonFile(const std::string& fileName) {
    const auto rooms = parseRooms(fileName);
    // No text or an empty one is logged as not found, and text that doesn't parse as damaged.
    if (!rooms && savedText(fileName).value_or("").empty())
        log::error("JSON file not found!");
    else if (!rooms)
        log::error("{} is damaged", savePath(fileName).string());
    return rooms;
}

bool JsonManager::CopyJsonData(const std::string& sourceFilePath, const std::string& targetFilePath) {
    // The source is parsed and written anew rather than copied byte by byte, so a damaged one
    // never reaches the target, which then stays as it was.
    const auto rooms = ReadJsonFile(sourceFilePath);
    return rooms && WriteJsonToFile(targetFilePath, roomsDocument(*rooms));
}

void keepRooms(const std::string& fileName, const JsonManager::Rooms& rooms) {
    lastSaved() = fileName;
    // The room number changes before the same commit that writes the file, so the two agree after
    // a kill. An empty list has no level to take and leaves the number as it is.
    if (fileName == DefineData::BallRoomFile && !rooms.empty())
        currentRoomNumber = rooms.front().Level;
    prefs().writeFile(savePath(fileName), roomsDocument(rooms).dump());
}

void admitRoomFiles() {
    prefs().admitFiles({savePath(DefineData::BallRoomFile).filename().string(),
                        savePath(DefineData::HallFileFile).filename().string()});
}

bool saveRooms() {
    return prefs().commit() && prefs().saved();
}

void JsonManager::DeleteJson(const std::string& jsonFilename) {
    std::error_code error;
    // With an error code remove() doesn't throw. It returns false for a missing file as well as
    // for a failed removal, and both end in the warning.
    if (std::filesystem::remove(savePath(jsonFilename), error))
        log::info("File {} has been deleted.", jsonFilename);
    else
        log::warning("File {} not found at {}.", jsonFilename, savePath(jsonFilename).string());
}

bool JsonManager::isHaveData(const std::string& _filename) {
    return CheckResourceExists(savePath(_filename));
}

bool JsonManager::CheckResourceExists(const std::filesystem::path& _filename) {
    std::error_code error;
    // A file that the store still holds unwritten counts as existing.
    return prefs().unwrittenFile(_filename) || std::filesystem::exists(_filename, error);
}

std::optional<std::string> JsonManager::GetContentFromPath(const std::filesystem::path& path) {
    auto text = engine::readFile(path);
    if (!text)
        log::error("can't read {}", path.string());
    return text;
}

const Facility* JsonManager::GetFacilityData(int roomNumber, int facilityLevel) {
    // The first call loads the table, so this is where a missing or malformed file throws.
    return Engine::current().shared<Facilities>().find(roomNumber, facilityLevel);
}

std::string JsonManager::GetLanguageJson() {
    return packagedText("Language/Language.json");
}

RoomFiles prepareRoomFiles() {
    // Built before anything is touched: if the facility table is broken, this throws while the
    // save files are still as they were.
    const Room firstRoom = freshRoom(1);
    if (!prefs().has(kFirstRunMarker)) {
        // The rooms of a profile whose store was damaged stay with that store.
        if (prefs().damagedCopy())
            for (const char* name : {DefineData::BallRoomFile, DefineData::HallFileFile})
                if (const auto copy = keepAside(name, "belongs to the damaged store"))
                    Engine::current().shared<SetAside>().files.push_back(*copy);
        if (!JsonManager::SaveJsonBall({firstRoom}, DefineData::BallRoomFile) ||
            !JsonManager::CopyJsonData(DefineData::BallRoomFile, DefineData::HallFileFile))
            return RoomFiles::Unwritable;
        // Set only after both files went through. After an Unwritable result it is still absent,
        // so the next call starts the first run over.
        prefs().setInt(kFirstRunMarker, 1);
        return RoomFiles::Ready;
    }
    const auto current = usableRoom(DefineData::BallRoomFile);
    const bool shownLost = !usableRoom(DefineData::HallFileFile);
    // A good file corrects the stored number before the lobby's copy is restored, because that
    // step reads the number.
    if (current)
        currentRoomNumber = current->Level;
    // The current room comes first, as the shown one is copied from it. When only the shown file
    // was lost, the result is still Ready.
    if ((!current && !restoreCurrentRoom()) || (shownLost && !restoreShownRoom()))
        return RoomFiles::Unwritable;
    return current ? RoomFiles::Ready : RoomFiles::Repaired;
}

const std::vector<std::filesystem::path>& roomFilesSetAside() {
    return Engine::current().shared<SetAside>().files;
}

Room readRoom(const std::string& fileName) {
    if (const auto room = usableRoom(fileName))
        return *room;
    prepareRoomFiles();
    // If the repair could not give a usable file either, the game goes on with a fresh record of
    // the current room, which is not saved here.
    return usableRoom(fileName).value_or(freshRoom(currentRoomNumber));
}

} // namespace core
