#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

std::optional<std::string> readFile(const std::filesystem::path& file);

// Replaces the file as a whole or not at all, also when the program is killed. Throws std::system_error.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// Renames a damaged file to the first free "NAME.damaged-N" and gives that path; nothing when it can't.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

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
