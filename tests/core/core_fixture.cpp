/*
 * Builds a temporary package whose data folder is a recursive copy, so `write` leaves the game's
 * own data alone.
 */
#include "core_fixture.h"

#include "app/game.h"
#include "engine/store/files.h"

namespace core_test {

PackageCopy::PackageCopy() {
    namespace fs = std::filesystem;
    const fs::path game = app::findPackage();
    // A relative link target would be resolved from the link's own folder, so `canonical` makes it
    // absolute first.
    fs::create_directory_symlink(fs::canonical(game / "baked"), folder() / "baked");
    fs::copy(fs::canonical(game / "data"), folder() / "data", fs::copy_options::recursive);
}

void PackageCopy::write(const std::string& relativePath, std::string_view content) const {
    std::filesystem::create_directories(data(relativePath).parent_path());
    engine::writeFileAtomically(data(relativePath), content);
}

} // namespace core_test
