#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

std::optional<std::string> readFile(const std::filesystem::path& file);

// Replaces the file as a whole or not at all, also when the program is killed or the power cut; the new content
// is on the disk when it returns. Throws std::system_error.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// Puts on the disk the names last given in the file's folder, such as its own after a rename.
void syncFolderOf(const std::filesystem::path& file);

// Renames a damaged file to the first "NAME.damaged-N" that is free for it and for its side files (NAME followed
// by one of the suffixes), renames those that exist along with it, and gives that path; nothing when it can't.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::initializer_list<std::string_view> sideFiles = {});

// Creates the data folder and keeps other games out of it. Throws FatalError.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

private:
    int descriptor_;
};

} // namespace engine
