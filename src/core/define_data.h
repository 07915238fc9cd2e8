#pragma once

#include "core/singleton.h"
#include "core/stored.h"

namespace core {

inline constexpr int kRoomCount = 10, kFacilityLevels = 3;
// The most aim, spin and power that the ten rooms give together: every level-up of the facility table. A
// stored value beyond them can't have been earned, and would throw the balls off the table.
inline constexpr int kMostRoomAim = 126, kMostRoomRotate = 63, kMostRoomPower = 31;

// The billiard room's stored values and records. Its facilities are numbered 2 (background, aim), 3 (table,
// spin), 4 (cue, power) and 5 (companion, time).
class DefineData : public Singleton_<DefineData> {
public:
    // A room. For each facility: the attribute's value, the level (4 once complete), its share of storage and
    // of hourly output, and the steps paid and needed in this level.
    struct BallRoomStu {
        int Level = 0;
        int Aim = 0, AimLevel = 0, Aimmoney = 0, Aimoutmoney = 0, Aimnumerator = 0, Aimdenominator = 0;
        int Rotate = 0, RotateLevel = 0, Rotatemoney = 0, Rotateoutmoney = 0, Rotatenumerator = 0,
            Rotatedenominator = 0;
        int Power = 0, PowerLevel = 0, Powermoney = 0, Poweroutmoney = 0, Powernumerator = 0, Powerdenominator = 0;
        float Time = 0;
        int TimeLevel = 0, Timemoney = 0, Timeoutmoney = 0, Timenumerator = 0, Timedenominator = 0;
        bool operator==(const BallRoomStu&) const = default;
    };

    // One level of one room; it serves all four facilities.
    struct Facility {
        int OverallFacilityLevel, roomNumber, facilityLevel;
        int progressOutput, progressIncreaseTimes, increaseOutputPerTime, increaseCostPerTime;
        int storage, upgradeCost, upgradeStorageIncrease, upgradeRewardPlayerExperience;
        int aimIncrease, rotationIncrease, strengthIncrease;
        double timeIncrease;
        int gold, Ticket;
    };

    static inline const StoredBig GetSuperMoney{"GetSuperMoney", 50000};             // the bills
    static inline const StoredBig TempSaveOutSuperMoney{"TempSaveOutSuperMoney", 0}; // not yet collected
    static inline const StoredBig StorageMax{"StorageMax", 40000};
    static inline const StoredFloat OutSuperMoney{"OutSuperMoney", 20000}; // an hour
    static inline const StoredInt PlayerRoomAim{"PlayerRoomAim", 0, 0, kMostRoomAim};
    static inline const StoredInt PlayerRoomRotate{"PlayerRoomRotate", 0, 0, kMostRoomRotate};
    static inline const StoredInt PlayerRoomPower{"PlayerRoomPower", 0, 0, kMostRoomPower};
    static inline const StoredFloat PlayerRoomTime{"PlayerRoomTime", 0};
    // The facility's steps are paid, so its next purchase is the level-up.
    static inline const StoredFlag Toogle2ValueMax{"Toogle2ValueMax", false},
        Toogle3ValueMax{"Toogle3ValueMax", false}, Toogle4ValueMax{"Toogle4ValueMax", false},
        Toogle5ValueMax{"Toogle5ValueMax", false};
    // The facility is complete.
    static inline const StoredFlag Toogle2AllMax{"Toogle2AllMax", false}, Toogle3AllMax{"Toogle3AllMax", false},
        Toogle4AllMax{"Toogle4AllMax", false}, Toogle5AllMax{"Toogle5AllMax", false};
    static inline const StoredInt ShowSwitchBallRoomIndex{"ShowSwitchBallRoomIndex", 1, 1, kRoomCount};
    static inline const StoredInt NowRolepathIndex{"NowRolepathIndex", 1011};

    static constexpr const char* BallRoomFile = "BallRoom";
    static constexpr const char* HallFileFile = "HallFile";
    static constexpr const char* _LeveUpFilename = "FacilityData";
    static constexpr float Ballroomtime = 5;

    BallRoomStu NowTempballRoomStu;
    std::vector<std::string> NameList; // room n is entry n - 1

    // The rating prompt's limits, and whether the player went to rate the game.
    static constexpr int maxCommentsPerDay = 3, maxConsecutiveDays = 5;
    static inline const StoredInt isCommentSuccess{"isCommentSuccess", 0, INT_MIN};
    static inline const StoredInt IsTodayComment{"IsTodayComment", 0, INT_MIN};
    static inline const StoredInt ConsecutiveCommentDays{"ConsecutiveCommentDays", 0, INT_MIN};
    static inline bool isGoToGoogleComment = false;
    // Challenge wins since the rating prompt was last offered; 0 when the program starts.
    static int& chanageCommentTimes();
    // On a new day the day's count of rating prompts starts again from 0.
    static void ResetIsTodayCommentIfNeeded();
    // Opens the rating prompt over the table, at most 3 times a day, on at most 5 days, and never once the
    // player has rated the game.
    static void ShowComment(Node& uiRoot);

    // Bills, storage and output as they are shown.
    static std::string FormatNumber(const BigInt& number);

    void onCreate() override;
};

// A facility's whole-number fields in the room record, and its stored flags.
struct FacilityFields {
    const char* attribute;
    int DefineData::BallRoomStu::*level, DefineData::BallRoomStu::*money, DefineData::BallRoomStu::*outmoney,
        DefineData::BallRoomStu::*numerator, DefineData::BallRoomStu::*denominator;
    const StoredFlag &valueMax, &allMax;
};

// Facilities 2 to 5, in that order.
extern const std::array<FacilityFields, 4> kFacilityFields;

// The record of a room that has just opened, from its first row; the attribute values are left at 0.
DefineData::BallRoomStu newRoomRecord(const DefineData::Facility& row);

} // namespace core
