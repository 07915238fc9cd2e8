#include "engine/store/preferences.h"

#include "engine/base/log.h"
#include "engine/store/files.h"

#include <algorithm>
#include <climits>
#include <sqlite3.h>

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

} // namespace

void Preferences::Close::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

Preferences::Preferences(const std::filesystem::path& file) {
    int result = open(file);
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) {
        sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        database_.reset();
        values_.clear();
        damagedCopy_ = moveAside(file);
        if (damagedCopy_) {
            std::error_code ignored;
            std::filesystem::rename(file.string() + "-wal", damagedCopy_->string() + "-wal", ignored);
            log::warning("the preference store was damaged and is kept as {}", damagedCopy_->string());
            result = open(file);
        }
    }
    if (result != SQLITE_OK)
        throw FatalError(fmt::format("can't open {}: {}", file.string(), sqlite3_errstr(result)));
}

Preferences::~Preferences() = default;

int Preferences::open(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    int result = sqlite3_open(file.c_str(), &database);
    database_.reset(database);
    if (result == SQLITE_OK)
        result = execute(database, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                                   "PRAGMA synchronous=NORMAL;"
                                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)");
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
    return result == SQLITE_DONE ? SQLITE_OK : result;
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

void Preferences::commit() {
    if (changed_.empty())
        return;
    sqlite3* database = database_.get();
    if (execute(database, "BEGIN") == SQLITE_OK && writeChanges() && execute(database, "COMMIT") == SQLITE_OK) {
        changed_.clear();
        failing_ = false;
        return;
    }
    if (!std::exchange(failing_, true))
        log::error("progress can't be saved: {}", sqlite3_errmsg(database));
    execute(database, "ROLLBACK");
}

} // namespace engine
