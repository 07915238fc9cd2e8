#include "support/potting_player.h"

#include <nlohmann/json.hpp>

namespace support {
namespace {

constexpr float kRadius = 0.1647f;
// The ball centres' limits on the cloth.
constexpr float kLeft = -5.255f, kRight = 5.28f, kBottom = -3.08f, kTop = 2.006f;
// Where an object ball is sent: a little inside each pocket's mouth.
constexpr Vec2 kPockets[] = {{5.45f, 2.19f},  {0.f, 2.30f},  {-5.43f, 2.19f},
                             {5.45f, -3.26f}, {0.f, -3.37f}, {-5.43f, -3.26f}};

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.f, 1.f);
    return glm::distance(p, a + ab * t);
}

bool clear(Vec2 from, Vec2 to, const std::vector<PottingPlayer::Ball>& balls, int skipA, int skipB) {
    for (const auto& ball : balls)
        if (ball.n != skipA && ball.n != skipB && distanceToSegment(ball.at, from, to) < 2 * kRadius + 0.01f)
            return false;
    return true;
}

bool onCloth(Vec2 p) {
    return p.x > kLeft + 0.02f && p.x < kRight - 0.02f && p.y > kBottom + 0.02f && p.y < kTop - 0.02f;
}

} // namespace

PottingPlayer::Pot PottingPlayer::bestPot(Vec2 cue, const std::vector<Ball>& balls,
                                          const std::vector<int>& targets) {
    Pot best;
    for (const auto& ball : balls) {
        if (std::ranges::find(targets, ball.n) == targets.end())
            continue;
        for (int pocket = 0; pocket < 6; ++pocket) {
            const Vec2 toPocket = kPockets[pocket] - ball.at;
            const float run = glm::length(toPocket);
            const Vec2 u = toPocket / run;
            // The middle pockets take only balls that come at them fairly straight.
            if ((pocket == 1 || pocket == 4) && std::abs(u.y) < 0.55f)
                continue;
            const Vec2 ghost = ball.at - u * (2 * kRadius);
            const Vec2 toGhost = ghost - cue;
            const float reach = glm::length(toGhost);
            if (reach < 1e-3f)
                continue;
            const float cut = glm::dot(toGhost / reach, u);
            if (cut < 0.35f || !onCloth(ghost))
                continue;
            if (!clear(cue, ghost, balls, 0, ball.n) || !clear(ball.at, kPockets[pocket], balls, 0, ball.n))
                continue;
            const float score = (reach + run) / cut + 2 * (1 - cut);
            if (score < best.score) {
                best.ball = ball.n;
                best.pocket = pocket;
                best.aim = toGhost / reach;
                best.power = std::clamp(0.22f + 0.085f * (reach + run / (cut * cut)), 0.25f, 1.f);
                best.score = score;
            }
        }
    }
    return best;
}

void PottingPlayer::play(bool breakShot) {
    lastBall = lastPocket = -1;
    if (breakShot) {
        driver_.run("aim 1 0");
        driver_.run("shoot 1");
        return;
    }
    const auto table = driver_.run("table");
    std::vector<Ball> balls;
    Vec2 cue{0};
    for (const auto& ball : table["balls"]) {
        if (!ball["living"].get<bool>())
            continue;
        const Vec2 at{ball["x"].get<float>(), ball["z"].get<float>()};
        const int n = ball["n"].get<int>();
        if (n == 0)
            cue = at;
        else
            balls.push_back({n, at});
    }
    std::vector<int> targets;
    const int reported = table["group"].get<int>();
    const int group = playsFor == 1 || reported == 0 ? reported : 3 - reported;
    for (const auto& ball : balls) {
        const bool mine =
            anyBall || (group == 0 && ball.n != 8) || (group == 1 && ball.n < 8) || (group == 2 && ball.n > 8);
        if (mine && (only.empty() || std::ranges::find(only, ball.n) != only.end()))
            targets.push_back(ball.n);
    }
    if (targets.empty())
        targets.push_back(8);

    Pot pot = bestPot(cue, balls, targets);
    if (table["ballInHand"].get<bool>()) {
        // Ball in hand: put the cue ball straight behind the easiest ball.
        Pot placed;
        Vec2 spot{0};
        for (const auto& ball : balls) {
            if (std::ranges::find(targets, ball.n) == targets.end())
                continue;
            for (int pocket = 0; pocket < 6; ++pocket) {
                const Vec2 u = glm::normalize(kPockets[pocket] - ball.at);
                for (const float back : {0.9f, 0.6f, 1.4f}) {
                    const Vec2 at = ball.at - u * (2 * kRadius + back);
                    bool free = onCloth(at);
                    for (const auto& other : balls)
                        free = free && glm::distance(other.at, at) > 2.2f * kRadius;
                    if (!free)
                        continue;
                    const Pot here = bestPot(at, balls, {ball.n});
                    if (here.ball >= 0 && here.score < placed.score) {
                        placed = here;
                        spot = at;
                    }
                }
            }
        }
        if (placed.ball >= 0) {
            driver_.run("place 0 " + std::to_string(spot.x) + " " + std::to_string(spot.y));
            pot = placed;
        }
    }
    if (pot.ball >= 0) {
        lastBall = pot.ball;
        lastPocket = pot.pocket;
        driver_.run("aim " + std::to_string(pot.aim.x) + " " + std::to_string(pot.aim.y));
        driver_.run("shoot " + std::to_string(pot.power));
        return;
    }
    // No pot: strike the nearest ball it may play, hard enough to reach a cushion.
    const Ball* nearest = nullptr;
    for (const auto& ball : balls)
        if (std::ranges::find(targets, ball.n) != targets.end() &&
            (!nearest || glm::distance(ball.at, cue) < glm::distance(nearest->at, cue)))
            nearest = &ball;
    const Vec2 d = nearest ? glm::normalize(nearest->at - cue) : Vec2{1, 0};
    driver_.run("aim " + std::to_string(d.x) + " " + std::to_string(d.y));
    driver_.run("shoot 0.6");
}

} // namespace support
