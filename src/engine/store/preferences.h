#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// The key-value store. Changes are seen at once and reach the disk together at commit(), which the engine
// calls once a frame: after a kill the store holds whole frames only.
//
// Files can be written with the store: the new content goes into the same transaction as the values changed
// before it, and the file is replaced only once that is committed. A kill at any moment leaves both or
// neither, since a content that is in the store and not yet in its file is written out when the store is
// opened again and the game has named its files. What couldn't be written is kept and written at a later
// chance.
class Preferences {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    // Why the last save failed.
    enum class Trouble { None, DiskFull, ReadOnly, Failed };

    // A damaged file, an empty one and a database without the store's values among them, is moved aside with
    // its log and the store starts empty. Throws FatalError when it can't be made or written: on a full disk
    // nothing is made, and a damaged store stays where it is.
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

    // The files, by name in the store's folder, that the store writes. Called once, after opening: the files
    // that the store kept from the last run are then written when they are of these names, and otherwise
    // dropped with a warning, so that a store from elsewhere never writes outside its folder or over a file of
    // the player's.
    void admitFiles(const std::set<std::string, std::less<>>& names);
    // Replaces the file, which lies beside the store, with the content at the next commit; until the file
    // holds it, unwrittenFile() gives it.
    void writeFile(const std::filesystem::path& file, std::string content);
    const std::string* unwrittenFile(const std::filesystem::path& file) const;

    // A failed commit is logged and tried again by the next one. Files are written after a commit that wrote
    // anything. False when the values could not be committed.
    bool commit();
    // A commit that also tries every file still unwritten: at a scene change, a pause and the end.
    void flush();
    // Everything changed is on the disk.
    bool saved() const { return changed_.empty() && unwritten_.empty() && !clearFiles_; }
    // Set by a failed commit or file write, until everything is saved.
    Trouble trouble() const { return trouble_; }

private:
    struct Close {
        void operator()(sqlite3* database) const;
    };

    int open(const std::filesystem::path& file);
    void set(std::string_view key, Value value);
    template <class T> const T* typed(std::string_view key) const;
    bool writeChanges();
    bool transaction();
    void writeFiles();
    // Whether a commit is on the disk when it returns, or only after a later one or a checkpoint.
    bool syncCommits(bool sync);
    void fail(Trouble trouble, const std::string& what);

    struct Unwritten {
        std::string content;
        bool stored = false; // committed to the store, so that it can be written to its file
        std::string row;     // the path under which the store keeps it
    };
    // A file kept in the store by the last run, until the game names its files.
    struct Kept {
        std::int64_t row;
        std::optional<std::string> path;
        std::string content;
    };

    std::filesystem::path folder_;
    std::unique_ptr<sqlite3, Close> database_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changed_;
    mutable std::set<std::string, std::less<>> reported_;
    std::optional<std::filesystem::path> damagedCopy_;
    std::map<std::string, Unwritten, std::less<>> unwritten_;
    std::vector<Kept> kept_;
    // Files whose content has reached them, by the path of their row, and rows of no file of the game's, to be
    // dropped from the store with its next transaction.
    std::set<std::string, std::less<>> written_;
    std::vector<std::int64_t> dropped_;
    bool clearFiles_ = false;
    bool syncCommits_ = false; // as the store is opened
    Trouble trouble_ = Trouble::None;
};

} // namespace engine
