/*
 * Converts typed values to the text or integers of the preference store and back. Nothing is
 * cached here: numbers and times are checked again on every read, and a bad one is reported but
 * left in the store until something overwrites it.
 */
#include "core/stored.h"

#include "engine/base/strings.h"
#include "engine/engine.h"

namespace core {

using engine::prefs;

template <> std::string StoredText::get() const {
    return prefs().getText(key_, fallback_);
}

template <> void StoredText::set(const std::string& value) const {
    prefs().setText(key_, value);
}

template <> bool StoredFlag::get() const {
    return prefs().getInt(key_, fallback_) != 0;
}

template <> void StoredFlag::set(const bool& value) const {
    prefs().setInt(key_, value);
}

template <> float StoredFloat::get() const {
    const auto value = engine::parseNumber<float>(prefs().getText(key_));
    // NaN fails this comparison too and so reads as the fallback.
    if (value && *value >= 0)
        return *value;
    // An absent key is the ordinary case before the first write, so it isn't reported.
    if (prefs().has(key_))
        prefs().reportMalformed(key_);
    return fallback_;
}

template <> void StoredFloat::set(const float& value) const {
    prefs().setText(key_, fmt::format("{}", value));
}

template <> BigInt StoredBig::get() const {
    const std::string text = prefs().getText(key_);
    if (engine::isDigits(text))
        return BigInt(text, 10);
    if (prefs().has(key_))
        prefs().reportMalformed(key_);
    // A negative number reads as 0 and other bad text as the fallback: "-25" gives 0, "12a" the
    // fallback.
    return text.starts_with('-') && engine::isDigits(text.substr(1)) ? BigInt(0) : fallback_;
}

template <> void StoredBig::set(const BigInt& value) const {
    prefs().setText(key_, value.get_str());
}

int StoredInt::get() const {
    const int value = prefs().getInt(key_, fallback_);
    if (value < least_ || value > most_)
        prefs().reportMalformed(key_);
    return std::clamp(value, least_, most_);
}

void StoredInt::set(std::int64_t value) const {
    // Clamped in 64 bits before narrowing, so 2147483647 plus 5 ends at the upper limit instead of
    // wrapping round.
    prefs().setInt(key_, int(std::clamp<std::int64_t>(value, least_, most_)));
}

std::optional<engine::DateTime> storedTime(std::string_view key) {
    const auto time = engine::DateTime::parse(prefs().getText(key));
    if (!time && prefs().has(key))
        prefs().reportMalformed(key);
    return time;
}

void storeTime(std::string_view key, const engine::DateTime& time) {
    prefs().setText(key, time.text());
}

bool isDayDue(std::string_view key) {
    const auto last = storedTime(key);
    return !last || engine::now().dayNumber() > last->dayNumber();
}

void storeToday(std::string_view key) {
    storeTime(key, engine::now().midnight());
}

} // namespace core
