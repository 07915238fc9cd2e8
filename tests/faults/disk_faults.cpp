#include "disk_faults.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace faults {
namespace {

struct State {
    std::string folder;
    bool full = false;
    bool readOnly = false;
    int calls = 0;
    std::function<void(int, const std::string&)> before;
    bool inside = false; // a call made from `before` is the test's own
};

State& state() {
    static State held;
    return held;
}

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
    return writes && held.full;
}

template <class F> F real(const char* name) {
    static_assert(sizeof(F) == sizeof(void*));
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

void DiskFaults::watch(const std::filesystem::path& folder) {
    std::error_code error;
    state().folder = folder.empty() ? std::string() : std::filesystem::weakly_canonical(folder, error).string();
}

void DiskFaults::fill(bool full) {
    state().full = full;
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

using faults::meet;
using faults::pathOf;
using faults::real;

extern "C" {

ssize_t write(int descriptor, const void* data, size_t size) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (meet(
            "write", [=] { return pathOf(descriptor); }, true)) {
        errno = ENOSPC;
        return -1;
    }
    return next(descriptor, data, size);
}

ssize_t pwrite64(int descriptor, const void* data, size_t size, off64_t offset) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (meet(
            "pwrite", [=] { return pathOf(descriptor); }, true)) {
        errno = ENOSPC;
        return -1;
    }
    return next(descriptor, data, size, offset);
}

int fsync(int descriptor) {
    static const auto next = real<int (*)(int)>("fsync");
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
