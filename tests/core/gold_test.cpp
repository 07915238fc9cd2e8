/*
 * Tests `myGold`, which keeps the player's gold as decimal text in the preferences and so can
 * exceed any built-in integer. A change other than 0 answers "0" when accepted and "-1" when the
 * gold would fall below zero, and is stored only if the second argument is true. A change of 0
 * answers the amount as shown to the player. Each test writes the stored text directly, then
 * compares the answer and what is stored afterwards.
 */
#include "core_fixture.h"

#include <random>

namespace {

using namespace prelude;

using core::game;
using support::TestGame;

constexpr const char* kGold = "qv_fesko_gold_str";
constexpr const char* kLegacyGold = "qv_fesko_gold";

std::string repeated(char digit, std::size_t count) {
    return std::string(count, digit);
}

TEST(Gold, ChangesCarryAndBorrowAcrossChunks) {
    struct Case {
        std::string before;
        int change;
        std::string after; // "-1": refused, and the gold stays
    };
    // Many rows sit at borders of eight digits. 10000000599999999 splits into 1, 00000005 and
    // 99999999; adding 1 turns the last group into 00000000 and the middle one into 00000006, and
    // the zeros inside must survive.
    const Case cases[] = {
        {"50000", -50000, "0"},
        {"50000", -50001, "-1"},
        {"0", -1, "-1"},
        {"99999999", 1, "100000000"},
        {"100000000", -1, "99999999"},
        {"100000005", -99999999, "6"},
        {repeated('9', 16), 1, "1" + repeated('0', 16)},
        {"1" + repeated('0', 16), -1, repeated('9', 16)},
        {"10000000599999999", 1, "10000000600000000"},
        {"109999999899999999", 1, "109999999900000000"},
        {"199999999999999999", 1, "200000000000000000"},
        {"1" + repeated('0', 24), -99999999, repeated('9', 16) + "00000001"},
        {"99999998", 99999999, "199999997"},
        {"00012", 3, "15"}, // leading zeros are read past
    };
    TestGame driver;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.before + " + " + std::to_string(each.change));
        prefs().setText(kGold, each.before);
        const bool refused = each.after == "-1";
        EXPECT_EQ(game().myGold(each.change, false), refused ? "-1" : "0");
        EXPECT_EQ(prefs().getText(kGold), each.before) << "a dry run stores nothing";
        EXPECT_EQ(game().myGold(each.change, true), refused ? "-1" : "0");
        EXPECT_EQ(prefs().getText(kGold), refused ? each.before : each.after);
    }
}

// Amounts that sit next to the chunk borders, where carries and borrows run furthest.
std::string borderlineGold(std::mt19937_64& random) {
    std::string digits;
    const int length = std::uniform_int_distribution(1, 40)(random);
    for (int i = 0; i < length; ++i) {
        const int pick = std::uniform_int_distribution(0, 9)(random);
        // Picks 0 to 3 give '0', 4 to 7 give '9', and 8 and 9 stand for themselves, so only the
        // digits 0, 8 and 9 occur.
        digits += pick < 4 ? '0' : pick < 8 ? '9' : char('0' + pick);
    }
    // The round trip through GMP drops leading zeros, so "00098" becomes "98". The explicit base
    // keeps a leading zero from meaning octal.
    return mpz_class(digits, 10).get_str();
}

TEST(Gold, AgreesWithBigIntegersOverALongRun) {
    TestGame driver;
    std::mt19937_64 random(20260302);
    mpz_class expected(50000);
    int refusals = 0;
    for (int step = 0; step < 100000; ++step) {
        // Fresh gold every 50 steps keeps the run near the borders. Step 0 counts too, so the
        // first comparison already has a stored value.
        if (step % 50 == 0) {
            expected = mpz_class(borderlineGold(random), 10);
            prefs().setText(kGold, expected.get_str());
        }
        const int scale = std::uniform_int_distribution(0, 3)(random);
        const int limit = scale == 0 ? 10 : scale == 1 ? 100'000'000 - 1 : scale == 2 ? 1'000'000 : INT_MAX;
        const int change = std::uniform_int_distribution(-limit, limit)(random);
        // A change of 0 would answer the display text instead of "0" or "-1".
        if (change == 0)
            continue;
        const bool save = step % 7 != 0;
        const std::string answer = game().myGold(change, save);
        const mpz_class wanted = expected + change;
        ASSERT_EQ(answer, wanted < 0 ? "-1" : "0") << expected.get_str() << " + " << change;
        refusals += wanted < 0;
        if (save && wanted >= 0)
            expected = wanted;
        ASSERT_EQ(prefs().getText(kGold), expected.get_str()) << "after + " << change;
    }
    // Guards the test itself: without enough refusals the run would say little about that branch.
    EXPECT_GT(refusals, 100);
}

TEST(Gold, IsShownInChineseUnits) {
    // Amounts below 10^8 are shown in full. Above that, decimals are cut after two places, not
    // rounded: 98765 followed by 60 zeros is 9.8765 times 10^64 and shows 9.87. Zero decimals go
    // before a unit, as in 1亿, but stay in the power form, as in 1.00.
    const std::pair<std::string, std::string> cases[] = {
        {"50000", "50000"},
        {"99999999", "99999999"},
        {"123456789", "1.23亿"},
        {"100000000", "1亿"},
        {"109000000", "1.09亿"},
        {"123400000000", "1234亿"},
        {"1234567890123", "1.23兆"},
        {"123" + repeated('0', 18), "1.23垓 "},
        {"1" + repeated('0', 50), "100极"},
        {"1" + repeated('0', 51), "1.00✖10^51"},
        {"98765" + repeated('0', 60), "9.87✖10^64"},
    };
    TestGame driver;
    for (const auto& [stored, shown] : cases) {
        prefs().setText(kGold, stored);
        EXPECT_EQ(game().myGold(0, false), shown) << stored;
    }
}

TEST(Gold, TakesOverTheOlderIntegerGold) {
    struct Case {
        int legacy;
        int change;
        std::string after;
    };
    // Negative integers split two ways: -2000000 becomes a large amount, while -1000000 and -5
    // become 0. The last row shows that a refused change still moves the old gold over.
    const Case cases[] = {
        {-2'000'000, 0, "2300000000"}, // an integer that wrapped round
        {123, 0, "123"},
        {-1'000'000, 0, "0"},
        {-5, 0, "0"},
        {100, 1, "101"}, // also before a change
        {100, -101, "100"},
    };
    TestGame driver;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.legacy);
        // The older integer is only taken over when the newer key is absent.
        prefs().remove(kGold);
        prefs().setInt(kLegacyGold, each.legacy);
        game().myGold(each.change, true);
        EXPECT_EQ(prefs().getText(kGold), each.after);
        EXPECT_FALSE(prefs().has(kLegacyGold));
    }
    // The newer gold wins when both are there.
    prefs().setInt(kLegacyGold, 7);
    // The 100 was left by the last case; the older key stays because nothing was taken over.
    EXPECT_EQ(game().myGold(0, false), "100");
    EXPECT_TRUE(prefs().has(kLegacyGold));
}

TEST(Gold, MalformedStoredGoldIsReportedAndReadAsValid) {
    TestGame driver;
    core_test::LoggedLines logged;
    prefs().setText(kGold, "12a45");
    // Text with a stray letter reads as 50000, not as its leading digits, and later changes count
    // from there.
    EXPECT_EQ(game().myGold(0, false), "50000");
    EXPECT_TRUE(logged.contains(kGold));
    EXPECT_EQ(game().myGold(1, true), "0");
    EXPECT_EQ(prefs().getText(kGold), "50001");

    prefs().setText(kGold, "-300");
    // A negative amount reads as 0, so taking 1 is refused and adding 20 stores 20, not -280.
    EXPECT_EQ(game().myGold(0, false), "0");
    EXPECT_EQ(game().myGold(-1, true), "-1");
    EXPECT_EQ(game().myGold(20, true), "0");
    EXPECT_EQ(prefs().getText(kGold), "20");
}

} // namespace
