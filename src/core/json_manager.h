#pragma once

#include "core/define_data.h"

namespace core {

// The billiard room's two save files, and the packaged tables. Save files are named without ".json".
class JsonManager : public Singleton_<JsonManager> {
public:
    using Rooms = std::vector<DefineData::BallRoomStu>;

    static bool SaveJsonBall(const Rooms& BallRoomList, const std::string& _fileName);
    // Nothing, and an error line, when the file is missing or damaged.
    static std::optional<Rooms> ReadJsonFile(const std::string& fileName);
    static bool CopyJsonData(const std::string& sourceFilePath, const std::string& targetFilePath);
    static void DeleteJson(const std::string& jsonFilename);
    static bool isHaveData(const std::string& _filename);

    // Null when the table has no such row. A missing or malformed packaged file throws FatalError.
    static const DefineData::Facility* GetFacilityData(int roomNumber, int facilityLevel);
    static std::string GetLanguageJson();
};

// Makes sure that both save files hold a room: writes them on the first run, and later replaces one that
// is missing or damaged, keeping a damaged one aside.
enum class RoomFiles { Ready, Repaired, Unwritable };
RoomFiles prepareRoomFiles();

// The record of "BallRoom" or "HallFile". A file that was lost while the game runs is repaired first.
DefineData::BallRoomStu readRoom(const std::string& fileName);

} // namespace core
