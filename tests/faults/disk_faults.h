#pragma once

// Faults of the disk under the folders given, for the program that links this: the system's own calls that
// write, sync and rename files are stood in for, so the game's store and files meet them as they would a full
// disk or the end of the process.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace faults {

struct DiskFaults {
    // Only files whose path begins with this are touched; empty: none.
    static void watch(const std::filesystem::path& folder);
    // Each write to a watched file fails as on a full disk.
    static void fill(bool full);
    // The watched folder lies on a disk of this many free bytes, all its files counted as taking their size:
    // a write that would make them larger fails as on a full disk. Nothing: as much as the real disk has.
    static void room(std::optional<std::uintmax_t> bytes);
    // The watched folder lies on a read-only file system: making a folder there fails.
    static void readOnly(bool readOnly);
    // Calls `before(n, what)` before the n-th (from 1) write, sync or rename of a watched file, `what` being
    // the call and the file's name.
    static void count(std::function<void(int, const std::string&)> before);
    static void reset();
};

} // namespace faults
