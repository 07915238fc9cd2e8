// Saving a layout: which balls a line holds, and what the file keeps.
#include "engine/base/strings.h"
#include "match/layout_editor.h"
#include "support/test_game.h"

#include <fstream>

namespace {

using namespace prelude;
namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    return engine::readFile(file).value_or("<missing>");
}

TEST(LayoutEditor, ALineHoldsExactlyTheBallsInPlay) {
    std::vector<std::optional<Vec3>> balls(16);
    balls[0] = Vec3{5.2f, -9.92f, 0.5f}; // the cue ball beyond x = 5 is still on the table
    balls[3] = Vec3{-1.25f, -9.92f, 0};
    balls[9] = Vec3{5.1f, -9.92f, -2};
    balls[12] = Vec3{0.000001f, -9.92f, -0.000001f}; // decimal text, never an exponent
    EXPECT_EQ(match::layoutLineOf(balls), "0,5.2,-9.92,0.5|3,-1.25,-9.92,0|9,5.1,-9.92,-2|12,0,-9.92,0");
}

TEST(LayoutEditor, SavesAppendAndReplaceWithoutLosingLevels) {
    support::TestGame game;
    const fs::path file = game.dataFolder() / "Challenge.txt";
    std::vector<std::string> lines{"a", "b", "c"};
    { std::ofstream(file) << "a\nb\nc"; }

    EXPECT_EQ(match::saveLayout(lines, 3, "d", file), match::LayoutSave::Saved);
    EXPECT_EQ(read(file), "a\nb\nc\nd");
    // The appended level is among the lines now, so rewriting level 0 keeps it.
    EXPECT_EQ(match::saveLayout(lines, 0, "A", file), match::LayoutSave::Saved);
    EXPECT_EQ(read(file), "A\nb\nc\nd");
    EXPECT_EQ(match::saveLayout(lines, -1, "e", file), match::LayoutSave::Saved);
    EXPECT_EQ(read(file), "A\nb\nc\nd\ne");

    EXPECT_EQ(match::saveLayout(lines, 6, "x", file), match::LayoutSave::BadIndex);
    EXPECT_EQ(read(file), "A\nb\nc\nd\ne");

    std::vector<std::string> none;
    const fs::path fresh = game.dataFolder() / "Fresh.txt";
    EXPECT_EQ(match::saveLayout(none, 0, "only", fresh), match::LayoutSave::Saved);
    EXPECT_EQ(read(fresh), "only");
}

TEST(LayoutEditor, AFailedSaveIsReportedAndChangesNothing) {
    support::TestGame game;
    const fs::path folder = game.dataFolder() / "no-such-folder";
    std::vector<std::string> lines{"a"};
    EXPECT_EQ(match::saveLayout(lines, 0, "b", folder / "Challenge.txt"), match::LayoutSave::Failed);
    EXPECT_EQ(lines, std::vector<std::string>{"a"});

    // Nothing was read from a file that holds levels: writing it anew would lose them.
    const fs::path unread = game.dataFolder() / "Unread.txt";
    { std::ofstream(unread) << "a\nb"; }
    std::vector<std::string> none;
    EXPECT_EQ(match::saveLayout(none, 0, "c", unread), match::LayoutSave::Failed);
    EXPECT_EQ(read(unread), "a\nb");
}

} // namespace
