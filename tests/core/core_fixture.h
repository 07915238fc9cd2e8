#pragma once

#include "support/test_game.h"

namespace core_test {

using namespace prelude;

// The warning and error lines logged while it exists.
class LoggedLines {
public:
    LoggedLines()
        : listener_([this](engine::log::Level level, const std::string& line) {
              if (level >= engine::log::Level::Warning)
                  lines_.push_back(line);
          }) {}

    bool contains(std::string_view part) const {
        return std::ranges::any_of(lines_, [&](const std::string& line) { return line.find(part) != line.npos; });
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    engine::log::Listener listener_;
};

// A copy of the game's packaged data, to be changed by a test, next to the game's own pictures and sounds.
class PackageCopy {
public:
    PackageCopy();
    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path data(const std::string& relativePath) const { return folder() / "data" / relativePath; }
    void write(const std::string& relativePath, std::string_view content) const;

private:
    drive::TemporaryFolder folder_;
};

} // namespace core_test
