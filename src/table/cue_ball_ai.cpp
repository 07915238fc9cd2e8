// What the computer opponent asks of the cue-ball controller: the probes of its search and their pot test,
// the strong break, the ball-in-hand spot, kicks over one cushion, its look-around lines and its stroke.
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/line.h"
#include "table/cue_ball_controller.h"
#include "table/cue_ball_parts.h"
#include "table/freeze_y_position.h"
#include "table/in_hole_ball_ui.h"
#include "table/strike_rules.h"

namespace table {
namespace {

using core::game;

constexpr float kFarCast = 300;
// Coordinate that marks a position as not found; CheckBallCanInHole recognises it by all three
// axes being above 15.
constexpr float kNone = 20;
constexpr float kCheckDepth = -10.6f;
// Means "no angle". The kick search returns 180 plus or minus an angle of 0 to 180, so its real
// results lie between 0 and 360.
constexpr float kNoAngle = -600;
constexpr Color kRingShown{1, 1, 1, 1}, kRingHidden{1, 1, 1, 0};

std::optional<engine::CastHit> cast(Vec3 from, Vec3 direction, float radius, float reach,
                                    engine::physics::LayerMask mask) {
    return Engine::current().physics.sphereCast(from, direction, radius, reach, mask);
}

// A miss gives an empty tag, so callers can compare tags without testing the hit first.
std::string tagOf(const std::optional<engine::CastHit>& hit) {
    return hit && hit->node ? hit->node->tag : std::string();
}

// The ball a hit names, or -1.
int ballOf(const std::optional<engine::CastHit>& hit) {
    const std::string tag = tagOf(hit);
    return isObjectBallTag(tag) ? ballNumberOfTag(tag) : -1;
}

// Angle from the +x axis, 0 to 180 degrees, and 0 for a zero vector. The clamp keeps rounding such
// as 1.0000001 from making acos return NaN. The side is lost, so callers bring it back from the
// sign of z.
float angleToX(Vec3 v) {
    const float length = glm::length(v);
    return length < 1e-15f ? 0 : glm::degrees(std::acos(std::clamp(v.x / length, -1.f, 1.f)));
}

} // namespace

Routine CueBallController::ForAIRotateCue() {
    AIRotateForShoot();
    co_await nextFrame();
}

void CueBallController::targetLineRemakeByAI(Vec3 direction, bool bIsAiSearch) {
    if (glm::length(direction) <= 1e-5f)
        log::debug("Error occred!!");
    lastShotDirection = direction;
    drawPredictionLines(bIsAiSearch);
}

// Tests one probe of the search by following the object ball from vec3_hitPosition towards
// vec3_endPosition. The path must be free of other balls, and a thin ray further down must meet a
// pocket's "HoleCheck" first. Among the probes that pass, the one with the shortest run leaves its
// direction and angle in vec3_inholeDir and f_inholeAngle.
void CueBallController::CheckBallCanInHole(Vec3 direction, float fNowShootAngle) {
    auto& state = game();
    if (m_bIsMyTurn || !state.againstComputer())
        return;
    if (vec3_hitPosition.x > 15 && vec3_hitPosition.y > 15 && vec3_hitPosition.z > 15)
        return;
    // Up to three hits are saved, each over the last, so after three or more the third one
    // remains.
    if (nSaveHitCount <= 2 && bAiShootTargetBall) {
        vec3_canHitBallDir = direction;
        f_canHitBallAngle = fNowShootAngle;
        ++nSaveHitCount;
    }
    const float height = node().worldPosition().y;
    const Vec3 from{vec3_hitPosition.x, height, vec3_hitPosition.z};
    const Vec3 u = flatUnit(vec3_endPosition - vec3_hitPosition);
    if (line_aiPreiction)
        line_aiPreiction->start = from;
    // The cast passes over what it touches at its start, so a ball resting against the object ball in
    // its way is looked for here.
    if (touchingBallAhead(from, u))
        return;
    // This value stands when the cast meets nothing. Being above the 300 set by InitHitPosition,
    // it can still mark a pot as possible but can't become the shortest run.
    float run = 400;
    if (const auto hit = cast(from, u, m_fCueRadiusForSphereCast, kFarCast, forceLayerMask)) {
        vec3_collisionPos = from + u * hit->distance;
        if (line_aiPreiction)
            line_aiPreiction->end = vec3_collisionPos;
        if (tagOf(hit).find("Ball") != std::string::npos)
            return;
        run = hit->distance;
    } else {
        vec3_collisionPos = from + u * 10.f;
        if (line_aiPreiction)
            line_aiPreiction->end = vec3_collisionPos;
    }
    // The ray has no radius and sees every layer, so whatever stands first in line at this depth
    // decides the answer.
    const auto check = cast({from.x, kCheckDepth, from.z}, u, 0, 1e6f, engine::physics::kEveryLayer);
    if (!check || tagOf(check) != "HoleCheck" || !bCanShootInHoleBall)
        return;
    state.m_bCanShootBallInHole = true;
    if (run < fBilliardToHoleLength) {
        fBilliardToHoleLength = run;
        vec3_inholeDir = direction;
        f_inholeAngle = fNowShootAngle;
    }
}

bool CueBallController::touchingBallAhead(Vec3 from, Vec3 u) const {
    // Two balls collide when the centre of one passes closer to the other than the sum of their
    // radii. With both radii 1, reach is 2: a touching ball 60 degrees off the path has along = 1
    // and a squared side distance of 4 - 1 = 3, which is under 4, so it blocks. One at 90 degrees
    // has along = 0 and doesn't.
    const float reach = m_fCueRadiusForSphereCast + m_fCueRadius;
    for (const auto& ball : game().list_objBalls) {
        if (!ball || !ball->activeInHierarchy() || ball.get() == &node())
            continue;
        const Vec3 offset = ball->worldPosition() - from;
        const float gap = glm::length(offset);
        // The object ball itself stands at the start; a ball farther off is the cast's to find.
        if (gap < 0.5f * m_fCueRadius || gap > reach * 1.01f)
            continue;
        const float along = glm::dot(offset, u);
        if (along > 0 && gap * gap - along * along < reach * reach)
            return true;
    }
    return false;
}

// Has to run before a new round of probes: CheckBallCanInHole replaces the best pot only with a
// shorter run, and it stops saving hits once the count reaches 3.
void CueBallController::InitHitPosition() {
    vec3_hitPosition = Vec3{kNone};
    vec3_canHitBallDir = Vec3{kNone};
    fBilliardToHoleLength = 300;
    nSaveHitCount = 0;
    f_canHitBallAngle = kNoAngle;
}

// Sets up a break from one random row of the tables and returns that row's power. The start, end
// and power tables are read with the same row, so they must stay equal in length and order.
int CueBallController::AIOpenBall() {
    const int row = rng().range(0, int(fFirstShootPosX.size()));
    auto& body = GetCueBallRigidbody();
    const Vec3 at{fFirstShootPosX[std::size_t(row)], node().worldPosition().y, fFirstShootPosZ[std::size_t(row)]};
    body.setPosition(at);
    if (obj_cue)
        obj_cue->setWorldPosition(at + Vec3{0, 0.2f, 0});
    if (obj_myFreeAnimation)
        obj_myFreeAnimation->setWorldPosition(at);
    lastTouchPosition = {fFirstShootEndPosX[std::size_t(row)], at.y, fFirstShootEndPosZ[std::size_t(row)]};
    ShotStartPt = at;
    log::debug("obj_cue ball position is ({}, {}, {}), lastTouchPosition is ({}, {}, {})", at.x, at.y, at.z,
               lastTouchPosition.x, lastTouchPosition.y, lastTouchPosition.z);
    const Vec3 d = lastTouchPosition - ShotStartPt;
    vec3_shotDirection = lastShotDirection = unitOrZero(d);
    const float theta = angleToX(d);
    // Only the log uses this angle; the cue is turned from lastShotDirection. A shot along -z has
    // theta = 90 and gives -270, the same heading as 90.
    const float yawDegrees = d.z >= 0 ? 180 + theta : (d.x < 0 ? 180.f : -180.f) - theta;
    log::debug("AIOpenBall after fix fAngleChange is {}", yawDegrees);
    orientCue(lastShotDirection);
    drawPredictionLines(false);
    return nFirstShootPower[std::size_t(row)];
}

// With ball in hand, looks for a ball that can roll straight into its nearest pocket and puts the
// cue ball behind it on the same line. Returns that ball's number, or -1 if none got as far as a
// spot.
int CueBallController::CheckSuitCueBallPosition() {
    auto& state = game();
    const float r = m_fCueRadius;
    std::vector<int> candidates;
    if (state.playersHaveHitTypes) {
        // This is a copy, so the shuffle below can empty it without touching the controller's own
        // list.
        if (m_ballInHoleUIController)
            candidates = m_ballInHoleUIController->onTableBallIndexRight;
    } else {
        for (int n = 1; n < 16; ++n)
            if (n != kBlackBall && isLiving(n))
                candidates.push_back(n);
    }
    // The first ball that fits wins, so the random order is what varies the choice. Each entry of
    // nearest belongs to the entry of shuffled at the same place.
    std::vector<int> shuffled;
    while (!candidates.empty()) {
        const auto pick = std::size_t(rng().range(0, int(candidates.size())));
        shuffled.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }
    const auto& balls = state.list_objBalls;
    const auto position = [&](int n) {
        return std::size_t(n) < balls.size() && balls[std::size_t(n)] ? balls[std::size_t(n)]->worldPosition()
                                                                      : Vec3{kNone};
    };
    std::vector<int> nearest;
    for (const int n : shuffled) {
        float best = 300;
        int hole = 0;
        for (std::size_t h = 0; h < m_ballHoles.size(); ++h) {
            if (!m_ballHoles[h])
                continue;
            const float distance = glm::distance(position(n), m_ballHoles[h]->worldPosition());
            if (distance < best) {
                best = distance;
                hole = int(h);
            }
        }
        if (state.playersHaveHitTypes)
            log::debug("ball id is {}, distance is {}, hole index is {}", n, best, hole);
        nearest.push_back(hole);
    }
    if (shuffled.empty())
        return -1;

    int result = -1;
    for (std::size_t i = 0; i < shuffled.size(); ++i) {
        const int n = shuffled[i], h = nearest[i];
        // The pocket index is used in whichever list is chosen, so both must number the pockets
        // alike.
        const auto& aimNodes = h == 1 || h == 4 ? m_ballHoles : m_holeCheckPos;
        if (std::size_t(h) >= aimNodes.size() || !aimNodes[std::size_t(h)])
            continue;
        const Vec3 b = position(n), a = aimNodes[std::size_t(h)]->worldPosition();
        const Vec3 path{a.x - b.x, 0, a.z - b.z};
        const Vec3 u = unitOrZero(path);
        // The sweep is 5% wider than a ball, so a path that would barely scrape past another ball
        // is refused.
        const auto hit = cast(b, u, 1.05f * r, kCastReach, forceLayerMask);
        if (!hit)
            continue;
        const std::string tag = tagOf(hit);
        if (isObjectBallTag(tag)) {
            if (state.playersHaveHitTypes)
                log::debug("hit ball");
            continue;
        }
        if (tag != "bumper")
            continue;
        const Vec3 e = b + u * hit->distance;
        if (state.playersHaveHitTypes)
            log::debug("hit bumper, shoot line end is ({}, {}), list_nearstHoleIndex[i] is {}", e.x, e.z, h);
        // e is the centre of the swept ball when it meets the cushion. Beyond these bounds it is
        // already in the pocket's mouth; short of them it struck the rail first. For pocket 1, e.z
        // = 2.2 passes and 2.0 doesn't.
        const bool open = (h == 0 && (e.x > 5.43f || e.z > 2.12f)) || (h == 1 && e.z > 2.12f) ||
                          (h == 2 && (e.x < -5.43f || e.z > 2.12f)) || (h == 3 && (e.x > 5.43f || e.z < -3.243f)) ||
                          (h == 4 && e.z < -3.243f) || (h == 5 && (e.x < -5.43f || e.z < -3.243f));
        if (!open)
            continue;
        const int k = rng().range(2, 11);
        const float backRadius = h == 0 ? 1.05f * r : m_fCueRadiusForSphereCast;
        // Looks back from the object ball over the chosen distance of k radii, since the cue ball
        // needs free room there.
        const auto behind = cast(b, -u, backRadius, float(k) * r, forceLayerMask);
        Vec3 spot;
        if (behind) {
            if (behind->distance <= 1.3f * r)
                continue;
            const float t = behind->distance / r;
            // Distances here are in ball radii. With an obstacle at t = 5 the cue ball goes 1.3 to
            // 4.6 back, keeping 0.4 clear of it. At t = 1.5 subtracting 0.4 would give 1.1, below
            // the lower bound, so t itself is the upper end.
            const float s = rng().range(1.3f, t > 1.8f ? t - 0.4f : t);
            spot = b - u * (r * s);
        } else {
            spot = b - u * (r * float(k));
        }
        // The ball is remembered even if its spot is refused below, so a returned number doesn't
        // prove that the cue ball was moved.
        result = n;
        // A spot off the cloth can't hold the cue ball, however clear of the balls it is.
        if (!CheckIsToCloseToOtherBall(spot) && spot.x >= kHeadCushionX && spot.x <= kFootCushionX &&
            spot.z >= kNearCushionZ && spot.z <= kFarCushionZ) {
            AIMoveCueBall(spot);
            return n;
        }
    }
    return result;
}

// Returns true when the spot had to be shifted three times, and false once it is clear of every
// ball. The spot is changed in place, so the caller must check the cloth's bounds after this call,
// not before.
bool CueBallController::CheckIsToCloseToOtherBall(Vec3& spot) {
    const auto& balls = game().list_objBalls;
    // Balls touch when their centres are 2 radii apart, so 2.1 asks for a gap of a tenth of a
    // radius.
    const float d = 2.1f * m_fCueRadius, step = 0.1f * d;
    int shifts = 0;
    for (int n = 1; n < 16;) {
        if (std::size_t(n) >= balls.size() || !balls[std::size_t(n)]) {
            ++n;
            continue;
        }
        const Vec3 v = balls[std::size_t(n)]->worldPosition() - spot;
        const float length = glm::length(v);
        if (length >= d) {
            ++n;
            continue;
        }
        log::debug("与其他球重叠，不移动");
        const Vec3 u = unitOrZero(v);
        const float u1 = rng().range(0.1f, 0.3f), u2 = rng().range(0.1f, 0.3f);
        spot.x += step * u.x + u1 * u.x;
        spot.y += step * u.y;
        spot.z += step * u.z + u2 * u.z;
        if (++shifts == 3)
            return true;
        // A shift can bring the spot close to a ball that already passed, so the check starts
        // again from ball 1. The limit of three shifts makes the loop end.
        n = 1;
    }
    return false;
}

void CueBallController::AIMoveCueBall(Vec3 vec3_cuePos) {
    GetCueBallRigidbody().setPosition(vec3_cuePos);
    if (obj_myFreeAnimation)
        obj_myFreeAnimation->setWorldPosition(vec3_cuePos);
    log::debug("AI移动母球到位置:({}, {}, {})", vec3_cuePos.x, vec3_cuePos.y, vec3_cuePos.z);
}

// --- Kicks over one cushion ---

float CueBallController::CheckKuReboundForKickTargetBall(const std::vector<int>& ballID) {
    const auto& balls = game().list_objBalls;
    const Vec3 c = node().worldPosition();
    struct Mouth {
        Vec3 from, to;
    };
    // Stretches in the middle of the two long cushions. A kick whose line crosses one is refused,
    // because there is no rail there to bounce from.
    const Mouth plusZ{{-0.3686273f, 0, 2.010998f}, {0.3715315f, 0, 2.005557f}};
    const Mouth minusZ{{-0.3725197f, 0, -3.093226f}, {0.398025f, 0, -3.093226f}};
    for (const int n : ballID) {
        if (std::size_t(n) >= balls.size() || !balls[std::size_t(n)])
            continue;
        const Vec3 t = balls[std::size_t(n)]->worldPosition();
        // Each image is the ball mirrored in one cushion line, so a straight line to the image
        // meets the cushion where a one-cushion kick must bounce. The first line lies at z = 4.012
        // / 2 = 2.006: a ball at z = 1 is 1.006 in front of it, and its image at 3.012 is 1.006
        // behind.
        const Vec3 images[] = {{t.x, t.y, 4.012f - t.z},
                               {t.x, t.y, -6.16f - t.z},
                               {10.56f - t.x, t.y, t.z},
                               {-10.51f - t.x, t.y, t.z}};
        for (int cushion = 0; cushion < 4; ++cushion) {
            const Vec3 image = images[cushion];
            const Vec3 v = image - c;
            const float theta = angleToX(v);
            const Mouth* mouth = cushion == 0 ? &plusZ : cushion == 1 ? &minusZ : nullptr;
            // The crossing is tested on the centre line for all three tries, so a line through the
            // mouth rules out the edge tries on this cushion as well.
            const auto refused = [&] { return mouth && IsIntersect(c, image, mouth->from, mouth->to); };
            const bool passed = (CheckCanShootCenter(v, n) && !refused()) ||
                                (CheckCanShootLeft(v, n, image, 0.8f) && !refused()) ||
                                (CheckCanShootRight(v, n, image, 0.8f) && !refused());
            // The first ball and cushion that pass are taken, in list order. The angle is that of
            // the centre line even when an edge line passed: a kick along +z gives 270, one along
            // -z gives 90.
            if (passed)
                return v.z >= 0 ? 180 + theta : 180 - theta;
        }
    }
    return kNoAngle;
}

namespace {

// The sideways offset of an edge line: `side` −1 for the left, +1 for the right, of size a.
Vec3 edgeOffset(Vec3 direction, int side, float a) {
    const float length = glm::length(direction);
    // The angle is measured from +z and takes its sign from x, so turning a sideways vector by it
    // sets the offset across the direction. For +z it is 0 and the offset stays on the x axis.
    float phi = length < 1e-15f ? 0 : glm::degrees(std::acos(std::clamp(direction.z / length, -1.f, 1.f)));
    if (direction.x < 0)
        phi = -phi;
    return yaw(Vec3{float(side) * a, 0, 0}, phi);
}

} // namespace

// Follows a kick in two casts: to the first thing met and, if that is a cushion, from the contact
// point on to the ball. Meeting the wanted ball before any cushion passes too.
// m_fCueDistanceToBall is written only after both casts, so it keeps its earlier value on the
// other ways out.
bool CueBallController::CheckCanShootCenter(Vec3 vec3_shootDir, int nBallID) {
    const Vec3 c = node().worldPosition();
    const auto first = cast(c, unitOrZero(vec3_shootDir), 1.05f * m_fCueRadius, kCastReach, forceLayerMask);
    if (!first)
        return true;
    const std::string tag = tagOf(first);
    if (isObjectBallTag(tag))
        return ballNumberOfTag(tag) == nBallID;
    if (tag != "bumper")
        return true;
    const auto& balls = game().list_objBalls;
    if (std::size_t(nBallID) >= balls.size() || !balls[std::size_t(nBallID)])
        return false;
    const Vec3 p = first->point, t = balls[std::size_t(nBallID)]->worldPosition();
    const auto second = cast(p, unitOrZero(t - p), 1.05f * m_fCueRadius, kFarCast, forceLayerMask);
    if (!second) {
        log::debug("Error");
        return false;
    }
    if (ballOf(second) != nBallID)
        return false;
    m_fCueDistanceToBall = first->distance + second->distance;
    return true;
}

namespace {

// The same two-cast test as CheckCanShootCenter, with both legs aimed beside their target. The
// first leg is shifted from the image and the second from the ball, each across its own direction.
// At 0.8 the shift is four fifths of a radius.
bool edgeLine(CueBallController& self, Vec3 shootDir, int ball, Vec3 image, float percent, int side) {
    const float a = percent * self.m_fCueRadius;
    const Vec3 c = self.node().worldPosition();
    Vec3 towards = image + edgeOffset(shootDir, side, a) - c;
    // Dropping the height keeps the cast level even if the image and the cue ball differ in y.
    towards.y = 0;
    const auto first =
        cast(c, unitOrZero(towards), 1.05f * self.m_fCueRadius, CueBallController::kCastReach, self.forceLayerMask);
    if (!first)
        return true;
    const std::string tag = tagOf(first);
    if (isObjectBallTag(tag))
        return ballNumberOfTag(tag) == ball;
    if (tag != "bumper")
        return true;
    const auto& balls = game().list_objBalls;
    if (std::size_t(ball) >= balls.size() || !balls[std::size_t(ball)])
        return false;
    const Vec3 p = first->point, t = balls[std::size_t(ball)]->worldPosition();
    Vec3 onward = t + edgeOffset(t - p, side, a) - p;
    onward.y = 0;
    const auto second = cast(p, unitOrZero(onward), 1.05f * self.m_fCueRadius, kFarCast, self.forceLayerMask);
    if (!second) {
        log::debug("Error");
        return false;
    }
    if (ballOf(second) != ball)
        return false;
    self.m_fCueDistanceToBall = first->distance + second->distance;
    if (side < 0)
        log::debug("2 CueBall m_fCueDistanceToBall is {}, hitInfo.distance is {}, hitInfoTwice.distance is {}",
                   self.m_fCueDistanceToBall, first->distance, second->distance);
    return true;
}

} // namespace

bool CueBallController::CheckCanShootLeft(Vec3 vec3_shootDir, int nBallID, Vec3 vec3_imitate, float fPercent) {
    return edgeLine(*this, vec3_shootDir, nBallID, vec3_imitate, fPercent, -1);
}

bool CueBallController::CheckCanShootRight(Vec3 vec3_shootDir, int nBallID, Vec3 vec3_imitate, float fPercent) {
    return edgeLine(*this, vec3_shootDir, nBallID, vec3_imitate, fPercent, 1);
}

// Tests whether segments ab and cd cross, seen from above; y is ignored. Both ends of each segment
// must lie on opposite sides of the other. In (x, z), a (0, -1), b (0, 1), c (-1, 0), d (1, 0)
// give s1 = 2, s2 = -2, s3 = -2, s4 = 2, so they cross.
bool CueBallController::IsIntersect(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const auto cross = [](Vec3 u, Vec3 w) { return u.x * w.z - u.z * w.x; };
    const float s1 = cross(a - c, d - c), s2 = cross(b - c, d - c);
    if ((s1 > 0) == (s2 > 0))
        return false;
    const float s3 = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
    const float s4 = (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
    return (s3 > 0) != (s4 > 0);
}

void CueBallController::drawFakeAIPredictionLines(Vec3 targetVec3) {
    if (m_bBallNowMoving)
        return;
    auto& state = game();
    const Vec3 c = node().worldPosition();
    const Vec3 d = flatUnit(targetVec3);
    if (line_shoot)
        line_shoot->start = c;
    const auto hit = cast(c, d, m_fCueRadiusForSphereCast, kCastReach, forceLayerMask);
    if (!hit)
        return;
    // hit->distance is how far the ball's centre travels, so taking off one radius ends the line
    // at the rim of the circle drawn there.
    if (line_shoot)
        line_shoot->end = c + d * (hit->distance - m_fCueRadius);
    if (obj_collisionCircle)
        obj_collisionCircle->setWorldPosition(c + d * hit->distance);
    const int t = ballOf(hit);
    if (t >= 0) {
        // Until the groups are settled no ball counts as the wrong one, so the lines are hidden
        // and the marker is left alone.
        if (!state.playersHaveHitTypes) {
            enable(line_billiardball, false);
            enable(line_afterShoot, false);
            return;
        }
        static const std::vector<int> kEmpty;
        const auto& right = m_ballInHoleUIController ? m_ballInHoleUIController->onTableBallIndexRight : kEmpty;
        // Solids may meet 1 to 7 first and stripes 9 and up. The 8 is legal only while the list of
        // balls left to play contains it.
        const bool legal = (t <= 7 && state.g_bNowShooterSolids) || (t == 8 && contains(right, 8)) ||
                           (t >= 9 && !state.g_bNowShooterSolids);
        enable(line_afterShoot, false);
        enable(line_billiardball, false);
        if (legal) {
            if (obj_notTargetBall && obj_notTargetBall->activeSelf()) {
                setRing(obj_collisionCircle, kRingShown);
                obj_notTargetBall->setActive(false);
            }
        } else {
            // The wrong-ball marker takes the ring's place at the contact point; the ring is made
            // transparent rather than switched off.
            setRing(obj_collisionCircle, kRingHidden);
            if (obj_notTargetBall) {
                obj_notTargetBall->setWorldPosition(c + d * hit->distance);
                obj_notTargetBall->setActive(true);
            }
        }
        return;
    }
    enable(line_afterShoot, false);
    setRing(obj_collisionCircle, kRingShown);
    enable(line_billiardball, false);
    if (obj_notTargetBall)
        obj_notTargetBall->setActive(false);
}

// Returns true when the aim needs correcting: the line meets nothing, or something other than
// m_nPlayerAimBallID first. A cushion counts as -1 and so differs from any ball number. Clearing
// bAiShootTargetBall also stops CheckBallCanInHole from saving hits until the flag is set again.
bool CueBallController::ForAIShootCheckNeedFix(Vec3 direction) {
    bAiShootTargetBall = false;
    const Vec3 c = node().worldPosition();
    const Vec3 v = flatUnit(direction);
    if (line_shoot)
        line_shoot->start = c;
    const auto hit = cast(c, v, m_fCueRadiusForSphereCast, kCastReach, forceLayerMask);
    if (!hit)
        return true;
    vec3_collisionPos = c + v * hit->distance;
    if (line_shoot)
        line_shoot->end = c + v * (hit->distance - m_fCueRadius);
    if (obj_collisionCircle)
        obj_collisionCircle->setWorldPosition(vec3_collisionPos);
    return ballOf(hit) != m_nPlayerAimBallID;
}

// Ends the aiming display and raises the flags for moving balls and counting; no force is applied
// here. The marker list is cleared along with its nodes so that it keeps no references to
// destroyed ones.
void CueBallController::AiShootCue() {
    for (const auto& marker : list_objTargetBallShine)
        if (marker)
            marker->destroy();
    list_objTargetBallShine.clear();
    hooks.display.showTargetMarkers({});
    m_bBallStartMove = true;
    m_bCouldCount = true;
    log::debug("after AiShootCue vec3_hitPosition is ({}, {}, {})", vec3_hitPosition.x, vec3_hitPosition.y,
               vec3_hitPosition.z);
    if (obj_myFreeAnimation)
        obj_myFreeAnimation->setActive(false);
}

} // namespace table
