#pragma once

#include "core/define_data.h"

#include <nlohmann/json_fwd.hpp>

namespace core {

// The billiard room's two save files, and the packaged tables. Save files are named without ".json".
class JsonManager : public Singleton_<JsonManager> {
public:
    using Rooms = std::vector<DefineData::BallRoomStu>;

    // Remembers the name as `GetJsonName`.
    static bool SaveJsonBall(const Rooms& BallRoomList, const std::string& _fileName);
    // Replaces the file as a whole; false, and an error line, when it can't be written.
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

// Makes sure that both save files hold a room: writes them on the first run, and later replaces one that
// is missing or damaged, keeping a damaged one aside.
enum class RoomFiles { Ready, Repaired, Unwritable };
RoomFiles prepareRoomFiles();

// The record of "BallRoom" or "HallFile". A file that was lost while the game runs is repaired first.
DefineData::BallRoomStu readRoom(const std::string& fileName);

} // namespace core
