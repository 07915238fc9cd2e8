#pragma once

#include "core/define_data.h"

#include <nlohmann/json_fwd.hpp>

namespace core {

// The billiard room's two save files, and the packaged tables. Save files are named without ".json".
class JsonManager : public Singleton_<JsonManager> {
public:
    using Rooms = std::vector<DefineData::BallRoomStu>;

    // Remembers the name as `GetJsonName`. Saves as saveRooms() does.
    static bool SaveJsonBall(const Rooms& BallRoomList, const std::string& _fileName);
    // Replaces the file as a whole, as saveRooms() does.
    static bool WriteJsonToFile(const std::string& fileName, const nlohmann::ordered_json& data);
    // Nothing, and an error line, when the file is missing or damaged.
    static std::optional<Rooms> ReadJsonFile(const std::string& fileName);
    static bool CopyJsonData(const std::string& sourceFilePath, const std::string& targetFilePath);
    static void DeleteJson(const std::string& jsonFilename);
    static bool isHaveData(const std::string& _filename);
    // The save file that was written last.
    static std::string GetJsonName();
    static std::string GetJsonDataname() { return GetJsonName(); }

    // Null when the table has no such row. A missing or malformed packaged file throws FatalError.
    static const DefineData::Facility* GetFacilityData(int roomNumber, int facilityLevel);
    static std::string GetLanguageJson();
    // The whole text of a packaged or written file; nothing, and an error line, when it can't be read.
    static std::optional<std::string> GetContentFromPath(const std::filesystem::path& path);

private:
    static bool CheckResourceExists(const std::filesystem::path& _filename);
};

// Save files are written with the preference store, so that an action that changes both is there whole after
// a kill, or not at all. keepRooms() gives the store a file's new content: the readers here see it at once,
// and the store writes it with its next commit, in one transaction with every value changed before.
void keepRooms(const std::string& fileName, const JsonManager::Rooms& rooms);
// Tells the store that the room files are the files it writes, and no others. Called once, as the game starts.
void admitRoomFiles();
// Commits the store with what it keeps. False, and an error line, when something could not be written yet:
// the store keeps it and writes it at the next chance.
bool saveRooms();

// Makes sure that both save files hold a room: writes them on the first run, and later replaces one that
// is missing or damaged, keeping a damaged one aside.
enum class RoomFiles { Ready, Repaired, Unwritable };
RoomFiles prepareRoomFiles();
// The room files of a damaged store's profile, set aside with it when this run began.
const std::vector<std::filesystem::path>& roomFilesSetAside();

// The record of "BallRoom" or "HallFile". A file that was lost while the game runs is repaired first.
DefineData::BallRoomStu readRoom(const std::string& fileName);

} // namespace core
