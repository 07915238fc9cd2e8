#pragma once

#include "engine/device/date_time.h"

#include <climits>
#include <gmpxx.h>
#include <string>

namespace core {

using BigInt = mpz_class;

// Stored values read and write like variables, but every access goes to the preference store. A value that
// is malformed or out of range is logged and read as its default or the nearest valid value.
template <class T> class Stored {
public:
    Stored(std::string key, T fallback) : key_(std::move(key)), fallback_(std::move(fallback)) {}
    Stored(const Stored&) = delete;

    T get() const;
    void set(const T& value) const;
    operator T() const { return get(); }
    const Stored& operator=(const T& value) const { return set(value), *this; }
    void operator+=(const T& amount) const { set(get() + amount); }
    void operator-=(const T& amount) const { set(get() - amount); }
    const std::string& key() const { return key_; }

private:
    std::string key_;
    T fallback_;
};

using StoredText = Stored<std::string>;
using StoredFlag = Stored<bool>;   // as 1 or 0
using StoredFloat = Stored<float>; // as decimal text, not negative
using StoredBig = Stored<BigInt>;  // as decimal text, not negative

template <> std::string StoredText::get() const;
template <> void StoredText::set(const std::string& value) const;
template <> bool StoredFlag::get() const;
template <> void StoredFlag::set(const bool& value) const;
template <> float StoredFloat::get() const;
template <> void StoredFloat::set(const float& value) const;
template <> BigInt StoredBig::get() const;
template <> void StoredBig::set(const BigInt& value) const;

class StoredInt {
public:
    StoredInt(std::string key, int fallback, int least = 0, int most = INT_MAX)
        : key_(std::move(key)), fallback_(fallback), least_(least), most_(most) {}
    StoredInt(const StoredInt&) = delete;

    int get() const;
    // Kept within the range.
    void set(std::int64_t value) const;
    operator int() const { return get(); }
    const StoredInt& operator=(int value) const { return set(value), *this; }
    void operator+=(int amount) const { set(std::int64_t(get()) + amount); }
    void operator-=(int amount) const { set(std::int64_t(get()) - amount); }
    const std::string& key() const { return key_; }

private:
    std::string key_;
    int fallback_, least_, most_;
};

// Nothing when the key is absent or its text is not a date and time.
std::optional<engine::DateTime> storedTime(std::string_view key);
void storeTime(std::string_view key, const engine::DateTime& time);

// A daily feature stores the day on which it was last renewed. It is due on any later calendar day, and
// when nothing is stored; a clock that was set back makes nothing due.
bool isDayDue(std::string_view key);
void storeToday(std::string_view key);

} // namespace core
