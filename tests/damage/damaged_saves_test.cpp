// Damaged saves and stored values end in a playable game: the lobby opens, the billiard room and a game
// start, and random play goes on; or, where nothing can be played, in one clear message.
#include "core/define_data.h"
#include "core/game_manager.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "monkey/monkey.h"
#include "program/program.h"
#include "room/room_rules.h"
#include "support/test_game.h"

#include <climits>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
using support::TestGame;

// Every key the game stores, with the numbered families by their first members.
const std::vector<std::string> kKeys = {
    "ConsecutiveCommentDays",
    "CurrentBallRoomLevel",
    "FirstInstallationQVBiliardGame",
    "GetSuperMoney",
    "HasCueIndex0",
    "HasCueIndex6",
    "HasInHoleSpecialIndex0",
    "HasShootSpecialIndex0",
    "HasTableIndex0",
    "IsTodayComment",
    "LastResetDate",
    "LeaveTime",
    "NowRolepathIndex",
    "OutSuperMoney",
    "PlayerRoomAim",
    "PlayerRoomPower",
    "PlayerRoomRotate",
    "PlayerRoomTime",
    "RealNamePass",
    "RoomCollectingBills",
    "RoomPendingReward",
    "ShowSwitchBallRoomIndex",
    "StorageMax",
    "TempSaveOutSuperMoney",
    "Toogle2AllMax",
    "Toogle2ValueMax",
    "Toogle3AllMax",
    "Toogle3ValueMax",
    "Toogle4AllMax",
    "Toogle4ValueMax",
    "Toogle5AllMax",
    "Toogle5ValueMax",
    "UseCueIndex",
    "UseInHoleSpecialIndex",
    "UseShootSpecialIndex",
    "UseTableIndex",
    "consumeNum",
    "12345678consumeNum",
    "desktopconsumeNum",
    "elapsedTime",
    "isCommentSuccess",
    "qv_eightball_head_index",
    "qv_fesko_account_exp",
    "qv_fesko_account_level",
    "qv_fesko_can_get_bill",
    "qv_fesko_canexchange",
    "qv_fesko_challenge_index",
    "qv_fesko_diamond",
    "qv_fesko_energy",
    "qv_fesko_energy_restore_time",
    "qv_fesko_first_login_date",
    "qv_fesko_get_daily_package",
    "qv_fesko_get_daily_refresh_time",
    "qv_fesko_get_free_gold_count",
    "qv_fesko_get_free_gold_refresh_time",
    "qv_fesko_get_level_package_1",
    "qv_fesko_gold",
    "qv_fesko_gold_str",
    "qv_fesko_headindex",
    "qv_fesko_language",
    "qv_fesko_last_sign_date",
    "qv_fesko_lucky_target_reward_count",
    "qv_fesko_lucky_target_shoot_count",
    "qv_fesko_lucky_turn_count",
    "qv_fesko_lucky_turn_refresh_time",
    "qv_fesko_luckytargetindex",
    "qv_fesko_music",
    "qv_fesko_nickname",
    "qv_fesko_rank_exp",
    "qv_fesko_rank_level",
    "qv_fesko_rank_level_reward_0",
    "qv_fesko_refresh_lucky_shoot_time",
    "qv_fesko_saverefreshtime",
    "qv_fesko_shoot_left",
    "qv_fesko_sign_cue_is_get",
    "qv_fesko_sign_day",
    "qv_fesko_sound",
    "qv_fesko_ticket",
    "qv_fesko_totalround",
    "qv_fesko_vibrate",
    "qv_fesko_winround",
    "qv_pz3m_agree_privacy",
    "qv_pz3m_is_audlt",
    "qv_pz3m_player_birthday",
    "qv_pz3m_user_age",
    "recordTimeStampKey",
};

// Starts the game on the folder and plays it: the lobby, the billiard room's upgrade panel, a game at the
// table, then random play.
void expectPlayable(const fs::path& data) {
    {
        // The block closes this game before the random play opens the same folder.
        TestGame g({.settings = {"host.videos=true"}, .dataFolder = data});
        g.expectProblem(""); // damage is reported; what matters here is that the game goes on
        // A notice of what was repaired waits for its OK on the way.
        for (double waited = 0; g.engine().scene.name() != core::kHallScene; waited += 0.5) {
            // Counts the game seconds waited, so a start that hangs fails after 30 of them. The
            // assertion leaves this function alone, not the test that called it.
            ASSERT_LT(waited, 30) << "the lobby never opened";
            if (g.find("DialogPrompt/frame/buttons/btn_sure"))
                g.tap("DialogPrompt/frame/buttons/btn_sure");
            g.wait(0.5);
        }
        g.wait(0.5);
        // Whether the daily panel opens depends on stored dates, which may be damaged, so it is
        // closed only if it is there.
        if (g.find("panel_dailySign"))
            g.tapAndWait("panel_dailySign/frame/btn_close", 0.5);
        // How many popups wait depends on the stored values too. The limit of five keeps one that
        // never closes from holding the test forever.
        for (int popups = 0; popups < 5 && g.find("tapArea"); ++popups)
            g.tapAndWait("tapArea", 0.5);
        // A diamond pack, which counts what the player has spent.
        g.tapAndWait("btnShop", 0.3);
        g.tapAndWait("list_btnShopMode3", 0.3);
        g.tapAndWait("btn_diamond_0", 1.5);
        for (int popups = 0; popups < 5 && g.find("tapArea"); ++popups)
            g.tapAndWait("tapArea", 0.5);
        if (g.find("DialogPrompt/frame/buttons/btn_sure"))
            g.tapAndWait("DialogPrompt/frame/buttons/btn_sure", 0.3);
        g.tapAndWait("panel_shop/bar/btnGoHome", 0.3);
        g.tapAndWait("btnBilliardRoom", 1.5);
        g.tapAndWait("LevelBtn", 0.3);
        // A facility whose stored flag reads complete offers no upgrade.
        if (g.find("UpLevelBtn") && g.tapPoint(g.node("UpLevelBtn")))
            g.tapAndWait("UpLevelBtn", 0.3);
        g.run("start 0 0");
        g.run("settle");
        g.run("spin 1 1");
        g.run("shoot 1");
        g.run("settle");
        // The shot stays on the cloth, whatever the stored bonuses said.
        const auto balls = g.run("table")["balls"];
        ASSERT_EQ(balls.size(), 16u);
        for (const auto& ball : balls)
            if (ball["living"] == true) {
                // JSON writes a NaN as null, and get<double>() would throw on that, so the type is
                // checked before the distance.
                ASSERT_TRUE(ball["x"].is_number() && ball["z"].is_number()) << ball.dump();
                EXPECT_LT(std::abs(ball["x"].get<double>()), 6) << ball.dump();
                EXPECT_LT(std::abs(ball["z"].get<double>()), 4) << ball.dump();
            }
    }
    // The fixed seed repeats the same 150 actions on every run, so a finding can be reproduced.
    monkey::Monkey play({.seed = 5, .actions = 150, .dataFolder = data, .checkHoldings = false});
    if (const auto finding = play.run())
        ADD_FAILURE() << "action " << finding->action << ": " << finding->what << "\n" << finding->tree;
}

// A folder whose every stored value is set to one kind of damage.
struct Damage {
    // Becomes part of the test's name, so it must be unique within the suite and hold nothing but
    // letters, digits and underscores.
    std::string name;
    // Called once per key with the open store. It may write any type, whatever type the game keeps
    // under that key.
    std::function<void(engine::Preferences&, const std::string& key)> apply;
};

// gtest finds this by the argument's type and uses it in messages; without it a failure would
// print the bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

struct StoredValues : testing::TestWithParam<Damage> {};

TEST_P(StoredValues, AllDamagedAtOnceStillPlay) {
    drive::TemporaryFolder data;
    {
        // A good first run creates the store and the room files, so the damage falls on a complete
        // save. The game is closed at the end of the block, before the store is opened directly.
        TestGame g({.dataFolder = data.path()});
        g.reachLobby();
    }
    {
        engine::Preferences store(data.path() / "preferences.db");
        // All keys are damaged together, so no value can be repaired with the help of another that
        // is still good.
        for (const std::string& key : kKeys)
            GetParam().apply(store, key);
        // The damage has to be in the file before the store closes, or the game would start on
        // good values.
        store.commit();
    }
    expectPlayable(data.path());
}

// The values aim at different edges. The negative text has 21 digits, more than 64 bits hold; 400
// nines overflow even a double, whose limit is about 1.8e308; INT_MAX and INT_MIN overflow on the
// next step up or down; and a NaN fails every comparison, so a plain range check may let it
// through. Gone removes the keys, as in a save that never had them. None changes nothing and shows
// that the walk through the game works on a good save.
INSTANTIATE_TEST_SUITE_P(
    Damage, StoredValues,
    testing::Values(
        Damage{"Words", [](auto& store, const auto& key) { store.setText(key, "twelve"); }},
        Damage{"Empty", [](auto& store, const auto& key) { store.setText(key, ""); }},
        Damage{"Negative", [](auto& store, const auto& key) { store.setInt(key, -7); }},
        Damage{"NegativeText", [](auto& store, const auto& key) { store.setText(key, "-123456789012345678901"); }},
        Damage{"Largest", [](auto& store, const auto& key) { store.setInt(key, INT_MAX); }},
        Damage{"Smallest", [](auto& store, const auto& key) { store.setInt(key, INT_MIN); }},
        Damage{"Fraction", [](auto& store, const auto& key) { store.setFloat(key, 2.5f); }},
        Damage{"HugeText", [](auto& store, const auto& key) { store.setText(key, std::string(400, '9')); }},
        Damage{"NotANumber", [](auto& store, const auto& key) { store.setFloat(key, std::nanf("")); }},
        Damage{"Gone", [](auto& store, const auto& key) { store.remove(key); }},
        Damage{"None", [](auto&, const auto&) {}}),
    [](const auto& info) { return info.param.name; });

// One damaged file in the data folder, and the message of a game that can't start on it.
struct File {
    std::string name;
    std::string file;
    // Gets the full path and may leave anything there: other content, part of the old content or a
    // folder.
    std::function<void(const fs::path&)> damage;
    // Left empty, the game has to play on. Otherwise it must stop with one message that contains
    // this text.
    std::string fatal = {};
};

void PrintTo(const File& file, std::ostream* out) {
    *out << file.name;
}

struct DamagedFiles : testing::TestWithParam<File> {};

TEST_P(DamagedFiles, StillPlay) {
    drive::TemporaryFolder data;
    {
        // Writes a complete save first, since some kinds of damage edit what is there. The game
        // must be closed before the file is touched.
        TestGame g({.dataFolder = data.path()});
        g.reachLobby();
        g.wait(1);
    }
    GetParam().damage(data.path() / GetParam().file);
    if (GetParam().fatal.empty())
        return expectPlayable(data.path());
    // The exit status and the printed lines can be seen only from outside, so this case runs the
    // real program. The two SDL drivers let it run with neither a display nor a sound device.
    const program::Outcome outcome = program::run({program::gameProgram(), "--data-dir", data.path()},
                                                  {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    // Libraries may print lines of their own, so the message is looked for among those with the
    // program's prefix.
    std::vector<std::string> own;
    std::istringstream lines(outcome.output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("eightball:"))
            own.push_back(line);
    // ElementsAre with one matcher demands exactly one such line: neither silence nor a row of
    // follow-up errors will do.
    EXPECT_THAT(own, testing::ElementsAre(testing::HasSubstr(GetParam().fatal))) << outcome.output;
}

void write(const fs::path& file, const std::string& content) {
    std::error_code ignored;
    // Removes whatever has the name, be it a file or a folder. A missing one is no error, and any
    // other failure is ignored here, since the write that follows would meet it.
    fs::remove_all(file, ignored);
    engine::writeFileAtomically(file, content);
}

// A room record of room 1 with one member changed.
std::function<void(const fs::path&)> roomWith(const std::string& member, const std::string& value) {
    // Captures copies, because the function runs long after the arguments of roomWith are gone.
    return [member, value](const fs::path& file) {
        std::string text = engine::readFile(file).value_or("");
        // The closing quote and the colon are part of the search, so "Aim" doesn't stop at
        // "Aimmoney" or "AimLevel".
        const std::size_t at = text.find("\"" + member + "\":");
        ASSERT_NE(at, std::string::npos) << text;
        // The 3 covers the two quotes and the colon. For "Aim":0, the value starts 6 characters
        // after the first quote and ends at the next comma or brace.
        const std::size_t start = at + member.size() + 3, end = text.find_first_of(",}", start);
        // The value goes in as raw JSON, so 99 becomes a number, while a word has to bring its own
        // quotes.
        write(file, text.replace(start, end - start, value));
    };
}

std::function<void(const fs::path&)> content(const std::string& text) {
    return [text](const fs::path& file) { write(file, text); };
}

// The store cut short, or holding what it was never written with.
std::function<void(const fs::path&)> truncated(double share) {
    return [share](const fs::path& file) {
        const std::string whole = engine::readFile(file).value_or("");
        // The length is rounded down: half of 4097 bytes keeps the first 2048.
        write(file, whole.substr(0, std::size_t(double(whole.size()) * share)));
    };
}

std::function<void(const fs::path&)> sql(const std::string& statements) {
    return [statements](const fs::path& file) {
        sqlite3* database = nullptr;
        // SQLite would create a missing file here, so the game must have written the store before;
        // otherwise the statements would fail on an empty one.
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        // Runs the statements in order and stops at the first that fails. The check doesn't end
        // the function, so the database is closed either way.
        EXPECT_EQ(sqlite3_exec(database, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database);
        sqlite3_close(database);
    };
}

// The store cases damage the file as a whole, its tables or single values, and one puts garbage in
// the write-ahead log beside it. The room cases range from broken text to well-formed records with
// impossible numbers: room 99, a level of -1, 1000 steps done, or a level of 0 steps, which would
// be a division by zero if used as it stands. 1e300 is too large for a float, and 99999999999 for
// a 32-bit integer. Just the store that is a folder names a fatal message.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFiles,
    testing::Values(
        File{"StoreEmpty", "preferences.db", content("")}, File{"StoreHalf", "preferences.db", truncated(0.5)},
        File{"StoreHeaderOnly", "preferences.db", truncated(0.03)},
        File{"StoreWithoutItsTable", "preferences.db", sql("DROP TABLE prefs; CREATE TABLE other (a);")},
        File{"StoreWithAnotherTable", "preferences.db", sql("DROP TABLE prefs; CREATE TABLE prefs (a, b, c);")},
        File{"StoreWithBlobs", "preferences.db",
             sql("UPDATE prefs SET value = x'00ff00ff' WHERE key IN ('qv_fesko_gold_str', 'GetSuperMoney', "
                 "'FirstInstallationQVBiliardGame'); INSERT OR REPLACE INTO prefs VALUES "
                 "('qv_fesko_diamond', x'0102'), ('UseCueIndex', NULL), (NULL, 5);")},
        File{"StoreGarbageLog", "preferences.db-wal", content(std::string(5000, '\x7f'))},
        File{"StoreAFolder", "preferences.db",
             [](const fs::path& file) {
                 // The file has to go before a folder can take its name.
                 fs::remove(file);
                 fs::create_directory(file);
             },
             "preferences.db"},
        File{"RoomGarbage", "BallRoom.json", content("\x01\x02 not json")},
        File{"LobbyRoomGarbage", "HallFile.json", content("{\"BallRoom\":[{]}")},
        File{"LobbyRoomEmptyList", "HallFile.json", content("{\"BallRoom\":[]}")},
        File{"RoomEmptyList", "BallRoom.json", content("{\"BallRoom\":[]}")},
        File{"RoomNotAnObject", "BallRoom.json", content("[1,2,3]")},
        File{"RoomWrongTypes", "BallRoom.json", roomWith("AimLevel", "\"two\"")},
        File{"RoomNumberTooHigh", "BallRoom.json", roomWith("Level", "99")},
        File{"RoomNumberZero", "BallRoom.json", roomWith("Level", "0")},
        File{"LobbyRoomNumberNegative", "HallFile.json", roomWith("Level", "-4")},
        File{"FacilityLevelTooHigh", "BallRoom.json", roomWith("RotateLevel", "9")},
        File{"FacilityLevelNegative", "BallRoom.json", roomWith("PowerLevel", "-1")},
        File{"StepsBeyondTheLevel", "BallRoom.json", roomWith("Aimnumerator", "1000")},
        File{"StepsNegative", "BallRoom.json", roomWith("Timenumerator", "-3")},
        File{"NoStepsInTheLevel", "BallRoom.json", roomWith("Aimdenominator", "0")},
        File{"TimeHuge", "BallRoom.json", roomWith("Time", "1e300")},
        File{"ValueHuge", "BallRoom.json", roomWith("Aim", "99999999999")},
        File{"RoomAFolder", "BallRoom.json",
             [](const fs::path& file) {
                 // The same damage as for the store, but without a fatal text: a room can be
                 // rebuilt, so the game has to play on.
                 fs::remove(file);
                 fs::create_directory(file);
             }}),
    [](const auto& info) { return info.param.name; });

// The store's files still to be written are written only when they are the game's own room files in its
// data folder. A row that points anywhere else, or at no file, is dropped with a warning: it never writes
// over a file the player has, and never stops the game from saving.
TEST(StoredFiles, OnlyTheRoomFilesOfTheDataFolderAreWritten) {
    drive::TemporaryFolder data, elsewhere;
    {
        // Creates the store with its files table and both room files, then closes, so that the
        // rows below can be added from outside.
        TestGame g({.dataFolder = data.path()});
        g.reachLobby();
    }
    const fs::path victim = elsewhere.path() / "victim.txt";
    engine::writeFileAtomically(victim, "the player's own");
    // Begins with the data folder but leaves it through "..", so comparing the start of the path
    // would not be enough to refuse it.
    const fs::path throughParent = data.path() / ".." / elsewhere.path().filename() / "parent.txt";
    // Would land in the working directory of the test; the process number keeps runs at the same
    // time apart.
    const fs::path relative = fmt::format("stored-row-{}.txt", getpid());
    const fs::path room = data.path() / "BallRoom.json";
    std::string text = engine::readFile(room).value();
    // Replaces 16 characters by as many. The result is a valid record that differs in one step
    // done, which shows later whether this row was written.
    text.replace(text.find("\"Aimnumerator\":0"), 16, "\"Aimnumerator\":1");
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "preferences.db").c_str(), &database), SQLITE_OK);
    // Eight rows to drop and one to write. The bad ones are two files outside the folder, a
    // relative path, a file in the folder that is no room file, an empty path, no path, the data
    // folder itself and a path that ends in a slash. The good one comes last, so it is also a
    // check that a bad row doesn't end the work.
    const std::vector<std::optional<std::string>> paths = {victim.string(),
                                                           throughParent.string(),
                                                           relative.string(),
                                                           (data.path() / "notes.txt").string(),
                                                           "",
                                                           std::nullopt,
                                                           data.path().string(),
                                                           elsewhere.path().string() + "/",
                                                           room.string()};
    for (const auto& path : paths) {
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(database, "INSERT INTO files VALUES (?, ?)", -1, &insert, nullptr), SQLITE_OK);
        // A parameter that isn't bound stays NULL, which makes the row without a path.
        if (path)
            sqlite3_bind_text(insert, 1, path->c_str(), -1, SQLITE_TRANSIENT);
        // An empty optional equals no string, so the row without a path gets the plain text.
        const std::string content = path == room.string() ? text : "written by a stored row";
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding doesn't depend on how
        // long the string lives.
        sqlite3_bind_text(insert, 2, content.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(database);
        // A statement left open would keep sqlite3_close from closing the database.
        sqlite3_finalize(insert);
    }
    sqlite3_close(database);
    std::vector<std::string> warnings;
    {
        // In place before the game is built, because the rows are dealt with during the start.
        engine::log::Listener listen([&](engine::log::Level level, const std::string& line) {
            if (level == engine::log::Level::Warning)
                warnings.push_back(line);
        });
        TestGame g({.dataFolder = data.path()});
        g.reachLobby();
        // The good row has reached the file by the time the room is read, or this would still be
        // 0.
        EXPECT_EQ(room::currentRoom().Aimnumerator, 1);
    }
    EXPECT_EQ(engine::readFile(victim), "the player's own");
    EXPECT_FALSE(fs::exists(throughParent));
    EXPECT_FALSE(fs::exists(data.path() / "notes.txt"));
    EXPECT_FALSE(fs::exists(relative));
    // Leaves nothing behind in the working directory if the check above has failed; removing a
    // missing file does no harm.
    fs::remove(relative);
    EXPECT_EQ(engine::readFile(room), text);
    // Nine rows with one good leave eight, so a dropped row has to give one warning, not none and
    // not several.
    EXPECT_EQ(
        std::ranges::count_if(warnings, [](const auto& line) { return line.find("dropped") != std::string::npos; }),
        std::ssize(paths) - 1)
        << fmt::format("{}", fmt::join(warnings, "\n"));
    ASSERT_EQ(sqlite3_open((data.path() / "preferences.db").c_str(), &database), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "SELECT count(*) FROM files", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // Dropped rows have to leave the store like the written one; if they stayed, later starts
    // would meet them again.
    EXPECT_EQ(sqlite3_column_int(count, 0), 0) << "rows left in the store";
    sqlite3_finalize(count);
    sqlite3_close(database);
}

} // namespace
