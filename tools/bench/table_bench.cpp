// The table played through its real scene: how exactly the object ball leaves along the drawn line, which
// clean shots at a pocket drop, what full-power breaks do, what spin does, whether random shots keep every
// ball on the table and at rest in the end, and how long a frame of game logic and physics takes.
//
//   bench-table [--shots N] [--breaks N] [--fast N] [--frozen N] [--seed N]
//
// Its claims: the object ball leaves within 0.1 degrees of the drawn line; every clean shot at a pocket drops
// from 3 units/s up, and none that reaches the mouth stays out; top spin follows and back spin draws, and
// side spin turns a rebound to its side; no break runs over 8 s; random shots leave no ball off the table,
// in a cushion or overlapping another, gain no energy and end within 20 s; no drawn frame of theirs, nor of
// hard shots aimed at a ball, nor of shots of a cue ball touching a ball, shows the cue ball inside a ball by more
// than a hair or jumping farther than its speed carries it. Exits with 1 when one breaks.
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "figures.h"
#include "support/table_lab.h"
#include "table/freeze_y_position.h"
#include "table/put_balls_for_start.h"
#include "table/strike_rules.h"

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace {

using engine::Node;
using engine::scene;
using engine::Vec2;
using engine::Vec3;
using support::TableLab;
constexpr float r = TableLab::kRadius;
bench::Claims claims;

struct Options {
    int shots = 10000, breaks = 200, fastShots = 120, frozenShots = 1000;
    std::uint64_t seed = 1;
};

drive::Options driverOptions(std::uint64_t seed) {
    drive::Options options;
    options.seed = seed;
    return options;
}

Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}

// What the drawn frames show of the cue ball: how deep it lies inside another ball, and whether it moved in
// a frame farther than its speed carries it, a jump. Looked at after each frame, where the frame is drawn.
class CueWatch {
public:
    static constexpr float kHair = 0.01f * 2 * r; // a hundredth of a diameter
    explicit CueWatch(TableLab& lab)
        : lab_(lab), at_(flat(lab.at(0))), speed_(glm::length(lab.body(0).velocity())),
          scale_(engine::gameTime().scale), step_(engine::gameTime().fixedStep) {}
    void afterFrame() {
        const Vec2 now = flat(lab_.at(0));
        const float speed = glm::length(lab_.body(0).velocity());
        // A pocketed cue ball is out of the watch until the shot ends: then it comes back to its spot.
        dropped_ = dropped_ || core::game().g_bCueBallInHole || !lab_.living(0);
        if (!dropped_) {
            for (int n = 1; n < 16; ++n)
                if (lab_.living(n))
                    deepest_ = std::max(deepest_, 2 * r - glm::distance(now, flat(lab_.at(n))));
            // A frame runs whole fixed steps, as many as its time at the scale it began with leaves due: up to
            // a step more than that time. The first contact may have restored the scale and step since.
            const float seconds = engine::kFrameSeconds * std::max(scale_, engine::gameTime().scale) +
                                  std::max(step_, engine::gameTime().fixedStep);
            const float reach = std::max(speed, speed_) * seconds;
            jump_ = std::max(jump_, glm::distance(now, at_) - reach);
        }
        at_ = now;
        speed_ = speed;
        scale_ = engine::gameTime().scale;
        step_ = engine::gameTime().fixedStep;
    }
    // Of the shot so far, as a share of a diameter; a jump's length beyond what the speed carries.
    float depth() const { return std::max(0.f, deepest_) / (2 * r); }
    float jump() const { return std::max(0.f, jump_); }

private:
    TableLab& lab_;
    Vec2 at_;
    float speed_, scale_, step_;
    bool dropped_ = false;
    float deepest_ = 0, jump_ = 0;
};

// Counts over many shots of what CueWatch saw.
struct CueFigures {
    static constexpr float kJump = 0.05f;
    int inside = 0, jumps = 0;
    float deepest = 0, longestJump = 0;
    // Counts what the watch saw of a shot, and names the shot when it saw something: then true.
    bool add(const CueWatch& watch, const char* shot, int i) {
        const bool wasInside = watch.depth() * 2 * r > CueWatch::kHair, jumped = watch.jump() > kJump;
        inside += wasInside;
        jumps += jumped;
        deepest = std::max(deepest, watch.depth());
        longestJump = std::max(longestJump, watch.jump());
        const bool seen = wasInside || jumped;
        if (seen)
            std::fprintf(stderr, "  %s %d: cue ball %.1f %% inside, jump %.3f\n", shot, i, 100 * watch.depth(),
                         watch.jump());
        return seen;
    }
    // Runs the struck shot to its end under the watch.
    void watch(TableLab& lab, const char* shot, int i) {
        CueWatch watch(lab);
        for (int frame = 0; frame < 60 * 25 && lab.cue().m_bShootSendMsg; ++frame) {
            lab.driver.frame();
            watch.afterFrame();
        }
        add(watch, shot, i);
    }
    std::string text() const {
        return fmt::format("the cue ball drawn inside a ball in {} (deepest {:.1f} % of a diameter), jumping in "
                           "{} (longest {:.3f} beyond its speed)",
                           inside, 100 * deepest, jumps, longestJump);
    }
    void check(const char* shots) const {
        claims.check(inside == 0, fmt::format("{}: a drawn frame shows the cue ball inside a ball", shots));
        claims.check(jumps == 0, fmt::format("{}: the cue ball jumps", shots));
    }
};

// Spin spread evenly over the picker's disc: its angle, then its distance from the middle.
Vec2 randomSpin(engine::Random& random) {
    const float angle = random.range(0.f, 6.2831f), share = std::sqrt(random.range(0.f, 1.f));
    return Vec2{std::cos(angle), std::sin(angle)} * share;
}

float degreesBetween(Vec2 a, Vec2 b) {
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
}

Vec2 heading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

// The object ball's first motion after the cue ball meets it, against the line the aim showed. Angles are
// counter-clockwise from +x on the screen.
float cutError(TableLab& lab, Vec2 objectAt, float lineAngle, float aimAngle, float power) {
    lab.clear();
    const Vec2 ghost = objectAt - heading(lineAngle) * (2 * r);
    const Vec2 aim = heading(aimAngle);
    const Vec2 cueAt = ghost - aim * 1.2f;
    lab.put(1, objectAt);
    lab.put(0, {cueAt.x, cueAt.y});
    if (const int aimed = lab.aim(aim); aimed != 1) {
        std::fprintf(stderr, "line %.0f aim %.0f power %.1f: the aim met %d\n", lineAngle, aimAngle, power, aimed);
        return 180;
    }
    const auto& cue = lab.cue();
    const Vec2 drawn = flat(cue.vec3_endPosition - cue.vec3_hitPosition);
    lab.strike(power);
    Vec2 moved{0};
    bool seen = false;
    for (int frame = 0; frame < 120 && !seen; ++frame) {
        lab.driver.frame();
        if (glm::length(lab.body(1).velocity()) > 0)
            moved = flat(lab.body(1).velocity()), seen = true;
    }
    lab.finish();
    if (!seen)
        std::fprintf(stderr, "line %.0f aim %.0f power %.1f: the object ball never moved\n", lineAngle, aimAngle,
                     power);
    const float error = seen ? degreesBetween(moved, drawn) : 180;
    if (error > 0.1f)
        std::fprintf(stderr, "line %.0f aim %.0f power %.1f: %.3f off (moved %.3f drawn %.3f)\n", lineAngle,
                     aimAngle, power, error, glm::degrees(std::atan2(moved.y, moved.x)),
                     glm::degrees(std::atan2(drawn.y, drawn.x)));
    return error;
}

void cuts(drive::Driver& driver) {
    TableLab lab(driver);
    std::printf("Object ball off the drawn line, worst in degrees (cuts 0 to 75):\n");
    for (const float power : {0.1f, 0.3f, 0.6f, 1.f}) {
        float open = 0, frozen = 0;
        for (float cut = 0; cut <= 75; cut += 5) {
            open = std::max(open, cutError(lab, {1, -0.4f}, 15, 15 + cut, power));
            open = std::max(open, cutError(lab, {1, -0.4f}, 15, 15 - cut, power));
            // Frozen on the top cushion and sent along it.
            if (cut >= 5)
                frozen = std::max(frozen, cutError(lab, {0.8f, 2.0055f}, 0, cut, power));
        }
        std::printf("  power %.1f: free %.3f, frozen on a cushion %.3f\n", power, open, frozen);
        claims.check(open <= 0.1f && frozen <= 0.1f, fmt::format("at power {:.1f} the object ball left over 0.1 "
                                                                 "degrees off the drawn line",
                                                                 power));
    }
}

// A ball rolled cleanly at a pocket from `from`, at `speed`: "ok" when it drops, "short" when it stops before
// the pocket's mouth, "MISS" when it reached the mouth and stayed out.
const char* drops(TableLab& lab, Vec2 from, Vec2 pocket, float speed) {
    lab.clear();
    lab.put(0, {-4.5f, -2.5f});
    lab.put(1, from);
    const Vec2 d = glm::normalize(pocket - from);
    lab.body(1).setVelocity({d.x * speed, 0, d.y * speed});
    lab.body(1).setAngularVelocity(glm::cross(Vec3{0, 1, 0}, Vec3{d.x, 0, d.y}) * (speed / r));
    for (int frame = 0; frame < 60 * 20 && !lab.dropped(1); ++frame) {
        lab.driver.frame();
        if (glm::length(lab.body(1).velocity()) == 0 && lab.body(1).isSleeping())
            break;
    }
    if (lab.dropped(1))
        return "ok";
    return glm::distance(flat(lab.at(1)), pocket) > 0.6f ? "short" : "MISS";
}

void pockets(drive::Driver& driver) {
    TableLab lab(driver);
    const std::vector<std::pair<const char*, std::pair<Vec2, Vec2>>> shots{
        {"corner from the middle", {{2, -0.5f}, {5.570477f, 2.308813f}}},
        {"middle pocket straight", {{0, -1}, {-0.001523435f, 2.497813f}}},
        {"middle pocket at 30 deg", {{-1.2f, -0.6f}, {-0.001523435f, 2.497813f}}},
        {"corner along the rail", {{2.5f, 2.006f}, {5.570477f, 2.006f}}},
        {"corner along the end rail", {{5.28f, -1}, {5.28f, 2.308813f}}},
    };
    std::printf("Clean shots at a pocket (speed at which it drops, units/s):\n");
    for (const auto& [name, shot] : shots) {
        std::string line;
        for (const float speed : {0.8f, 1.5f, 3.f, 6.f, 10.f, 15.f, 20.f, 27.f}) {
            const std::string result = drops(lab, shot.first, shot.second, speed);
            line += " " + result + "@" + std::to_string(speed).substr(0, 3);
            claims.check(result != "MISS" && (speed < 3 || result == "ok"),
                         fmt::format("{} at {:.1f} units/s: {}", name, speed, result));
        }
        std::printf("  %-26s%s\n", name, line.c_str());
    }
}

void breaks(const Options& options) {
    drive::Driver driver(driverOptions(options.seed));
    std::vector<double> frameMs;
    double spread = 0, longest = 0, potting = 0;
    int over8 = 0;
    for (int i = 0; i < options.breaks; ++i) {
        TableLab lab(driver);
        std::vector<Vec3> spots;
        for (int n = 1; n < 16; ++n)
            spots.push_back(lab.at(n));
        const float z = -0.537f + engine::Engine::current().random.range(-0.9f, 0.6f);
        lab.put(0, {-3.23f, z});
        const Vec3 apex = lab.at(0);
        const auto& rack = *lab.cue().script_spawn;
        const Vec3 head = rack.m_listVec3InitBallPosition[0];
        lab.aim(flat(head - apex) + Vec2{0, engine::Engine::current().random.range(-0.02f, 0.02f)});
        lab.driver.run("shoot 1");
        double seconds = 0;
        while (lab.cue().m_bShootSendMsg && seconds < 30) {
            frameMs.push_back(bench::millisecondsOf([&] { lab.driver.frame(); }));
            seconds += engine::kFrameSeconds;
        }
        longest = std::max(longest, seconds);
        over8 += seconds > 8;
        int moved = 0, potted = 0;
        for (int n = 1; n < 16; ++n) {
            if (!lab.living(n))
                ++potted;
            else if (glm::distance(flat(lab.at(n)), flat(spots[std::size_t(n - 1)])) > 1)
                ++moved;
        }
        spread += moved + potted;
        potting += potted > 0;
    }
    std::printf("Breaks (%d, full power): %.1f of 15 balls end over 1 unit from their spots (potted ones count), "
                "%.0f %% pot a ball, longest %.1f s to rest, %d over 8 s\n",
                options.breaks, spread / options.breaks, 100 * potting / options.breaks, longest, over8);
    claims.check(over8 == 0, fmt::format("{} breaks ran over 8 s", over8));
    std::printf("Frame of game logic and physics during a break: median %.3f ms, 99th percentile %.3f ms, worst "
                "%.3f ms\n",
                bench::percentile(frameMs, 0.5), bench::percentile(frameMs, 0.99), bench::percentile(frameMs, 1));
}

void spins(drive::Driver& driver) {
    TableLab lab(driver);
    std::printf("Straight shot from 2 units at half power, where the cue ball ends past the contact:\n");
    std::vector<float> past, rebound;
    for (const auto& [name, spin] : std::vector<std::pair<const char*, Vec2>>{
             {"full top", {0, 1}}, {"none", {0, 0}}, {"full back", {0, -1}}}) {
        lab.clear();
        lab.put(1, {1, -0.537f});
        lab.put(0, {-1, -0.537f});
        lab.aim({1, 0});
        const float contact = lab.cue().vec3_collisionPos.x;
        lab.strike(0.5f, spin);
        // The object ball leaves the table once struck, so that it can't come back to the cue ball.
        lab.driver.waitUntil([&] { return glm::length(lab.body(1).velocity()) > 0; }, 5);
        lab.clear();
        lab.finish();
        std::printf("  %-9s %+.2f\n", name, lab.at(0).x - contact);
        past.push_back(lab.at(0).x - contact);
    }
    claims.check(past[0] > 0.5f && std::abs(past[1]) < 0.1f && past[2] < -0.5f,
                 "top spin follows, no spin stops and back spin draws");
    std::printf("Off the top cushion at 45 degrees, the rebound's angle from the cushion:\n");
    for (const auto& [name, spin] : std::vector<std::pair<const char*, Vec2>>{
             {"left side", {-1, 0}}, {"none", {0, 0}}, {"right side", {1, 0}}}) {
        lab.clear();
        lab.put(0, {-3, 0});
        lab.aim({1, 1});
        lab.strike(0.4f, spin);
        Vec2 before = flat(lab.at(0)), after{0};
        bool bounced = false;
        for (int frame = 0; frame < 200; ++frame) {
            lab.driver.frame();
            const Vec2 v = flat(lab.body(0).velocity());
            if (!bounced && v.y < 0)
                bounced = true, before = flat(lab.at(0));
            if (bounced && glm::distance(flat(lab.at(0)), before) > 0.6f) {
                after = flat(lab.at(0)) - before;
                break;
            }
        }
        lab.finish();
        std::printf("  %-10s %.1f deg towards %s\n", name, glm::degrees(std::atan2(-after.y, std::abs(after.x))),
                    after.x >= 0 ? "+x" : "-x");
        rebound.push_back(after.x > 0 ? std::atan2(-after.y, after.x) : 0.f);
    }
    claims.check(rebound[0] > rebound[1] + 0.05f && rebound[1] > rebound[2] + 0.05f && rebound[2] > 0,
                 "side spin turns the rebound off the top cushion to its own side");
}

void randomShots(const Options& options) {
    drive::Driver driver(driverOptions(options.seed + 7));
    auto& random = engine::Engine::current().random;
    int offTable = 0, overlapping = 0, inCushion = 0, gained = 0, slow = 0, played = 0;
    double longest = 0;
    CueFigures cueFigures;
    std::optional<TableLab> lab;
    for (int i = 0; i < options.shots; ++i) {
        if (i % 40 == 0)
            lab.emplace(driver);
        auto& state = core::game();
        if (state.gameDecided() || !state.hasCueInMyHand)
            lab.emplace(driver);
        const auto& cue = lab->cue();
        if (!cue.node().activeInHierarchy())
            lab.emplace(driver);
        // Where the balls stood, so that a shot can be played again.
        std::vector<std::pair<int, Vec2>> layout;
        for (int n = 0; n < 16; ++n)
            if (lab->living(n))
                layout.emplace_back(n, flat(lab->at(n)));
        const float angle = random.range(0.f, 6.2831f);
        lab->aim({std::cos(angle), std::sin(angle)});
        const float spinAngle = random.range(0.f, 6.2831f), spin = std::sqrt(random.range(0.f, 1.f));
        const float power = random.range(0.05f, 1.f);
        // The energy that the stroke gave, and the most the table held after it.
        lab->strike(power, Vec2{std::cos(spinAngle), std::sin(spinAngle)} * spin);
        const auto energy = [&] {
            float sum = 0;
            for (int n = 0; n < 16; ++n)
                if (lab->living(n)) {
                    const Vec3 v = lab->body(n).velocity(), w = lab->body(n).angularVelocity();
                    sum += glm::dot(v, v) + 0.4f * r * r * glm::dot(w, w);
                }
            return sum;
        };
        const float start = energy();
        double seconds = 0, peakAt = 0;
        float peak = start;
        CueWatch watch(*lab);
        while (lab->cue().m_bShootSendMsg && seconds < 25) {
            lab->driver.frame();
            watch.afterFrame();
            seconds += engine::kFrameSeconds;
            if (const float now = energy(); now > peak)
                peak = now, peakAt = seconds;
        }
        ++played;
        if (cueFigures.add(watch, "shot", i))
            std::fprintf(stderr, "    aim %.9g, power %.9g, spin %.9g at %.9g\n", angle, power, spin, spinAngle);
        if (peak > start * 1.02f + 1e-4f) {
            ++gained;
            std::printf("  shot %d gained energy: %.4f after the stroke, %.4f at %.3f s; aim %.9g, power %.9g, "
                        "spin %.9g at %.9g; balls:",
                        i, start, peak, peakAt, angle, power, spin, spinAngle);
            for (const auto& [n, where] : layout)
                std::printf(" %d (%.9g, %.9g)", n, where.x, where.y);
            std::printf("\n");
        }
        longest = std::max(longest, seconds);
        slow += seconds > 20;
        for (int n = 0; n < 16; ++n) {
            if (!lab->living(n))
                continue;
            const Vec3 p = lab->at(n);
            if (p.x < -5.9f || p.x > 5.95f || p.z < -3.75f || p.z > 2.7f)
                ++offTable;
            for (const Node* piece : scene().need("TableGeometry").children())
                if (const auto* shape = piece->get<engine::Collider>(); shape && piece->tag == "bumper")
                    if (glm::distance(shape->closestPoint(p), p) < r - 0.005f) {
                        ++inCushion;
                        break;
                    }
            for (int m = n + 1; m < 16; ++m)
                if (lab->living(m) && glm::distance(p, lab->at(m)) < 2 * r - 0.01f)
                    ++overlapping;
        }
    }
    std::printf("Random shots (%d, random spin): %d balls off the table, %d resting in a cushion or jaw, %d "
                "overlapping pairs, %d shots gained energy, %d took over 20 s (longest %.1f s)\n",
                played, offTable, inCushion, overlapping, gained, slow, longest);
    std::printf("  in their drawn frames: %s\n", cueFigures.text().c_str());
    cueFigures.check("random shots");
    claims.check(
        offTable + inCushion + overlapping + gained + slow == 0,
        "random shots leave every ball on the table, out of the cushions and apart, gain no energy and end "
        "within 20 s");
}

// Hard shots at a ball, cut up to nearly a half-ball hit each way, with random spin: the cue ball travels on its
// own layer until it reaches the ball, and no drawn frame may show it inside.
void fastAimedShots(const Options& options) {
    drive::Driver driver(driverOptions(options.seed + 11));
    auto& random = engine::Engine::current().random;
    TableLab lab(driver);
    CueFigures figures;
    int played = 0;
    for (int i = 0; i < options.fastShots; ++i) {
        lab.clear();
        const Vec2 object{random.range(-4.f, 4.f), random.range(-2.4f, 1.4f)};
        const float angle = random.range(0.f, 6.2831f), distance = random.range(0.5f, 4.f);
        const Vec2 line = heading(glm::degrees(angle));
        const Vec2 ghost = object - line * (2 * r);
        Vec2 cueAt = ghost - heading(glm::degrees(angle) + random.range(-45.f, 45.f)) * distance;
        cueAt = glm::clamp(cueAt, Vec2{-5.2f, -3.f}, Vec2{5.2f, 1.95f});
        if (glm::distance(cueAt, object) < 2.2f * r)
            continue;
        lab.put(1, object);
        lab.put(0, cueAt);
        if (lab.aim(glm::normalize(ghost - cueAt)) != 1)
            continue;
        const Vec2 spin = randomSpin(random);
        lab.strike(random.range(0.7f, 1.f), spin);
        figures.watch(lab, "fast shot", i);
        ++played;
    }
    std::printf("Fast aimed shots (%d, power 0.7 to 1.0, random spin): %s\n", played, figures.text().c_str());
    figures.check("fast aimed shots");
}

// A cue ball touching a ball, now and then on a cushion, shot every way with random power and spin: into the
// ball, across it or away from it.
void frozenCueShots(const Options& options) {
    drive::Driver driver(driverOptions(options.seed + 13));
    auto& random = engine::Engine::current().random;
    std::optional<TableLab> lab;
    CueFigures figures;
    int played = 0;
    const Vec2 lower{-5.255f, -3.08f}, upper{5.28f, 2.006f};
    for (int i = 0; i < options.frozenShots; ++i) {
        if (i % 40 == 0 || !lab->cue().node().activeInHierarchy())
            lab.emplace(driver);
        lab->clear();
        Vec2 ball{random.range(lower.x + 0.3f, upper.x - 0.3f), random.range(lower.y + 0.3f, upper.y - 0.3f)};
        if (random.range(0.f, 1.f) < 0.3f)
            ball.y = random.range(0.f, 1.f) < 0.5f ? lower.y : upper.y;
        const Vec2 cueAt = ball + heading(random.range(0.f, 360.f)) * (2 * r);
        if (glm::any(glm::lessThan(cueAt, lower)) || glm::any(glm::greaterThan(cueAt, upper)))
            continue;
        lab->put(1, ball);
        lab->put(0, cueAt);
        lab->aim(heading(random.range(0.f, 360.f)));
        const Vec2 spin = randomSpin(random);
        lab->strike(random.range(0.05f, 1.f), spin);
        figures.watch(*lab, "frozen shot", i);
        ++played;
    }
    std::printf("Cue ball touching a ball, shot every way (%d, random power and spin): %s\n", played,
                figures.text().c_str());
    figures.check("shots of a cue ball touching a ball");
}

} // namespace

int main(int argc, char** argv) {
    // Each figure shows as soon as it is measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--shots"))
            options.shots = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--breaks"))
            options.breaks = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--frozen"))
            options.frozenShots = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--fast"))
            options.fastShots = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed"))
            options.seed = std::uint64_t(std::atoll(argv[i + 1]));
    }
    {
        drive::Driver driver(driverOptions(options.seed));
        cuts(driver);
        pockets(driver);
        spins(driver);
    }
    breaks(options);
    randomShots(options);
    fastAimedShots(options);
    frozenCueShots(options);
    return claims.status();
}
