#include "support/potting_player.h"

#include <nlohmann/json.hpp>

namespace support {
namespace {

constexpr float kRadius = 0.1647f;
// The ball centres' limits on the cloth.
constexpr float kLeft = -5.255f, kRight = 5.28f, kBottom = -3.08f, kTop = 2.006f;
// A spot a little inside each pocket's mouth.
constexpr Vec2 kPockets[] = {{5.45f, 2.19f},  {0.f, 2.30f},  {-5.43f, 2.19f},
                             {5.45f, -3.26f}, {0.f, -3.37f}, {-5.43f, -3.26f}};

// Each pocket's mouth: where the jaws leave the two cushion faces (`jaw`), and the same two places on the
// lines that a ball's centre keeps to along those cushions (`edge`). An object ball drops when its centre
// crosses between the two edges and passes both jaws by a ball's radius.
struct Mouth {
    Vec2 jaw[2], edge[2];
};
constexpr Mouth kMouths[] = {
    {{{4.9247f, 2.1707f}, {5.4447f, 1.6507f}}, {{4.9247f, kTop}, {kRight, 1.6507f}}},
    {{{0.37f, 2.1707f}, {-0.37f, 2.1707f}}, {{0.37f, kTop}, {-0.37f, kTop}}},
    {{{-4.8997f, 2.1707f}, {-5.4197f, 1.6507f}}, {{-4.8997f, kTop}, {kLeft, 1.6507f}}},
    {{{4.9247f, -3.2447f}, {5.4447f, -2.7247f}}, {{4.9247f, kBottom}, {kRight, -2.7247f}}},
    {{{0.37f, -3.2447f}, {-0.37f, -3.2447f}}, {{0.37f, kBottom}, {-0.37f, kBottom}}},
    {{{-4.8997f, -3.2447f}, {-5.4197f, -2.7247f}}, {{-4.8997f, kBottom}, {kLeft, -2.7247f}}},
};
// How far past the mouth the object ball's run is counted and kept clear of other balls.
constexpr float kIntoPocket = 0.3f;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

struct Entry {
    Vec2 through{0}, end{0};
    float room = -1; // how far the path passes the nearer jaw, beyond a ball's radius
};

// The line from `from` into `pocket` that passes its jaws with the most room: a ball running close along a
// cushion has to enter along it, not at the middle of the mouth. `room` below 0: no line into the pocket.
Entry entry(Vec2 from, int pocket) {
    const Mouth& mouth = kMouths[pocket];
    const Vec2 a = mouth.edge[0], b = mouth.edge[1];
    Entry best;
    // A ball already past the mouth's edges is sent at the old spot inside it.
    const Vec2 inward = kPockets[pocket] - (a + b) * 0.5f;
    if (glm::dot(from - a, inward) >= 0) {
        best.through = best.end = kPockets[pocket];
        best.room = 0;
        return best;
    }
    constexpr int kSteps = 24;
    for (int step = 0; step <= kSteps; ++step) {
        const Vec2 through = a + (b - a) * (float(step) / kSteps);
        const Vec2 along = through - from;
        const float length = glm::length(along);
        if (length < 1e-3f)
            continue;
        const Vec2 u = along / length;
        float room = 1e9f;
        for (const Vec2 jaw : mouth.jaw)
            room = std::min(room, std::abs(cross(u, jaw - from)) - kRadius);
        if (room > best.room) {
            best.through = through;
            best.end = through + u * kIntoPocket;
            best.room = room;
        }
    }
    return best;
}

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
            const Entry into = entry(ball.at, pocket);
            // A path that meets a jaw or the cushion short of the pocket is no pot.
            if (into.room < 0.005f)
                continue;
            const Vec2 toPocket = into.end - ball.at;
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
            if (!clear(cue, ghost, balls, 0, ball.n) || !clear(ball.at, into.end, balls, 0, ball.n))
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
                const Entry into = entry(ball.at, pocket);
                if (into.room < 0.005f)
                    continue;
                const Vec2 u = glm::normalize(into.end - ball.at);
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
