#include "engine/store/preferences.h"

#include "engine/base/log.h"
#include "engine/store/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace engine {
namespace {

struct Statement {
    sqlite3_stmt* handle = nullptr;
    int prepared;

    Statement(sqlite3* database, const char* sql)
        : prepared(sqlite3_prepare_v2(database, sql, -1, &handle, nullptr)) {}
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }

    int step() { return prepared == SQLITE_OK ? sqlite3_step(handle) : prepared; }
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(handle, index, value); }
    void bind(int index, double value) { sqlite3_bind_double(handle, index, value); }
    void bind(int index, const std::string& value) {
        sqlite3_bind_text(handle, index, value.data(), int(value.size()), SQLITE_STATIC);
    }
    std::string text(int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(handle, column));
        return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(handle, column))) : "";
    }
    Preferences::Value value(int column) {
        switch (sqlite3_column_type(handle, column)) {
        case SQLITE_INTEGER: return std::int64_t(sqlite3_column_int64(handle, column));
        case SQLITE_FLOAT: return sqlite3_column_double(handle, column);
        default: return text(column);
        }
    }
};

int execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

// The store's tables: the values, and the files whose new content is to be written after the commit.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value);"
                                "CREATE TABLE IF NOT EXISTS files (path TEXT PRIMARY KEY, content BLOB)";

// Drops from the store, within the transaction under way, the files whose content has reached them (by the
// path of their row) and the rows that name no file of the game's.
bool dropFiles(sqlite3* database, const std::set<std::string, std::less<>>& paths,
               const std::vector<std::int64_t>& rows) {
    for (const std::string& path : paths) {
        Statement drop(database, "DELETE FROM files WHERE path = ?");
        drop.bind(1, path);
        if (drop.step() != SQLITE_DONE)
            return false;
    }
    for (const std::int64_t row : rows) {
        Statement drop(database, "DELETE FROM files WHERE rowid = ?");
        drop.bind(1, row);
        if (drop.step() != SQLITE_DONE)
            return false;
    }
    return true;
}

bool isEmptyFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 && !error;
}

Preferences::Trouble troubleOfStore(int result) {
    switch (result & 0xff) {
    case SQLITE_FULL: return Preferences::Trouble::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return Preferences::Trouble::ReadOnly;
    default: return Preferences::Trouble::Failed;
    }
}

Preferences::Trouble troubleOfFile(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return Preferences::Trouble::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return Preferences::Trouble::ReadOnly;
    default: return Preferences::Trouble::Failed;
    }
}

// Why the store could not be made or opened; a full disk in the words the player is told it in during play.
std::string whyNot(int result) {
    return troubleOfStore(result) == Preferences::Trouble::DiskFull ? "the disk is full" : sqlite3_errstr(result);
}

// SQLite's files beside a store.
const std::initializer_list<std::string_view> kSideFiles = {"-wal", "-shm", "-journal"};

void removeStore(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    for (const std::string_view side : kSideFiles)
        std::filesystem::remove(file.string() + std::string(side), ignored);
}

// Makes a new store whole in one file beside the store, to be given the store's name: an empty or half-made
// file under that name is never one of ours, after a kill during the first start or on a full disk alike.
// Leaves nothing behind and throws FatalError when it can't.
std::filesystem::path freshStore(const std::filesystem::path& file) {
    const std::filesystem::path fresh = file.string() + ".new";
    removeStore(fresh);
    sqlite3* database = nullptr;
    int result = sqlite3_open_v2(fresh.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The schema is committed with a journal of its own and synced; then the store is set to keep a log, which
    // it leaves empty.
    for (const char* step : {"BEGIN", kSchema, "COMMIT"})
        if (result == SQLITE_OK)
            result = execute(database, step);
    if (result == SQLITE_OK) {
        Statement mode(database, "PRAGMA journal_mode=WAL");
        result = mode.step() != SQLITE_ROW ? sqlite3_errcode(database)
                 : mode.text(0) == "wal"   ? SQLITE_OK
                                           : SQLITE_IOERR;
    }
    const int closed = sqlite3_close(database);
    // A log left beside the new file holds some of it.
    std::error_code error;
    if (result == SQLITE_OK)
        result = closed != SQLITE_OK                                       ? closed
                 : std::filesystem::exists(fresh.string() + "-wal", error) ? SQLITE_IOERR
                                                                           : SQLITE_OK;
    if (result != SQLITE_OK) {
        removeStore(fresh);
        throw FatalError(fmt::format("can't make {}: {}", file.string(), whyNot(result)));
    }
    return fresh;
}

// Gives the new store the store's name.
void place(const std::filesystem::path& fresh, const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::rename(fresh, file, error);
    if (error) {
        removeStore(fresh);
        throw FatalError(fmt::format("can't make {}: {}", file.string(), error.message()));
    }
    syncFolderOf(file);
}

bool isDamaged(int result) {
    return result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
}

} // namespace

void Preferences::Close::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

Preferences::Preferences(const std::filesystem::path& file) : folder_(file.parent_path()) {
    // A store that can be read and not written would lose all that the game does.
    if (const int descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC); descriptor >= 0)
        ::close(descriptor);
    else if (errno == EACCES || errno == EPERM || errno == EROFS)
        throw FatalError(fmt::format("can't write to {}: {}", file.string(), std::strerror(errno)));
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found)
        place(freshStore(file), file);
    // An empty file is a store whose content never reached the disk, as after a power cut: damaged.
    int result = isEmptyFile(file) ? SQLITE_NOTADB : open(file);
    if (isDamaged(result)) {
        if (database_)
            sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        database_.reset();
        values_.clear();
        kept_.clear();
        // The new store is made first: when there is no room for it, the damaged one stays where the next
        // start finds it.
        const std::filesystem::path fresh = freshStore(file);
        damagedCopy_ = moveAside(file, kSideFiles);
        if (damagedCopy_) {
            log::warning("the preference store was damaged and is kept as {}", damagedCopy_->string());
            place(fresh, file);
            result = open(file);
        } else {
            removeStore(fresh);
        }
    }
    if (result == SQLITE_READONLY)
        throw FatalError(fmt::format("can't write to {}: it is read-only", file.string()));
    if (result != SQLITE_OK)
        throw FatalError(fmt::format("can't open {}: {}", file.string(), whyNot(result)));
}

Preferences::~Preferences() = default;

int Preferences::open(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    database_.reset(database);
    if (result == SQLITE_OK)
        result = execute(database, "PRAGMA locking_mode=EXCLUSIVE");
    // A database that holds no values is not one of the game's stores, whatever else it holds; it is seen
    // before anything is written to it.
    if (result == SQLITE_OK) {
        Statement values(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
        result = values.step() != SQLITE_ROW                 ? sqlite3_errcode(database)
                 : sqlite3_column_int(values.handle, 0) == 0 ? SQLITE_NOTADB
                                                             : SQLITE_OK;
    }
    if (result == SQLITE_OK)
        result = execute(database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    if (result == SQLITE_OK)
        result = execute(database, kSchema);
    if (result != SQLITE_OK)
        return result;
    if (sqlite3_db_readonly(database, "main") == 1)
        return SQLITE_READONLY;
    Statement check(database, "PRAGMA quick_check");
    if (check.step() != SQLITE_ROW || check.text(0) != "ok")
        return SQLITE_CORRUPT;
    Statement rows(database, "SELECT key, value FROM prefs");
    while ((result = rows.step()) == SQLITE_ROW)
        values_[rows.text(0)] = rows.value(1);
    if (result != SQLITE_DONE)
        return result;
    Statement files(database, "SELECT rowid, path, content FROM files");
    while ((result = files.step()) == SQLITE_ROW)
        kept_.push_back(
            {sqlite3_column_int64(files.handle, 0),
             sqlite3_column_type(files.handle, 1) == SQLITE_NULL ? std::nullopt : std::optional(files.text(1)),
             files.text(2)});
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

void Preferences::admitFiles(const std::set<std::string, std::less<>>& names) {
    for (Kept& kept : kept_) {
        // A row names a file by its name, or by its path in the store's own folder.
        std::error_code error;
        const std::filesystem::path path = kept.path.value_or("");
        const bool inFolder =
            !path.empty() &&
            (!path.has_parent_path() ||
             (path.is_absolute() && std::filesystem::equivalent(path.parent_path(), folder_, error)));
        if (inFolder && names.contains(path.filename().string())) {
            unwritten_[(folder_ / path.filename()).string()] = {std::move(kept.content), true, *kept.path};
            continue;
        }
        log::warning("the store kept a file to write at \"{}\", which is none of the game's; it is dropped",
                     kept.path.value_or("(none)"));
        dropped_.push_back(kept.row);
    }
    kept_.clear();
    // Files whose content was committed and maybe not written before the game ended.
    writeFiles();
}

const Preferences::Value* Preferences::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

template <class T> const T* Preferences::typed(std::string_view key) const {
    const Value* value = find(key);
    if (value && !std::holds_alternative<T>(*value))
        reportMalformed(key);
    return std::get_if<T>(value);
}

int Preferences::getInt(std::string_view key, int fallback) const {
    const auto* value = typed<std::int64_t>(key);
    return value ? int(std::clamp<std::int64_t>(*value, INT_MIN, INT_MAX)) : fallback;
}

std::string Preferences::getText(std::string_view key, std::string_view fallback) const {
    const auto* value = typed<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::set(std::string_view key, Value value) {
    if (const Value* old = find(key); old && *old == value)
        return;
    values_.insert_or_assign(std::string(key), std::move(value));
    changed_.emplace(key);
}

void Preferences::remove(std::string_view key) {
    if (values_.erase(std::string(key)) > 0)
        changed_.emplace(key);
}

void Preferences::clear() {
    for (const auto& [key, value] : values_)
        changed_.insert(key);
    values_.clear();
    unwritten_.clear();
    written_.clear();
    kept_.clear();
    dropped_.clear();
    clearFiles_ = true;
}

void Preferences::writeFile(const std::filesystem::path& file, std::string content) {
    if (file.parent_path() != folder_)
        throw std::invalid_argument(fmt::format("the store writes only files beside it, not {}", file.string()));
    Unwritten& entry = unwritten_[file.string()];
    // A row kept under another path goes with the transaction that keeps this one.
    if (!entry.row.empty() && entry.row != file.filename().string())
        written_.insert(entry.row);
    entry = {std::move(content), false, file.filename().string()};
}

const std::string* Preferences::unwrittenFile(const std::filesystem::path& file) const {
    const auto found = unwritten_.find(file.string());
    return found == unwritten_.end() ? nullptr : &found->second.content;
}

void Preferences::reportMalformed(std::string_view key) const {
    if (reported_.emplace(key).second)
        log::warning("the stored value \"{}\" is malformed or out of range", key);
}

bool Preferences::writeChanges() {
    for (const std::string& key : changed_) {
        const Value* value = find(key);
        Statement change(database_.get(),
                         value ? "REPLACE INTO prefs VALUES (?, ?)" : "DELETE FROM prefs WHERE key = ?");
        change.bind(1, key);
        if (value)
            std::visit([&](const auto& held) { change.bind(2, held); }, *value);
        if (change.step() != SQLITE_DONE)
            return false;
    }
    return true;
}

bool Preferences::transaction() {
    sqlite3* database = database_.get();
    // A file is written once the commit that holds its content is on the disk, so that after a power cut the
    // store is never behind a file; other commits may reach the disk later.
    if (!syncCommits(std::ranges::any_of(unwritten_, [](const auto& file) { return !file.second.stored; })))
        return false;
    if (execute(database, "BEGIN") != SQLITE_OK || !writeChanges())
        return false;
    if (clearFiles_ && execute(database, "DELETE FROM files") != SQLITE_OK)
        return false;
    if (!dropFiles(database, written_, dropped_))
        return false;
    for (const auto& [path, file] : unwritten_) {
        if (file.stored)
            continue;
        Statement keep(database, "REPLACE INTO files VALUES (?, ?)");
        keep.bind(1, file.row);
        keep.bind(2, file.content);
        if (keep.step() != SQLITE_DONE)
            return false;
    }
    return execute(database, "COMMIT") == SQLITE_OK;
}

bool Preferences::syncCommits(bool sync) {
    if (sync != syncCommits_) {
        if (execute(database_.get(), sync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL") != SQLITE_OK)
            return false;
        syncCommits_ = sync;
    }
    return true;
}

void Preferences::writeFiles() {
    for (auto file = unwritten_.begin(); file != unwritten_.end();) {
        if (!file->second.stored) {
            ++file;
            continue;
        }
        try {
            writeFileAtomically(file->first, file->second.content);
            written_.insert(file->second.row);
            file = unwritten_.erase(file);
        } catch (const std::system_error& failure) {
            fail(troubleOfFile(failure.code().value()), failure.what());
            ++file;
        }
    }
    // Content that is in its file is dropped from the store. Should that fail, the next transaction drops it;
    // until then a restart only writes the same content again.
    if (written_.empty() && dropped_.empty())
        return;
    sqlite3* database = database_.get();
    if (syncCommits(false) && execute(database, "BEGIN") == SQLITE_OK && dropFiles(database, written_, dropped_) &&
        execute(database, "COMMIT") == SQLITE_OK) {
        written_.clear();
        dropped_.clear();
    } else
        execute(database, "ROLLBACK");
}

void Preferences::fail(Trouble trouble, const std::string& what) {
    if (trouble_ == Trouble::None)
        log::error("progress can't be saved: {}", what);
    trouble_ = trouble;
}

bool Preferences::commit() {
    const bool due = !changed_.empty() || clearFiles_ ||
                     std::ranges::any_of(unwritten_, [](const auto& file) { return !file.second.stored; });
    if (due) {
        if (!transaction()) {
            sqlite3* database = database_.get();
            const int result = sqlite3_extended_errcode(database);
            const std::string what = sqlite3_errmsg(database);
            execute(database, "ROLLBACK");
            fail(troubleOfStore(result), what);
            return false;
        }
        changed_.clear();
        written_.clear();
        dropped_.clear();
        clearFiles_ = false;
        for (auto& [path, file] : unwritten_)
            file.stored = true;
        writeFiles();
    }
    if (saved())
        trouble_ = Trouble::None;
    return true;
}

void Preferences::flush() {
    if (commit() && !unwritten_.empty()) {
        writeFiles();
        if (saved())
            trouble_ = Trouble::None;
    }
}

} // namespace engine
