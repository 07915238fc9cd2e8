#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// The key-value store. Changes are seen at once and reach the disk together at commit(), which the engine
// calls once a frame: after a kill the store holds whole frames only.
class Preferences {
public:
    using Value = std::variant<std::int64_t, double, std::string>;

    // A damaged file is moved aside and the store starts empty. Throws FatalError when it can't be made.
    explicit Preferences(const std::filesystem::path& file);
    ~Preferences();

    // Where a damaged store was moved to when this one was opened.
    const std::optional<std::filesystem::path>& damagedCopy() const { return damagedCopy_; }

    bool has(std::string_view key) const { return find(key) != nullptr; }
    const Value* find(std::string_view key) const;
    // A value of another kind is reported and read as the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getText(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int value) { set(key, std::int64_t(value)); }
    void setFloat(std::string_view key, float value) { set(key, double(value)); }
    void setText(std::string_view key, std::string value) { set(key, std::move(value)); }
    void remove(std::string_view key);
    void clear();

    // Logs a warning about an unusable stored value, once for each key.
    void reportMalformed(std::string_view key) const;

    // A failed commit is logged and tried again by the next one.
    void commit();

private:
    struct Close {
        void operator()(sqlite3* database) const;
    };

    int open(const std::filesystem::path& file);
    void set(std::string_view key, Value value);
    template <class T> const T* typed(std::string_view key) const;
    bool writeChanges();

    std::unique_ptr<sqlite3, Close> database_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changed_;
    mutable std::set<std::string, std::less<>> reported_;
    std::optional<std::filesystem::path> damagedCopy_;
    bool failing_ = false;
};

} // namespace engine
