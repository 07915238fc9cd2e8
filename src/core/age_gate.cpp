/*
 * Turns a birthday into adult or minor and keeps the stored real-name result in step with today's
 * date.
 */
#include "core/age_gate.h"

#include "core/language_manager.h"
#include "engine/base/strings.h"
#include "engine/engine.h"

namespace core {
namespace {

constexpr int kAdultAge = 18, kOldestAge = 120;

} // namespace

Age GetIDIsAudlt(std::string_view birthday, const engine::DateTime& today) {
    if (birthday.size() != 8 || !engine::isDigits(birthday))
        return Age::Unknown;
    // Eight checked digits are at most 99999999, so the parse yields a value and it fits an int.
    const int born = *engine::parseNumber<int>(birthday), year = born / 10000;
    if (year < today.year() - kOldestAge || year > today.year())
        return Age::Unknown;
    // Dates compare as plain numbers: on 20300615 the limit is 20120615, so a birthday of 20120615
    // is an adult's and 20120616 a minor's.
    const int latestAdultBirthday = (today.year() - kAdultAge) * 10000 + today.month() * 100 + today.day();
    return born <= latestAdultBirthday ? Age::Adult : Age::Minor;
}

std::string underAgeNotice() {
    return tr("online.ageGate.underAge");
}

Age checkStoredAge() {
    if (!realNamePassed)
        return Age::Unknown;
    if (verifiedAge == kVerifiedAdult)
        return Age::Adult;
    const Age age = GetIDIsAudlt(playerBirthday.get(), engine::now());
    if (age == Age::Adult)
        verifiedAge = kVerifiedAdult;
    // The default birthday "0" ends here. With the flag cleared, later calls return Unknown at the
    // first test until the check is passed again.
    if (age == Age::Unknown)
        realNamePassed = false;
    return age;
}

} // namespace core
