/*
 * Implements the billiard room's shared data: the map from facilities to record fields, the record
 * of a new room, the limits on the rating prompt and the short form of large numbers. The prompt's
 * daily count starts again when the singleton is created on a new date, and ShowComment then
 * checks and advances the stored counts. Room names are looked up at the same moment.
 */
#include "core/define_data.h"

#include "core/language_manager.h"

namespace core {
namespace {

using Room = DefineData::BallRoomStu;

constexpr int kFirstRoomNameKey = 100177;

struct CommentTimes {
    int wins = 0;
};

} // namespace

// Lets one loop serve all facilities; entry i is facility i + 2. The flags are held by reference,
// so reading them through an entry reads the stored values themselves.
const std::array<FacilityFields, 4> kFacilityFields{{
    {"Aim", &Room::AimLevel, &Room::Aimmoney, &Room::Aimoutmoney, &Room::Aimnumerator, &Room::Aimdenominator,
     DefineData::Toogle2ValueMax, DefineData::Toogle2AllMax},
    {"Rotate", &Room::RotateLevel, &Room::Rotatemoney, &Room::Rotateoutmoney, &Room::Rotatenumerator,
     &Room::Rotatedenominator, DefineData::Toogle3ValueMax, DefineData::Toogle3AllMax},
    {"Power", &Room::PowerLevel, &Room::Powermoney, &Room::Poweroutmoney, &Room::Powernumerator,
     &Room::Powerdenominator, DefineData::Toogle4ValueMax, DefineData::Toogle4AllMax},
    {"Time", &Room::TimeLevel, &Room::Timemoney, &Room::Timeoutmoney, &Room::Timenumerator, &Room::Timedenominator,
     DefineData::Toogle5ValueMax, DefineData::Toogle5AllMax},
}};

// One row fills all four facilities alike. The numerators are not set and stay 0, so no step
// counts as paid yet.
Room newRoomRecord(const DefineData::Facility& row) {
    Room room{.Level = row.roomNumber};
    for (const FacilityFields& fields : kFacilityFields) {
        room.*fields.level = row.facilityLevel;
        room.*fields.money = row.storage;
        room.*fields.outmoney = row.progressOutput;
        room.*fields.denominator = row.progressIncreaseTimes;
    }
    return room;
}

// Returns a reference into the engine's shared state, so callers can count up or reset it in
// place.
int& DefineData::chanageCommentTimes() {
    return Engine::current().shared<CommentTimes>().wins;
}

void DefineData::ResetIsTodayCommentIfNeeded() {
    const std::string today = engine::now().dateText();
    // Compares for equality only, so a clock set back to an earlier date also counts as a new day.
    if (prefs().getText("LastResetDate") == today)
        return;
    IsTodayComment = 0;
    prefs().setText("LastResetDate", today);
    prefs().commit();
}

void DefineData::ShowComment(Node& uiRoot) {
    if (isCommentSuccess != 0)
        return;
    const int shownToday = IsTodayComment;
    if (shownToday >= maxCommentsPerDay) {
        log::debug("今天的评论次数已达到最大限制。今天不再显示评论。");
        return;
    }
    const int days = ConsecutiveCommentDays;
    if (days >= maxConsecutiveDays) {
        log::debug("已达到最大连续评论天数。暂时不再显示评论。");
        return;
    }
    // The counts below are written only once the panel is open, so a failed attempt uses up none
    // of the allowance.
    if (!instantiate("UI/panel_Comment", &uiRoot, "panel_Comment"))
        return;
    IsTodayComment = shownToday + 1;
    // Only the day's first prompt advances the day count: three prompts in one day add 3 to the
    // one counter and 1 to the other.
    if (shownToday + 1 == 1)
        ConsecutiveCommentDays = days + 1;
}

void DefineData::onCreate() {
    Singleton_::onCreate();
    ResetIsTodayCommentIfNeeded();
    NameList.clear();
    for (int room = 0; room < kRoomCount; ++room)
        NameList.push_back(tr(kFirstRoomNameKey + room));
}

std::string DefineData::FormatNumber(const BigInt& number) {
    if (number < 10'000)
        return number.get_str();
    const bool chinese = LanguageManager::isChinese();
    const int largeUnit = chinese ? 100'000'000 : 1'000'000'000;
    // Just below the large unit the short form would round up to a count of the large one: 1.0亿, not
    // 10000.00万.
    const double tenThousands = number.get_d() / 10'000;
    if (number < largeUnit && std::round(tenThousands * 100) < largeUnit / 100)
        return fmt::format("{:.2f}{}", tenThousands, tr("100315"));
    return fmt::format("{:.1f}{}", number.get_d() / largeUnit, tr(chinese ? "100316" : "100367"));
}

} // namespace core
