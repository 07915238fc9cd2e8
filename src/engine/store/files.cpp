/*
 * Reads and replaces whole files, moves damaged ones aside and keeps a second process out of a
 * data folder. New content is written beside the old file, flushed and renamed over it, so a
 * reader finds either the old content or the new. FolderLock holds its lock for as long as the
 * object lives.
 */
#include "engine/store/files.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

void writeFileAtomically(const fs::path& file, std::string_view content) {
    const std::string temporary = file.string() + ".tmp";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = descriptor >= 0;
    while (ok && !content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        ok = written > 0 || errno == EINTR;
        // A write may take only part of the content, and an interrupted one returns -1, which
        // counts as nothing written; the loop goes on with what is left.
        content.remove_prefix(std::size_t(std::max<ssize_t>(written, 0)));
    }
    // Flushed before the rename, or a crash could leave the final name on incomplete data.
    ok = ok && ::fsync(descriptor) == 0 && ::rename(temporary.c_str(), file.c_str()) == 0;
    // Saved now, because close and unlink may overwrite errno.
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!ok) {
        ::unlink(temporary.c_str());
        throw std::system_error(error, std::generic_category(), file.string());
    }
    syncFolderOf(file);
}

void syncFolderOf(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::optional<fs::path> moveAside(const fs::path& file, std::initializer_list<std::string_view> sideFiles) {
    std::error_code error;
    const auto taken = [&](const fs::path& name) {
        // Looks at the link itself, so a dangling symbolic link also counts as taken.
        return fs::symlink_status(name, error).type() != fs::file_type::not_found;
    };
    fs::path target;
    // Tries .damaged-1, .damaged-2 and so on until the name is free together with all its side
    // names, so the whole set shares one number.
    for (int n = 1;
         target.empty() || taken(target) ||
         std::ranges::any_of(sideFiles,
                             [&](std::string_view side) { return taken(target.string() + std::string(side)); });
         ++n)
        target = fmt::format("{}.damaged-{}", file.string(), n);
    fs::rename(file, target, error);
    if (error)
        return std::nullopt;
    // A side file that can't be moved doesn't undo the main move; the target is returned all the
    // same.
    for (const std::string_view side : sideFiles)
        if (taken(file.string() + std::string(side)))
            fs::rename(file.string() + std::string(side), target.string() + std::string(side), error);
    return target;
}

FolderLock::FolderLock(const fs::path& folder) {
    std::error_code error;
    if (fs::create_directories(folder, error); error)
        throw FatalError(fmt::format("can't make the data folder {}: {}", folder.string(), error.message()));
    descriptor_ = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0)
        throw FatalError(
            fmt::format("can't write to the data folder {}: {}", folder.string(), std::strerror(errno)));
    // Fails at once instead of waiting for the holder. The descriptor must be closed by hand, as a
    // constructor that throws never reaches the destructor.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor_);
        throw FatalError(fmt::format("another game is already running on {}", folder.string()));
    }
}

FolderLock::~FolderLock() {
    ::close(descriptor_);
}

} // namespace engine
