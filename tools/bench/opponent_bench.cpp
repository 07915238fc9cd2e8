// Whole games against the computer opponent at each level, with a plain potting player on the other side:
// whether every game reaches its result screen, how often the opponent sinks the pots it goes for, and
// per level the games it wins, its fouls and the turns it loses to the clock. With `breaks`, the opponent's
// break on its own (the strong one from level 5): it breaks in match rooms of that level, one seed after
// another, until it has broken N times, and each break is judged as the table judges it.
//   bench-opponent [GAMES] [FIRST_LEVEL] [LAST_LEVEL] [FIRST_GAME]
//   bench-opponent breaks [N] [LEVEL] [FIRST_SEED]
// Its claims: every game reaches its result screen without a stall; no break of the opponent's is a foul. It
// exits with 1 when one breaks.
#include "core/game_manager.h"
#include "figures.h"
#include "match/ai_player.h"
#include "support/potting_player.h"
#include "table/freeze_y_position.h"
#include "table/my_game_controller_script.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

bench::Claims claims;

using core::game;
using namespace prelude;

constexpr double kGameLimit = 1800;

struct Figures {
    int games = 0, results = 0, stalls = 0, won = 0;
    int potsTried = 0, potsSunk = 0, strokes = 0, fouls = 0, clockLosses = 0, turns = 0, neighbourPots = 0;
};

bool living(int n) {
    const auto& balls = game().list_objBalls;
    if (std::size_t(n) >= balls.size() || !balls[std::size_t(n)])
        return false;
    const auto* ball = balls[std::size_t(n)]->get<table::FreezeYPosition>();
    return ball && ball->m_bBallLiving;
}

bool resultShows(drive::Driver& driver) {
    for (const char* name : {"gongxihuosheng", "yihanshibai", "RankModeWin", "RankModeLose"})
        if (driver.find(name))
            return true;
    return false;
}

void playGame(int level, std::uint64_t seed, Figures& figures) {
    drive::Options options{.seed = seed};
    // A fixed copy of the game's files, so that edits made while the benchmark runs don't reach it.
    if (const char* package = std::getenv("BENCH_PACKAGE"))
        options.packageFolder = package;
    drive::Driver driver(options);
    driver.run("start 1 " + std::to_string(level));
    support::PottingPlayer player(driver);
    auto* cue = game().m_cueBallController.get();
    Node* aiNode = scene().find("obj_AIPlayer");
    auto* ai = aiNode ? aiNode->get<match::AIPlayer>() : nullptr;
    if (!cue || !ai)
        throw std::runtime_error("no table or no opponent");
    ++figures.games;
    bool firstShot = true, wasShooting = false, aiStruck = false, aiShot = false, goesForPot = false;
    float force = 0, lastForce = 0, nearest = 99;
    Vec3 planned{0}, startAt{0}, departure{0};
    int target = -1, lastShooter = game().g_nNowShootPlayerID;
    const double start = driver.engine().time.now;
    while (!game().gameDecided()) {
        if (driver.engine().time.now - start > kGameLimit) {
            ++figures.stalls;
            std::printf("  level %d seed %llu stalled\n", level, static_cast<unsigned long long>(seed));
            return;
        }
        const int shooter = game().g_nNowShootPlayerID;
        if (cue->m_fCueMoveDistance > 0)
            lastForce = cue->m_fCueMoveDistance;
        const bool shooting = cue->m_bShootSendMsg;
        if (shooter == 1 && game().hasCueInMyHand && cue->m_bIsMyTurn && !shooting && !cue->m_bBallNowMoving &&
            cue->obj_cue && cue->obj_cue->activeInHierarchy()) {
            try {
                player.play(firstShot && game().m_bIsServeFreeState);
            } catch (const drive::CommandError&) {
                driver.frame();
            }
            firstShot = false;
            lastShooter = game().g_nNowShootPlayerID;
            continue;
        }
        if (shooter == 2 && shooting && !wasShooting) {
            aiStruck = aiShot = true;
            ++figures.strokes;
            goesForPot = ai->m_bGoesForPot;
            // The ball the chosen angle strikes first: the search may have found a pot for a neighbour of the
            // ball it swept around.
            target = goesForPot ? cue->m_nPlayerAimBallID : ai->m_nBallID;
            if (target != ai->m_nBallID)
                ++figures.neighbourPots;
            force = lastForce;
            planned = cue->vec3_endPosition - cue->vec3_hitPosition;
            planned.y = 0;
            startAt = game().list_objBalls[std::size_t(target)]->worldPosition();
            departure = Vec3{0};
            nearest = 99;
        }
        if (aiShot && goesForPot && living(target)) {
            const Vec3 at = game().list_objBalls[std::size_t(target)]->worldPosition();
            if (glm::length(departure) == 0 && glm::distance(at, startAt) > 0.5f)
                departure = at - startAt;
            for (int n = 0; n < 16; ++n)
                if (n != target && n != 0 && living(n))
                    nearest =
                        std::min(nearest, glm::distance(at, game().list_objBalls[std::size_t(n)]->worldPosition()));
        }
        if (wasShooting && !shooting && aiShot) {
            if (goesForPot) {
                ++figures.potsTried;
                if (!living(target))
                    ++figures.potsSunk;
                else if (std::getenv("BENCH_MISSES")) {
                    const Vec3 at = game().list_objBalls[std::size_t(target)]->worldPosition();
                    departure.y = 0;
                    const float off =
                        glm::length(departure) > 0 && glm::length(planned) > 0
                            ? glm::degrees(std::acos(std::clamp(
                                  glm::dot(glm::normalize(departure), glm::normalize(planned)), -1.f, 1.f)))
                            : -1;
                    std::fprintf(stderr,
                                 "  missed %d from (%.2f, %.2f), rests at (%.2f, %.2f); force %.1f of %.1f; left "
                                 "%.2f deg off "
                                 "the planned line, came within %.3f of another ball's centre; free run %.2f\n",
                                 target, startAt.x, startAt.z, at.x, at.z, force, game().aiMaxCueForce, off,
                                 nearest, cue->fBilliardToHoleLength);
                }
            }
            aiShot = goesForPot = false;
        }
        wasShooting = shooting;
        driver.frame();
        const int now = game().g_nNowShootPlayerID;
        if (lastShooter == 2 && now == 1) {
            ++figures.turns;
            if (!aiStruck)
                ++figures.clockLosses;
            else if (game().g_bIsCueBallFree)
                ++figures.fouls;
        }
        if (now == 2 && lastShooter != 2)
            aiStruck = false;
        lastShooter = now;
    }
    if (game().g_player1Lose)
        ++figures.won;
    try {
        driver.waitUntil([&] { return resultShows(driver); }, 60);
        ++figures.results;
    } catch (const std::exception&) {
        std::printf("  level %d seed %llu: no result screen\n", level, static_cast<unsigned long long>(seed));
    }
    std::fprintf(stderr, "  level %d seed %llu: %.0f s of play\n", level, static_cast<unsigned long long>(seed),
                 driver.engine().time.now - start);
}

// The opponent's break in a match room of `level` on `seed`, if the opponent breaks there: whether it gives
// the player ball in hand, whether the cue ball dropped, how many object balls end over a unit from their
// spots (potted ones not counted) and how many are potted.
struct Break {
    bool foul = false, cueBallDown = false;
    int moved = 0, potted = 0;
    Vec2 cueBallAt{0}; // where it rests, or where it was last seen on the table
};

std::optional<Break> openingBreak(int level, std::uint64_t seed) {
    drive::Options options{.seed = seed};
    if (const char* package = std::getenv("BENCH_PACKAGE"))
        options.packageFolder = package;
    drive::Driver driver(options);
    driver.run("start 1 " + std::to_string(level));
    auto* cue = game().m_cueBallController.get();
    if (!cue)
        throw std::runtime_error("no table");
    if (game().g_nNowShootPlayerID != 2)
        return std::nullopt;
    std::vector<Vec3> spots;
    for (int n = 1; n < 16; ++n)
        spots.push_back(game().list_objBalls[std::size_t(n)]->worldPosition());
    driver.waitUntil([&] { return cue->m_bShootSendMsg; }, 20);
    Break result;
    // The cue ball is put back on the table as the shot is judged: where it was last seen in play.
    driver.waitUntil(
        [&] {
            if (!living(0))
                result.cueBallDown = true;
            else if (!result.cueBallDown)
                result.cueBallAt = {game().list_objBalls[0]->worldPosition().x,
                                    game().list_objBalls[0]->worldPosition().z};
            return !cue->m_bShootSendMsg;
        },
        60);
    for (int n = 1; n < 16; ++n) {
        const Vec3 now = game().list_objBalls[std::size_t(n)]->worldPosition();
        if (!living(n))
            ++result.potted;
        else if (glm::distance(Vec2{now.x, now.z}, Vec2{spots[std::size_t(n - 1)].x, spots[std::size_t(n - 1)].z}) >
                 1)
            ++result.moved;
    }
    // The shot is judged as it ends: a foul hands the player the cue ball.
    result.foul = game().g_nNowShootPlayerID == 1 && game().g_bIsCueBallFree;
    return result;
}

void breaks(int count, int level, std::uint64_t firstSeed) {
    int played = 0, fouls = 0, cueBallsDown = 0, moved = 0, potted = 0, potting = 0;
    for (std::uint64_t seed = firstSeed; played < count; ++seed) {
        std::optional<Break> one;
        try {
            one = openingBreak(level, seed);
        } catch (const std::exception& error) {
            claims.check(false, fmt::format("the break on seed {}: {}", seed, error.what()));
            ++played;
            continue;
        }
        if (!one)
            continue;
        ++played;
        fouls += one->foul;
        cueBallsDown += one->cueBallDown;
        moved += one->moved;
        potted += one->potted;
        potting += one->potted > 0;
        std::fprintf(stderr, "  seed %llu: %s, cue ball %s at (%.2f, %.2f), %d moved, %d potted\n",
                     static_cast<unsigned long long>(seed), one->foul ? "foul" : "fair",
                     one->cueBallDown ? "down" : "up", one->cueBallAt.x, one->cueBallAt.y, one->moved, one->potted);
    }
    std::printf("Opponent's breaks at level %d (%d): %d fouls (%d with the cue ball down); per break %.1f object "
                "balls end over 1 unit from their spots besides %.1f potted; %d of %d pot a ball\n",
                level, count, fouls, cueBallsDown, double(moved) / count, double(potted) / count, potting, count);
    claims.check(fouls == 0, fmt::format("{} of the opponent's {} breaks at level {} fouled", fouls, count, level));
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "breaks") {
        breaks(argc > 2 ? std::atoi(argv[2]) : 50, argc > 3 ? std::atoi(argv[3]) : 7,
               argc > 4 ? std::uint64_t(std::atoll(argv[4])) : 1);
        return claims.status();
    }
    const int games = argc > 1 ? std::atoi(argv[1]) : 50;
    const int first = argc > 2 ? std::atoi(argv[2]) : 0, last = argc > 3 ? std::atoi(argv[3]) : 7;
    const int firstGame = argc > 4 ? std::atoi(argv[4]) : 0;
    std::printf("| level | games | result screens | stalls | opponent won | pots tried | of them for a neighbour | "
                "sunk | fouls | turns lost to the clock | opponent turns |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int level = first; level <= last; ++level) {
        Figures figures;
        for (int i = firstGame; i < firstGame + games; ++i) {
            try {
                playGame(level, std::uint64_t(1000 * level + i + 1), figures);
            } catch (const std::exception& error) {
                ++figures.stalls;
                std::printf("  level %d game %d: %s\n", level, i, error.what());
            }
        }
        std::printf("| %d | %d | %d | %d | %d | %d | %d | %d (%.0f %%) | %d | %d | %d |\n", level, figures.games,
                    figures.results, figures.stalls, figures.won, figures.potsTried, figures.neighbourPots,
                    figures.potsSunk, figures.potsTried ? 100.0 * figures.potsSunk / figures.potsTried : 0.0,
                    figures.fouls, figures.clockLosses, figures.turns);
        std::fflush(stdout);
        claims.check(figures.results == figures.games && figures.stalls == 0,
                     fmt::format("level {}: {} of {} games reached their result screen, {} stalled", level,
                                 figures.results, figures.games, figures.stalls));
    }
    return claims.status();
}
