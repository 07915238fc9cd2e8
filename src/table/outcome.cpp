/*
 * Turns a decided game into numbers: the rank move, the gold and experience, the series score and
 * the lucky shot's prize. No function keeps state between calls, so the caller passes in the old
 * standing and stores what comes back. Experience lookups go through two helpers that clamp the
 * index, so an odd level or tier reads the nearest entry and not past the table.
 */
#include "table/outcome.h"

namespace table {
namespace {

using core::Catalogue;

constexpr int kSeriesGames = 9;
constexpr int kChallengeGold = 2000, kChallengeExperience = 50;
constexpr int kChallengeBigGold = 5000, kChallengeBigExperience = 100, kChallengeBigEvery = 5;

// A room's entry of a table; a level outside it is logged and the nearest room used.
template <std::size_t N> int byLevel(const std::array<int, N>& table, int level) {
    // With five entries, level 7 is read as 4 and level -1 as 0.
    if (level < 0 || level >= int(N)) {
        log::warning("Ai level error: {}", level);
        level = std::clamp(level, 0, int(N) - 1);
    }
    return table[std::size_t(level)];
}

int rankExperience(const std::array<int, core::kRankTiers>& table, Rank rank) {
    return table[std::size_t(std::clamp(rank.tier(), 0, core::kRankTiers - 1))];
}

} // namespace

int starCap(int level) {
    return level < 5 ? 2 : level < 10 ? 3 : 5;
}

RankMove rankAfterWin(Rank rank, int topTier) {
    RankMove move{rank, {rank.level, rank.stars + 1}, starCap(rank.level), starCap(rank.level)};
    // Returning here skips the overflow test below, so the level stays put while the stars keep
    // growing; the 5 is only the cap reported.
    if (rank.tier() >= topTier) {
        move.capBefore = move.capAfter = 5;
        return move;
    }
    // The cap must be exceeded, not met. At level 4 (cap 2) a win on 1 star gives 2 and the level
    // stays; a win on 2 stars gives 3, which becomes level 5 with 1 star and a cap of 3.
    if (move.after.stars > move.capBefore) {
        move.after = {rank.level + 1, 1};
        move.capAfter = starCap(rank.level + 1);
        move.levelChanged = true;
        move.tierRaised = move.after.tier() > rank.tier();
    }
    return move;
}

RankMove rankAfterLoss(Rank rank) {
    RankMove move{rank, core::afterLoss(rank), starCap(rank.level), starCap(rank.level)};
    move.levelChanged = move.after.level != rank.level;
    move.capAfter = starCap(move.after.level);
    return move;
}

Reward winReward(GameMode mode, int level, int entryCost, int challengeStage, Rank rank) {
    switch (mode) {
    case GameMode::AiRoom: return {2 * entryCost, byLevel(Catalogue::list_vsAIWinGetExp, level)};
    case GameMode::MatchRoom: return {2 * entryCost, byLevel(Catalogue::list_vsMatchWinGetExp, level)};
    case GameMode::Ranked: return {2 * entryCost, rankExperience(Catalogue::list_rankWinGetExp, rank)};
    case GameMode::Challenge:
        // Stages 5 and 10 pay the big gold and experience plus one ticket and one energy; stage 6
        // pays the plain reward.
        if (challengeStage % kChallengeBigEvery == 0)
            return {kChallengeBigGold, kChallengeBigExperience, 1, 1};
        return {kChallengeGold, kChallengeExperience};
    default: return {};
    }
}

int lossExperience(GameMode mode, int level, Rank rank) {
    switch (mode) {
    case GameMode::AiRoom: return byLevel(Catalogue::list_vsAILoseGetExp, level);
    case GameMode::MatchRoom: return byLevel(Catalogue::list_vsMatchLoseGetExp, level);
    case GameMode::Ranked: return rankExperience(Catalogue::list_rankLoseGetExp, rank);
    default: return 0;
    }
}

SeriesStep afterLocalGame(int leftWins, int rightWins, bool player1Won) {
    SeriesStep step{leftWins + player1Won, rightWins + !player1Won};
    // Games played decide the end, not a lead: 5-3 goes on, 5-4 is over.
    step.seriesOver = step.leftWins + step.rightWins >= kSeriesGames;
    step.winner = player1Won ? 1 : 2;
    return step;
}

LuckyShot luckyTargetShot(float distance, float radius, int collected) {
    LuckyShot shot;
    // The limits are strict. With a radius of 1, a distance of 1.9 is tier 3, 2 is tier 2, 4 is
    // tier 1 and 7 is a miss.
    shot.tier = distance < 2 * radius ? 3 : distance < 4 * radius ? 2 : distance < 7 * radius ? 1 : 0;
    shot.collected = std::max(collected, shot.tier);
    // A hit of a tier already taken today pays nothing and counts as a failure.
    shot.succeeded = shot.tier > collected;
    // The amounts sit at the odd indices 1, 3 and 5. With 1 tier collected, a tier 3 hit adds
    // entry 3 to the tickets and entry 5 to the diamonds, and no gold.
    for (int tier = collected + 1; tier <= shot.tier; ++tier) {
        const int amount = Catalogue::list_luckyShootTargetReward[std::size_t(2 * tier - 1)];
        (tier == 1 ? shot.gold : tier == 2 ? shot.tickets : shot.diamonds) += amount;
    }
    return shot;
}

} // namespace table
