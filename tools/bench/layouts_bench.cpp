// The packaged layouts played by the plain potting player with the starter cue: every challenge stage
// cleared within its shots, and every lucky-target layout's ball brought into the inner ring.
//   bench-layouts [challenge|lucky] [FIRST] [COUNT]
#include "core/game_manager.h"
#include "figures.h"
#include "match/challenge.h"
#include "support/potting_player.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

using core::game;
using namespace prelude;

constexpr double kStageLimit = 900;
bench::Claims claims;

// The game's files, or a fixed copy of them named by BENCH_PACKAGE.
drive::Options options(std::uint64_t seed) {
    drive::Options chosen{.seed = seed};
    if (const char* package = std::getenv("BENCH_PACKAGE"))
        chosen.packageFolder = package;
    return chosen;
}

bool localCanShoot() {
    const auto* cue = game().m_cueBallController.get();
    return cue && game().hasCueInMyHand && cue->m_bIsMyTurn && !cue->m_bShootSendMsg && !cue->m_bBallNowMoving &&
           cue->obj_cue && cue->obj_cue->activeInHierarchy();
}

// Stage `line` of the file: line 1 is stage 1, line 0 the last stage.
void playStage(int line, int lines) {
    drive::Driver driver(options(std::uint64_t(line + 1)));
    const int stage = line == 0 ? lines : line;
    prefs().setInt("qv_fesko_challenge_index", stage);
    driver.run("start 5");
    support::PottingPlayer player(driver);
    player.anyBall = true;
    int shots = 0;
    const double start = driver.engine().time.now;
    std::string failure;
    try {
        while (!game().gameDecided() && driver.engine().time.now - start < kStageLimit) {
            if (!localCanShoot()) {
                driver.frame();
                if (driver.find("DialogCanRelive"))
                    break;
                continue;
            }
            player.play(false);
            ++shots;
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const bool cleared = game().g_player1Win && failure.empty();
    // The shots the stage took from its allowance, as the bar counts them: a stroke that pots costs none.
    const auto* bar = driver.find("obj_challengeGameTop");
    const auto* info = bar ? bar->get<match::ChallengeTopInfo>() : nullptr;
    const std::string used =
        info && info->m_bCanRelive ? std::to_string(match::challengeShots(stage) - info->m_nLeaveShootCount) : "-";
    std::printf("| %d | %d | %d | %s | %s | %d |\n", line, stage, match::challengeShots(stage), used.c_str(),
                game().g_player1Win ? "cleared" : "not cleared", shots);
    std::fflush(stdout);
    claims.check(cleared, fmt::format("stage {} not cleared within its {} shots{}", stage,
                                      match::challengeShots(stage), failure.empty() ? "" : ": " + failure));
}

// Searches the power by halving, aimed to send ball 3 straight at the target, and reports the nearest stop.
void playLucky(int line) {
    float best = 1e9f, bestPower = 0, low = 0.02f, high = -1;
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Softly at first, harder until the ball passes the target, then halving between the two.
        const float power = high < 0 ? low * 1.5f + 0.02f : (low + high) / 2;
        drive::Driver driver(options(std::uint64_t(line + 1)));
        prefs().setInt("qv_fesko_luckytargetindex", line);
        prefs().setInt("qv_fesko_lucky_target_shoot_count", 1);
        driver.run("start 6");
        driver.wait(1);
        if (driver.find("panel_welcome"))
            driver.tap("btn_challenge");
        driver.wait(0.5);
        const auto& state = game();
        const Vec3 cue = state.list_objBalls[0]->worldPosition(), ball = state.list_objBalls[3]->worldPosition();
        const Vec3 target = state.list_luckyShootTargetCenter;
        const Vec3 u = glm::normalize(Vec3{target.x - ball.x, 0, target.z - ball.z});
        const Vec3 ghost = ball - u * (2 * 0.1647f);
        const Vec3 aim = glm::normalize(Vec3{ghost.x - cue.x, 0, ghost.z - cue.z});
        try {
            driver.run(fmt::format("aim {} {}", aim.x, aim.z));
            driver.run(fmt::format("shoot {}", power));
            driver.waitUntil([] { return !game().m_cueBallController->m_bShootSendMsg; }, 60);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "layout %d power %.2f: %s\n", line, power, error.what());
            claims.check(false, fmt::format("layout {} at power {:.2f}: {}", line, power, error.what()));
            break;
        }
        const Vec3 stop = state.list_objBalls[3]->worldPosition();
        const float distance = glm::distance(stop, target);
        if (distance < best) {
            best = distance;
            bestPower = power;
        }
        // Short of the target: harder; past it: softer.
        if (glm::dot(stop - target, u) < 0 && distance > 0.02f)
            low = power;
        else
            high = power;
        if (power >= 1)
            break;
    }
    std::printf("| %d | %.3f | %.3f | %.1f r | %s |\n", line, bestPower, best, best / 0.1647f,
                best <= 2 * 0.1647f ? "inner ring" : "outside");
    std::fflush(stdout);
    claims.check(best <= 2 * 0.1647f, fmt::format("layout {}: the ball stops {:.3f} from the target", line, best));
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "challenge";
    const int first = argc > 2 ? std::atoi(argv[2]) : 0;
    if (kind == "lucky") {
        const int count = argc > 3 ? std::atoi(argv[3]) : 20;
        std::printf("| layout | power | distance | in radii | ring |\n|---|---|---|---|---|\n");
        for (int line = first; line < first + count; ++line)
            playLucky(line);
        return claims.status();
    }
    const int count = argc > 3 ? std::atoi(argv[3]) : 60;
    std::printf("| line | stage | shots allowed | shots used | result | strokes |\n|---|---|---|---|---|---|\n");
    for (int line = first; line < first + count; ++line)
        playStage(line, 60);
    return claims.status();
}
