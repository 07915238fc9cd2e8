// The player's store and files survive kills and damage; the data folder admits one game at a time.
#include "engine/base/log.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "support/test_game.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Preferences;

// Runs `work` in a child process and kills it after `micros`.
void killDuring(const std::function<void()>& work, int micros) {
    // The child works on a copy of the parent's memory, so nothing `work` changes in variables
    // comes back; only what it wrote to files can be checked afterwards.
    const pid_t child = fork();
    if (child == 0) {
        work();
        // Leaves without running exit handlers or flushing inherited stdio buffers, which belong
        // to the parent's test run.
        _exit(0);
    }
    usleep(useconds_t(micros));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so the caller never reads the files beside a live
    // writer, and no zombie stays behind.
    waitpid(child, nullptr, 0);
}

TEST(Store, KilledAtAnyMomentKeepsWholeFrames) {
    drive::TemporaryFolder folder;
    const fs::path file = folder.path() / "preferences.db";
    // The fixed seed repeats the same delays on each run, though scheduling still moves the exact
    // point of the kill.
    std::mt19937 random(7);
    std::int64_t last = 0;
    for (int round = 0; round < 12; ++round) {
        killDuring(
            [&] {
                Preferences store(file);
                // Carries on from the last committed frame: after 41 it starts at 42. The loop has
                // no end of its own; only the kill stops it.
                for (int frame = store.getInt("a") + 1;; ++frame) {
                    // A frame pays and receives together.
                    store.setInt("a", frame);
                    store.setText("b", std::to_string(frame));
                    store.commit();
                }
            },
            int(2000 + random() % 20000));
        // Lives until the end of the round, so the parent has closed its store before the next
        // fork.
        Preferences store(file);
        EXPECT_FALSE(store.damagedCopy());
        // Both values come from one commit and must agree. The "0" covers a kill before the first
        // commit, when neither key exists yet.
        EXPECT_EQ(std::to_string(store.getInt("a")), store.getText("b", "0"));
        // Equality is allowed, since a round may be killed before it commits anything new.
        EXPECT_GE(store.getInt("a"), last);
        last = store.getInt("a");
    }
    // Without any commit the checks above would pass on an empty store.
    EXPECT_GT(last, 0);
}

TEST(Store, AFileIsReplacedWholeOrNotAtAll) {
    drive::TemporaryFolder folder;
    const fs::path file = folder.path() / "BallRoom.json";
    // A whole file stands before the first kill, so every later read must find one.
    engine::writeFileAtomically(file, std::string(50000, 'a'));
    std::mt19937 random(3);
    for (int round = 0; round < 12; ++round) {
        killDuring(
            [&] {
                for (char letter = 'b';; letter = letter == 'z' ? 'a' : char(letter + 1))
                    engine::writeFileAtomically(file, std::string(50000, letter));
            },
            int(1000 + random() % 10000));
        // A missing file reads as empty and fails the size check. Each write repeats a single
        // letter, so a second letter would mean two writes were mixed.
        const std::string content = engine::readFile(file).value_or("");
        ASSERT_EQ(content.size(), 50000u);
        EXPECT_EQ(content.find_first_not_of(content[0]), std::string::npos);
    }
}

TEST(Store, ADamagedStoreIsKeptAsideAndANewOneStarts) {
    drive::TemporaryFolder folder;
    const fs::path file = folder.path() / "preferences.db";
    const std::string noise =
        "these bytes are not a database, though the file is long enough " + std::string(4000, 'x');
    engine::writeFileAtomically(file, noise);
    {
        Preferences store(file);
        // Stops the test here on failure, because the next line dereferences the optional.
        ASSERT_TRUE(store.damagedCopy());
        EXPECT_EQ(engine::readFile(*store.damagedCopy()), noise);
        EXPECT_FALSE(store.has("a"));
        store.setInt("a", 5);
        store.commit();
    }
    Preferences again(file);
    EXPECT_FALSE(again.damagedCopy());
    EXPECT_EQ(again.getInt("a"), 5);
}

// A damaged store goes aside under a number that is free for it and its log alike, so that what an earlier
// one left is never written over.
TEST(Store, ADamagedStoreAndItsLogGoAsideUnderAFreeNumber) {
    drive::TemporaryFolder folder;
    const fs::path file = folder.path() / "preferences.db";
    engine::writeFileAtomically(file, std::string(4096, 'z'));
    engine::writeFileAtomically(file.string() + "-wal", "the log of this one");
    // Number 1 is now taken for the log but free for the store, so both must move on to 2.
    engine::writeFileAtomically(file.string() + ".damaged-1-wal", "the log of an earlier one");
    Preferences store(file);
    EXPECT_EQ(store.damagedCopy(), file.string() + ".damaged-2");
    EXPECT_EQ(engine::readFile(file.string() + ".damaged-1-wal"), "the log of an earlier one");
    EXPECT_EQ(engine::readFile(file.string() + ".damaged-2-wal"), "the log of this one");
    EXPECT_TRUE(engine::readFile(file.string() + ".damaged-2") == std::string(4096, 'z'));
}

TEST(Store, ADamagedStoreIsToldToThePlayer) {
    drive::TemporaryFolder folder;
    engine::writeFileAtomically(folder.path() / "preferences.db", std::string(4096, 'z'));
    support::TestGame game({.dataFolder = folder.path()});
    game.expectProblem("damaged");
    game.wait(1);
    bool told = false;
    for (const engine::Node* node : game.activeNodes())
        if (const auto* text = node->get<engine::Text>())
            told |= text->text().find("preferences.db.damaged-1") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST(Store, TheDataFolderAdmitsOneGame) {
    drive::TemporaryFolder folder;
    engine::FolderLock first(folder.path());
    try {
        engine::FolderLock second(folder.path());
        ADD_FAILURE() << "a second game shared the folder";
    } catch (const engine::FatalError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("already running"));
    }
    try {
        // The kernel provides /proc and lets nobody create a folder there, not even root.
        engine::FolderLock unwritable("/proc/eightball");
        ADD_FAILURE() << "an unwritable folder was taken";
    } catch (const engine::FatalError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("/proc/eightball"));
    }
}

} // namespace
