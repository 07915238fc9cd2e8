#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Data;

// The program's named settings. Only declared keys exist; a bad key or value throws FatalError.
class Settings {
public:
    enum class Kind { Text, Integer, Flag, Address };
    struct Entry {
        std::string key;
        Kind kind;
        std::string value;
        std::string help;
        std::vector<std::string> choices = {};
    };

    explicit Settings(std::vector<Entry> entries = {}) : entries_(std::move(entries)) {}

    void set(std::string_view key, const std::string& value);
    // "KEY=VALUE".
    void assign(std::string_view assignment);
    // A YAML file of keys and values; nested keys are joined with dots.
    void load(const std::filesystem::path& file);

    const std::string& text(std::string_view key) const { return entries_[indexOf(key)].value; }
    int integer(std::string_view key) const;
    bool flag(std::string_view key) const { return text(key) == "true"; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::size_t indexOf(std::string_view key) const;
    void loadSection(const Data& section, const std::string& prefix);

    std::vector<Entry> entries_;
};

// The values an entry may take, as a player reads them.
std::string describeChoices(const Settings::Entry& entry);

} // namespace engine
