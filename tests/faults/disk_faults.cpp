#include "disk_faults.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace faults {
namespace {

struct State {
    std::string folder;
    bool full = false;
    std::optional<std::uintmax_t> room;
    bool readOnly = false;
    int calls = 0;
    std::function<void(int, const std::string&)> before;
    bool inside = false; // a call made from `before` is the test's own
};

State& state() {
    static State held;
    return held;
}

// readlink adds no terminating zero, so the string is made from the length it returns. Failure
// gives an empty path, which `meet` takes as unwatched.
std::string pathOf(int descriptor) {
    char link[PATH_MAX];
    const std::string proc = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t size = readlink(proc.c_str(), link, sizeof link - 1);
    return size > 0 ? std::string(link, std::size_t(size)) : std::string();
}

// True when the call must fail as on a full disk.
template <class Path> bool meet(const char* call, const Path& pathOfCall, bool writes) {
    State& held = state();
    if (held.folder.empty() || held.inside)
        return false;
    const std::string path = pathOfCall();
    if (!path.starts_with(held.folder))
        return false;
    if (held.before) {
        held.inside = true;
        held.before(++held.calls, std::string(call) + " " + std::filesystem::path(path).filename().string());
        held.inside = false;
    }
    // `full` is read after `before` has run, so a callback that calls fill(true) at n = 3 makes
    // that third call fail, if it is a write.
    return writes && held.full;
}

// The bytes that the files of the watched folder take.
std::uintmax_t usedRoom(const std::string& folder) {
    std::uintmax_t used = 0;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
        if (entry->is_regular_file(error))
            used += entry->file_size(error);
    return used;
}

// True when writing `size` bytes at `offset` (the file's own position when none) must fail for want of room.
bool beyondRoom(int descriptor, std::optional<off64_t> offset, std::size_t size) {
    State& held = state();
    if (!held.room || held.inside)
        return false;
    struct stat64 file {};
    if (fstat64(descriptor, &file) != 0 || !S_ISREG(file.st_mode) || !pathOf(descriptor).starts_with(held.folder))
        return false;
    // With O_APPEND the data goes to the end of the file, wherever the position stands.
    if (!offset)
        offset = (fcntl(descriptor, F_GETFL) & O_APPEND) ? file.st_size : lseek64(descriptor, 0, SEEK_CUR);
    // Only growth takes room: 30 bytes at offset 90 of a 100-byte file end at 120 and need 20.
    // Filling the room exactly is still allowed, and a write inside the file passes even when none
    // is left.
    const off64_t end = *offset + off64_t(size);
    const auto growth = std::uintmax_t(std::max<off64_t>(0, end - file.st_size));
    return growth > 0 && usedRoom(held.folder) + growth > *held.room;
}

template <class F> F real(const char* name) {
    static_assert(sizeof(F) == sizeof(void*));
    // RTLD_NEXT skips the definition made here; a plain call by name would come back to it for
    // ever.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

void DiskFaults::watch(const std::filesystem::path& folder) {
    std::error_code error;
    // /proc gives resolved paths, so links in the folder's path must be resolved too or nothing
    // would match; the weak form accepts a folder not yet made.
    state().folder = folder.empty() ? std::string() : std::filesystem::weakly_canonical(folder, error).string();
}

void DiskFaults::fill(bool full) {
    state().full = full;
}

void DiskFaults::room(std::optional<std::uintmax_t> bytes) {
    state().room = bytes;
}

void DiskFaults::readOnly(bool readOnly) {
    state().readOnly = readOnly;
}

void DiskFaults::count(std::function<void(int, const std::string&)> before) {
    state().calls = 0;
    state().before = std::move(before);
}

void DiskFaults::reset() {
    state() = {};
}

} // namespace faults

using faults::beyondRoom;
using faults::meet;
using faults::pathOf;
using faults::real;

extern "C" {

ssize_t write(int descriptor, const void* data, size_t size) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    // `meet` goes first, so that the callback hears of the write even when the room then refuses
    // it.
    if (meet(
            "write", [=] { return pathOf(descriptor); }, true) ||
        beyondRoom(descriptor, std::nullopt, size)) {
        errno = ENOSPC;
        return -1;
    }
    return next(descriptor, data, size);
}

ssize_t pwrite64(int descriptor, const void* data, size_t size, off64_t offset) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (meet(
            "pwrite", [=] { return pathOf(descriptor); }, true) ||
        beyondRoom(descriptor, offset, size)) {
        errno = ENOSPC;
        return -1;
    }
    return next(descriptor, data, size, offset);
}

int fsync(int descriptor) {
    static const auto next = real<int (*)(int)>("fsync");
    // The result is dropped: a sync is reported to the callback but goes ahead on a full disk.
    meet(
        "fsync", [=] { return pathOf(descriptor); }, false);
    return next(descriptor);
}

int fdatasync(int descriptor) {
    static const auto next = real<int (*)(int)>("fdatasync");
    meet(
        "fdatasync", [=] { return pathOf(descriptor); }, false);
    return next(descriptor);
}

int rename(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    // The new name decides whether the file is watched, and it need not exist yet.
    meet(
        "rename",
        [=] {
            std::error_code error;
            return std::filesystem::weakly_canonical(to, error).string();
        },
        false);
    return next(from, to);
}

int mkdir(const char* path, mode_t mode) {
    static const auto next = real<int (*)(const char*, mode_t)>("mkdir");
    const faults::State& held = faults::state();
    std::error_code error;
    if (held.readOnly && !held.folder.empty() &&
        std::filesystem::weakly_canonical(path, error).string().starts_with(held.folder)) {
        errno = EROFS;
        return -1;
    }
    return next(path, mode);
}

} // extern "C"
