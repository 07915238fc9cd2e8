/*
 * Checks how a rank badge turns the stored rank level and stars into visible parts: rows of stars
 * or a count, and a tier picture with a name or the top-rank picture. The fixture writes a small
 * badge template into a copied package; starsShown stores a rank, builds a new badge under the
 * lobby's Hall and reads back which stars are active. The lobby therefore has to be reached before
 * starsShown is called, and starsShown before part().
 */
#include "core/rank_badge.h"
#include "core_fixture.h"

namespace {

using namespace prelude;
using core::game;
using support::TestGame;

// The tests find parts by these names. There are five odd-count stars and four even-count ones, so
// five is the most a row can show.
constexpr std::string_view kBadge = R"(
myRankShow: {}
children:
  - {name: spr_rank, image: {}}
  - {name: spr_star0, image: {}}
  - {name: spr_star1, image: {}}
  - {name: spr_star2, image: {}}
  - {name: spr_star3, image: {}}
  - {name: spr_star4, image: {}}
  - {name: spr_starDouble0, image: {}}
  - {name: spr_starDouble1, image: {}}
  - {name: spr_starDouble2, image: {}}
  - {name: spr_starDouble3, image: {}}
  - {name: text_starCount, text: {}}
  - {name: text_rank, text: {}}
  - {name: spr_maxRank, image: {}}
)";

class RankBadge : public testing::Test {
protected:
    RankBadge() { package.write("templates/Test/RankBadge.yaml", kBadge); }

    // The badge for that rank, and which of its stars show: "o" an odd-count star, "e" an even-count one.
    std::string starsShown(int level, int stars) {
        // The rank is stored before the badge is made, and its parts are read right after, without
        // a frame between.
        game().m_nMyRankLevel = level;
        game().m_nMyRankExp = stars;
        badge = instantiate("Test/RankBadge", &driver.node("Hall"));
        std::string shown;
        for (const char* row : {"spr_star", "spr_starDouble"})
            for (int i = 0; Node* star = badge->findDeep(fmt::format("{}{}", row, i)); ++i)
                if (star->activeSelf())
                    shown += row == std::string("spr_star") ? "o" : "e";
        return shown;
    }
    // Looks in the badge made last; earlier ones remain under the Hall.
    Node& part(std::string_view name) { return *badge->findDeep(name); }

    core_test::PackageCopy package;
    TestGame driver{{.packageFolder = package.folder()}}; // reads the template when it is first made
    Node* badge = nullptr;
};

TEST_F(RankBadge, ShowsOddAndEvenStarRowsOrACount) {
    driver.reachLobby();
    // 1, 3 and 5 stars use the odd row, 4 the even row, and none shows neither. Seven is more than
    // a row holds, so both rows are hidden and the text "x7" takes their place.
    EXPECT_EQ(starsShown(0, 0), "");
    EXPECT_EQ(starsShown(1, 1), "o");
    EXPECT_EQ(starsShown(7, 3), "ooo");
    EXPECT_EQ(starsShown(12, 4), "eeee");
    EXPECT_EQ(starsShown(20, 5), "ooooo");
    EXPECT_FALSE(part("text_starCount").activeSelf());
    EXPECT_EQ(starsShown(20, 7), "");
    EXPECT_TRUE(part("text_starCount").activeSelf());
    EXPECT_EQ(part("text_starCount").need<Text>().text(), "x7");
}

TEST_F(RankBadge, NamesTheTierAndLevelUnderTheTopRank) {
    driver.reachLobby();
    // Called for the badge it builds; the returned stars do not matter here.
    starsShown(12, 0);
    EXPECT_EQ(part("spr_rank").need<engine::Image>().picture()->path, "Hall/RankInfo/spr_rank2");
    EXPECT_EQ(part("text_rank").need<Text>().text(), game().list_strMyRankName[2] + " III");
    EXPECT_EQ(part("text_rank").need<Text>().color, *Color::parse("#FFDF7C"));
    EXPECT_FALSE(part("spr_maxRank").activeSelf());
    starsShown(30, 2);
    // At level 30 the top-rank picture stands in for the written name.
    EXPECT_FALSE(part("text_rank").activeSelf());
    EXPECT_TRUE(part("spr_maxRank").activeSelf());
}

} // namespace
