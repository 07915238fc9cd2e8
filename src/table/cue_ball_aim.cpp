// Aiming: touches on the table, the prediction lines, the auto-aim and the cue's picture.
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/line.h"
#include "table/cue_ball_controller.h"
#include "table/cue_ball_parts.h"
#include "table/freeze_y_position.h"
#include "table/in_hole_ball_ui.h"
#include "table/my_game_controller_script.h"
#include "table/put_balls_for_start.h"
#include "table/strike_rules.h"
#include "table/ui_manager.h"

namespace table {
namespace {

using core::game;

// Height of the cue's picture above the cue ball's centre, applied when ShowCueBalControllers
// places it.
constexpr float kCueAboveBall = 0.2f;
// A drag turns the aim by this share of the angle the finger sweeps round the cue ball: a sweep of
// 10 degrees turns the aim by 3.
constexpr float kDragTurnShare = 0.3f;
// Smallest allowed distance between ball centres while a ball is placed by hand, in cue-ball
// radii. With the default radius of 0.1647 that is about 0.346, a little more than the 0.329 at
// which two balls of that size touch.
constexpr float kClearance = 2.1f;
// Sideways offset of the two outer probe casts in reachable, in cue-ball radii. It stays below 1
// so that the shifted point still lies within a ball of that size.
constexpr float kSideShift = 0.95f;
constexpr float kFarAway = 400;
// kNoPocketNear is the starting value of the nearest-pocket search, so a pocket at that distance
// or farther is not taken.
constexpr float kBeyondTheTable = 5.7f, kNoPocketNear = 300;
constexpr float kBallMass = 0.1f;
constexpr Color kRingShown{1, 1, 1, 1}, kRingHidden{1, 1, 1, 0};
// The table's touch area.
constexpr float kTouchLeft = -6.07f, kTouchRight = 6.25f, kTouchBottom = -3.95f, kTouchTop = 3.18f;

} // namespace

// Turns the picture and nothing else. The aim and the lines are separate: callers set
// vec3_shotDirection themselves, and onUpdate redraws the lines when it differs from
// lastShotDirection.
void CueBallController::orientCue(Vec3 direction) {
    if (obj_cue)
        obj_cue->rotation = cueRotation(direction);
}

void CueBallController::onUpdate() {
    // The sweep looks again after the frame's last step, so that no frame is drawn with the cue ball carried
    // past the aimed contact: it stands on the ring, where the next step meets the ball.
    checkCueBallFirstCollision();
    auto& state = game();
    // Without a turn clock the turn counts as player 1's, so the lines still follow the aim.
    const int player = script_gameController ? script_gameController->currentPlayerIndex : 1;
    if (player == 1 || state.nGameMode == GameMode::TwoPlayers) {
        const Vec3 change = vec3_shotDirection - lastShotDirection;
        // The squared length is compared, so changes shorter than 0.00001 are ignored, which for
        // unit vectors is about 0.0006 degrees. A resting aim therefore costs no redraw.
        if (glm::dot(change, change) >= 1e-10f) {
            // This has to come before the drawing, because drawPredictionLines reads
            // lastShotDirection and not vec3_shotDirection.
            lastShotDirection = vec3_shotDirection;
            drawPredictionLines(false);
        }
    } else if (m_bAllBallStoped) {
        drawPredictionLines(true);
        // The computer opponent's turn goes on by one step a frame.
        startRoutine(ForAIRotateCue());
    }
}

// Brings back the cue, the lines and the control display after they were hidden. It works from
// lastShotDirection, so an aim changed since the last drawing appears with the next onUpdate.
// While m_bShowAllController is off the call does nothing.
void CueBallController::ShowCueBalControllers() {
    if (!m_bShowAllController)
        return;
    if (obj_cue) {
        if (auto* picture = obj_cue->get<Image>())
            picture->enabled = true;
        // The cue is placed anew because the cue ball may have been moved while the cue was
        // hidden.
        obj_cue->setWorldPosition(node().worldPosition() + Vec3{0, kCueAboveBall, 0});
    }
    if (obj_predictionLine)
        obj_predictionLine->setActive(true);
    orientCue(lastShotDirection);
    drawPredictionLines(false);
    if (const auto& root = UIManager::Instance())
        root->controllerShow(true);
    if (obj_cue)
        obj_cue->setActive(true);
}

// Casts the cue ball along lastShotDirection and sorts the result into three cases: no object
// ball, a ball the shooter may play, and a ball the shooter may not play. The cast is kept in
// m_ray and m_rayHitInfo, and the verdict in the aim flags. With bIsAiSearch the search line is
// used, and the ring is not moved. While balls are moving everything stays as it was.
void CueBallController::drawPredictionLines(bool bIsAiSearch) {
    if (m_bBallNowMoving)
        return;
    auto& state = game();
    bAiShootTargetBall = false;
    const Vec3 p = node().worldPosition();
    const Vec3 d = flatUnit(lastShotDirection);
    const Ref<engine::Line>& line = bIsAiSearch ? line_aiSearch : line_shoot;
    if (line)
        line->start = p;
    m_ray = {p, d};
    m_rayHitInfo.reset();
    const auto hit = aimCast(m_ray.origin, m_ray.direction);
    // When nothing is met, or the direction is zero, m_rayHitInfo stays empty, but the ring,
    // m_nPlayerAimBallID and vec3_collisionPos keep the values of the last successful cast. Check
    // m_rayHitInfo before relying on them.
    if (!hit || d == Vec3{0})
        return;
    m_rayHitInfo = RayHit{Ref<Node>(hit->node), hit->distance, hit->point};
    m_bChangeFixDeltaTime = false;
    // The ghost is the cue ball's centre at the moment of contact, since the cast moves a sphere
    // and measures the way of its centre. The drawn line stops one radius earlier, at the ring's
    // edge: a distance of 1 gives a line of about 0.835.
    const Vec3 ghost = p + d * m_rayHitInfo->distance;
    vec3_collisionPos = ghost;
    // A ball or cushion that the cue ball touches is met where the cue ball stands: the line has no length.
    if (line)
        line->end = p + d * std::max(m_rayHitInfo->distance - m_fCueRadius, 0.f);
    if (!bIsAiSearch && obj_collisionCircle)
        obj_collisionCircle->setWorldPosition(ghost);

    const std::string& tag = m_rayHitInfo->node ? m_rayHitInfo->node->tag : std::string();
    // A cushion, or anything else that is not an object ball: there is no ball number and no path
    // to predict, so both follow-up lines go out and only the ring marks the contact.
    if (!isObjectBallTag(tag)) {
        m_nPlayerAimBallID = 0;
        m_bForAiCheckCanShootTargetBall = false;
        enable(line_afterShoot, false);
        m_bBallCollideFirst = false;
        if (!bIsAiSearch) {
            setRing(obj_collisionCircle, kRingShown);
            enable(line_billiardball, false);
            if (obj_notTargetBall)
                obj_notTargetBall->setActive(false);
        }
        return;
    }
    const int n = ballNumberOfTag(tag);
    m_nPlayerAimBallID = n;
    // The fallback is static so that the references below have a lasting object to bind to when
    // there is no ball display. With it the lists are empty, and the 8 does not count as playable
    // once the groups are set.
    static const std::vector<int> kNone;
    const auto& left = m_ballInHoleUIController ? m_ballInHoleUIController->onTableBallIndexLeft : kNone;
    const auto& right = m_ballInHoleUIController ? m_ballInHoleUIController->onTableBallIndexRight : kNone;
    bAiShootTargetBall = !state.playersHaveHitTypes || contains(right, n);
    // The 8 becomes playable when it appears in the shooter's own list: the left one for player id
    // 1, the right one otherwise. Other numbers pass here and are judged by group below.
    bCanShootInHoleBall = n != 8 || contains(state.g_nNowShootPlayerID == 1 ? left : right, 8);
    m_bForAiCheckCanShootTargetBall = bCanShootInHoleBall;
    // While the groups are open every ball may be met first, the 8 included. After that a solids
    // shooter may meet 1 to 7 and the other shooter 9 to 15. For a solids shooter aiming at 11 all
    // four terms fail, and the code goes on to the marker for a wrong ball.
    const bool legal = !state.playersHaveHitTypes || (state.g_bNowShooterSolids && n < 8) ||
                       (!state.g_bNowShooterSolids && n > 8) || (n == 8 && bCanShootInHoleBall);
    if (legal) {
        m_bForAiCheckCanShootTargetBall = true;
        // Needs m_nPlayerAimBallID and vec3_collisionPos, both set above for this cast. The
        // geometry is worked out in the opponent's turn too; the next two lines decide whether it
        // is seen.
        drawBilliardBallLine(p);
        enable(line_billiardball, m_bIsMyTurn);
        enable(line_afterShoot, m_bIsMyTurn);
        return;
    }
    m_bForAiCheckCanShootTargetBall = false;
    m_bBallCollideFirst = true;
    enable(line_afterShoot, false);
    if (!bIsAiSearch) {
        // For a ball that may not be played, the ring turns transparent and the obj_notTargetBall
        // marker takes its place at the ghost position.
        setRing(obj_collisionCircle, kRingHidden);
        enable(line_billiardball, false);
        if (obj_notTargetBall) {
            obj_notTargetBall->setWorldPosition(ghost);
            obj_notTargetBall->setActive(true);
        }
    }
}

// Computes both paths after the contact: the object ball's, along the line from the ghost to its
// centre, and the cue ball's, turned away from the aim. The inputs are m_nPlayerAimBallID and
// vec3_collisionPos, not the parameter. A number of 0, one outside the list or an empty entry ends
// the call with nothing changed.
void CueBallController::drawBilliardBallLine(Vec3 /*vec3_linePosition*/) {
    const auto& hit = m_nPlayerAimBallID > 0 && std::size_t(m_nPlayerAimBallID) < game().list_objBalls.size()
                          ? game().list_objBalls[std::size_t(m_nPlayerAimBallID)]
                          : Ref<Node>();
    if (!hit)
        return;
    const float r = m_fCueRadius;
    const Vec3 g = vec3_collisionPos, h = hit->worldPosition(), c = node().worldPosition();
    vec3_hitPosition = h;
    if (line_billiardball)
        line_billiardball->start = h;
    // Undoes the transparent ring and the marker that an earlier aim at a wrong ball may have
    // left.
    setRing(obj_collisionCircle, kRingShown);
    if (obj_notTargetBall)
        obj_notTargetBall->setActive(false);
    const float k = objectLineFactor(h, g, c, r, game().m_nTotalLineLength);
    // h - g is not a unit vector, so k counts in multiples of the distance between the centres:
    // 0.33 apart with k = 3 gives a line of about 0.99.
    Vec3 end = h + (h - g) * k;
    end.y = h.y;
    vec3_endPosition = end;
    if (line_billiardball)
        line_billiardball->end = end;
    // With the ring on the cue ball itself, the cut is measured from the aim.
    const float turn =
        deflectionTurn(signedAngle(glm::distance(g, c) > 1e-4f ? h - c : flatUnit(lastShotDirection), h - g));
    // The cue ball's line has a fixed length that does not depend on the shot: with the default
    // radius, 2.3 * 0.1647 + 0.2, or about 0.58.
    const Vec3 v = yaw(flatUnit(lastShotDirection) * (2.3f * r + 0.2f), turn);
    vec3_line = {g.x + v.x, h.y - 0.0001f, g.z + v.z};
    if (line_afterShoot)
        line_afterShoot->setPoints({g.x, h.y, g.z}, vec3_line);
    m_bBallCollideFirst = true;
}

// Tries the centre of ball n first and then a point near each side, so a ball partly hidden behind
// another still counts as reachable. A cast counts when the first thing it meets is ball n itself.
bool CueBallController::reachable(int n) const {
    const auto& balls = game().list_objBalls;
    if (std::size_t(n) >= balls.size() || !balls[std::size_t(n)])
        return false;
    const Vec3 from = node().worldPosition(), target = balls[std::size_t(n)]->worldPosition();
    const Vec3 towards = flatUnit(target - from);
    // The angle from +z to the ball turns an offset along x into one that lies across the line to
    // the ball. With the default radius the side points are about 0.156 from the centre.
    const float turn = signedAngle(Vec3{0, 0, 1}, towards);
    for (const float shift : {0.f, -kSideShift, kSideShift}) {
        const Vec3 aimAt = target + yaw(Vec3{shift * m_fCueRadius, 0, 0}, turn);
        const auto hit = aimCast(from, flatUnit(aimAt - from));
        if (hit && hit->node && isObjectBallTag(hit->node->tag) && ballNumberOfTag(hit->node->tag) == n)
            return true;
    }
    return false;
}

// Chooses a ball and also aims at it: vec3_shotDirection and the cue are changed before the number
// is returned. With groups assigned to player 1 the candidates come from the left list, otherwise
// they are the living balls except the 8.
int CueBallController::GetNearstTargetBallID() {
    auto& state = game();
    std::vector<int> candidates;
    if (state.g_nPlayer1OwnSolid != 0) {
        if (m_ballInHoleUIController)
            candidates = m_ballInHoleUIController->onTableBallIndexLeft;
    } else {
        for (int n = 1; n < 16; ++n)
            if (n != 8 && hooks.balls.isLiving && hooks.balls.isLiving(n))
                candidates.push_back(n);
    }
    // With no candidate the 8 is the answer. -1 says that no reachable ball has been found yet.
    int nearest = 8, nearestReachable = -1;
    float best = kFarAway, bestReachable = kFarAway;
    const Vec3 cue = node().worldPosition();
    for (const int n : candidates) {
        if (std::size_t(n) >= state.list_objBalls.size() || !state.list_objBalls[std::size_t(n)])
            continue;
        const Vec3 ball = state.list_objBalls[std::size_t(n)]->worldPosition();
        const float distance = std::hypot(ball.x - cue.x, ball.z - cue.z);
        if (distance < best) {
            best = distance;
            nearest = n;
        }
        // The distance is tested first, so the casts of reachable, up to three a ball, run only
        // for a ball that could still win.
        if (distance < bestReachable && reachable(n)) {
            bestReachable = distance;
            nearestReachable = n;
        }
    }
    // A reachable ball wins over a nearer blocked one: with ball 1 blocked at 1.0 and ball 5 open
    // at 2.5, the result is 5.
    const int target = nearestReachable >= 0 ? nearestReachable : nearest;
    if (std::size_t(target) < state.list_objBalls.size() && state.list_objBalls[std::size_t(target)])
        vec3_shotDirection = flatUnit(state.list_objBalls[std::size_t(target)]->worldPosition() - cue);
    orientCue(vec3_shotDirection);
    drawPredictionLines(false);
    return target;
}

// A negative index turns into a huge unsigned number and fails both range checks, so it leaves the
// picture alone and adds no effect, just like an index past the end.
void CueBallController::changeCueTextureAndSpecial(int index) {
    if (!obj_cue)
        return;
    if (auto* picture = obj_cue->get<Image>())
        if (std::size_t(index) < list_allCueTextures.size())
            picture->setPicture(list_allCueTextures[std::size_t(index)]);
    // The old cue's effect goes before the early return below; otherwise a cue without a special
    // effect would keep the one of the cue before it.
    obj_cue->destroyChildren();
    const auto& cues = game().listCueAttribute;
    if (std::size_t(index) >= cues.size() || cues[std::size_t(index)].nHaveSpecial == 0)
        return;
    const auto& root = UIManager::Instance();
    if (!root)
        return;
    if (Node* effect = root->LoadPrefebs(
            "animationCue/daochu/" + cues[std::size_t(index)].strCueIndex + "/effect_0", *obj_cue))
        if (!root->m_bIsShowCueSpecial)
            effect->setActive(false);
}

// The ring and vec3_collisionPos can differ: a search pass of drawPredictionLines writes the
// latter without moving the ring.
Vec3 CueBallController::GetCollisionPoint() const {
    return obj_collisionCircle ? obj_collisionCircle->worldPosition() : vec3_collisionPos;
}

void CueBallController::ShowAllBallToHoleDistance() {
    const auto& balls = game().list_objBalls;
    for (std::size_t n = 1; n < balls.size() && n < 16; ++n) {
        // Pocketed balls lie in the return slide beyond the foot of the table.
        if (!balls[n] || balls[n]->worldPosition().x > kBeyondTheTable)
            continue;
        const Vec3 ball = balls[n]->worldPosition();
        float best = kNoPocketNear;
        int nearest = 0;
        for (std::size_t i = 0; i < m_ballHoles.size(); ++i)
            if (m_ballHoles[i] && glm::distance(ball, m_ballHoles[i]->worldPosition()) < best) {
                best = glm::distance(ball, m_ballHoles[i]->worldPosition());
                nearest = int(i);
            }
        log::debug("Ball {} to hole {} distance is {}", n, nearest, best);
    }
}

void CueBallController::setBallMaxMass() {
    if (game().inMode({GameMode::Challenge, GameMode::LuckyTarget}))
        return;
    GetCueBallRigidbody().setMass(kBallMass);
    if (script_spawn)
        script_spawn->SetBallMaxlmass();
}

// Compares the headings of a to b and of c to b on the table plane, ignoring height. The result is
// not folded to 180 degrees: headings of 170 and -170 give 340, not 20.
float CueBallController::GetThreePointAngle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 cb = b - c, ab = b - a;
    const float one = glm::degrees(std::atan2(cb.x, cb.z)), two = glm::degrees(std::atan2(ab.x, ab.z));
    float difference = std::abs(one - two);
    if (difference > 360)
        difference -= 360;
    return difference;
}

// Looks straight down from the touched place. The height of what is hit is replaced by
// kTableHeight, so balls placed at the result lie at playing height.
Vec3 CueBallController::touchPoint(Vec2 screenPoint) const {
    const Vec3 from = scene().worldPoint(screenPoint, 0);
    const auto hit = Engine::current().physics.rayCast(from, Vec3{0, -1, 0}, 1000);
    if (!hit)
        return Vec3{0};
    return {hit->point.x, kTableHeight, hit->point.z};
}

// Decides what the whole gesture will be: moving an object ball in the editor, moving the cue
// ball, or aiming. Drags and the release act only when m_bPlayerOperateNow was set here, so a
// press outside the touch area or without the cue has no effect later.
void CueBallController::touchPressed(Vec2 screenPoint) {
    auto& state = game();
    if (state.nGameMode == GameMode::LuckyTarget && state.g_nTodayLuckyShootCount.get() == 0) {
        state.hasCueInMyHand = false;
        return;
    }
    m_bPlayerOperateNow = false;
    if (!state.hasCueInMyHand)
        return;
    const Vec3 point = touchPoint(screenPoint);
    if (point.x < kTouchLeft || point.x > kTouchRight || point.z < kTouchBottom || point.z > kTouchTop)
        return;
    lastTouchPosition = point;
    m_bPlayerOperateNow = true;
    ShotStartPt = node().worldPosition();
    const Vec2 cueOnScreen = scene().screenPoint(ShotStartPt);
    vec3CueBallInScreenPt = {cueOnScreen.x, cueOnScreen.y, 0};
    // Worked out at the first accepted press and kept while it is positive. It is two ball radii
    // in screen units: at a magnification of 100 about 33.
    if (m_fSwitchToScreenRadius <= 0)
        m_fSwitchToScreenRadius = 2 * m_fCueRadius * scene().worldToScreen().magnification();
    if (state.nGameMode == GameMode::Editor) {
        // Object balls are tested before the cue ball, and the lowest number wins when several lie
        // within the radius.
        for (int n = 1; n < 16; ++n) {
            const auto& ball =
                n < int(state.list_objBalls.size()) ? state.list_objBalls[std::size_t(n)] : Ref<Node>();
            if (ball &&
                glm::distance(scene().screenPoint(ball->worldPosition()), screenPoint) <= m_fSwitchToScreenRadius) {
                nSetModeMoveBallIndex = n;
                movingBallForSet = true;
                HideCueBallControllers(false);
                return;
            }
        }
    }
    // A press near the cue ball moves it only with ball in hand or in practice and editor mode; in
    // other cases the same press starts an aim.
    if (glm::distance(cueOnScreen, screenPoint) <= m_fSwitchToScreenRadius &&
        (state.g_bIsCueBallFree || state.inMode({GameMode::Practice, GameMode::Editor}))) {
        m_bMovingCueBall = true;
        HideCueBallControllers(false);
        if (obj_cueBallLimits && state.m_bIsServeFreeState)
            obj_cueBallLimits->setActive(true);
        // Paired with SetAllBallUnfreeze in touchReleased, so the other balls are held while the
        // cue ball is dragged among them.
        state.SetAllBallFreeze();
    }
}

void CueBallController::touchDragged(Vec2 screenPoint) {
    if (!m_bPlayerOperateNow)
        return;
    auto& state = game();
    const Vec3 point = touchPoint(screenPoint);
    const float r = m_fCueRadius;
    // The exception keeps a dragged ball from being compared with itself. Starting at 0 includes
    // the cue ball, which matters when an object ball is moved; starting at 1 leaves it out.
    const auto overlaps = [&](Vec3 at, int except, int from) {
        for (int n = from; n < int(state.list_objBalls.size()); ++n)
            if (n != except && state.list_objBalls[std::size_t(n)] &&
                glm::distance(state.list_objBalls[std::size_t(n)]->worldPosition(), at) < kClearance * r)
                return true;
        return false;
    };
    if (state.nGameMode == GameMode::Editor && movingBallForSet) {
        const int n = nSetModeMoveBallIndex;
        // On an overlap the ball stays at its last accepted place and the drag goes on, so a later
        // position can still be taken.
        if (overlaps(point, n, 0))
            log::debug("与其他球重叠，不移动");
        else
            state.list_objBalls[std::size_t(n)]->need<engine::RigidBody>().setPosition(point);
        m_bMovingCueBall = false;
        return;
    }
    // Tells touchReleased that this was a drag; without it the release would be read as a tap and
    // aim at the finger.
    m_bPlayerOperateHaveDrag = true;
    if (m_bMovingCueBall) {
        // Before the serve the cue ball has to stay behind the head string; otherwise, and in the
        // editor, it may go as far as the foot cushion.
        const float limit =
            state.m_bIsServeFreeState && state.nGameMode != GameMode::Editor ? kHeadStringX : kFootCushionX;
        // A finger beyond the bounds leaves the ball at the nearest permitted edge and does not
        // cancel the move.
        Vec3 at{point.x > limit ? limit : std::max(point.x, kHeadCushionX), kTableHeight,
                std::clamp(point.z, kNearCushionZ, kFarCushionZ)};
        if (overlaps(at, 0, 1)) {
            log::debug("与其他球重叠，不移动");
            return;
        }
        GetCueBallRigidbody().setPosition(at);
        if (obj_myFreeAnimation && obj_myFreeAnimation->activeSelf())
            obj_myFreeAnimation->setWorldPosition(at);
        return;
    }
    const Vec3 cue = node().worldPosition();
    const float turn = signedAngle(lastTouchPosition - cue, point - cue);
    vec3_shotDirection = flatUnit(yaw(vec3_shotDirection, kDragTurnShare * turn));
    // Each event measures its angle from the one before. Without this update the sweep since the
    // press would be added again at every event.
    lastTouchPosition = point;
    orientCue(vec3_shotDirection);
}

// Ends the gesture that touchPressed began: a moved ball is put to rest, a press without a drag
// becomes a tap that aims, and a finished aiming drag keeps its direction.
void CueBallController::touchReleased(Vec2 screenPoint) {
    if (!m_bPlayerOperateNow) {
        m_bPlayerOperateHaveDrag = false;
        return;
    }
    auto& state = game();
    m_bPlayerOperateNow = false;
    if (state.nGameMode == GameMode::Editor && movingBallForSet) {
        state.list_objBalls[std::size_t(nSetModeMoveBallIndex)]->need<engine::RigidBody>().sleep();
        movingBallForSet = false;
        ShowCueBalControllers();
        state.SetAllBallUnfreeze();
    } else {
        ShowCueBalControllers();
        if (obj_cueBallLimits)
            obj_cueBallLimits->setActive(false);
        if (m_bMovingCueBall) {
            GetCueBallRigidbody().sleep();
            m_bMovingCueBall = false;
            ShowCueBalControllers();
            enable(line_shoot, true);
            // A zero vector differs from any unit aim, so the next onUpdate in a local player's
            // turn redraws the lines from the ball's new place even though the aim has not
            // changed.
            lastShotDirection = Vec3{0};
            state.SetAllBallUnfreeze();
        } else if (!m_bPlayerOperateHaveDrag) {
            // Screen x becomes table x and screen y becomes table z, measured from the cue ball's
            // place at the press. With the ball at (400, 300), a tap at (400, 500) gives (0, 0,
            // 200) and so the aim (0, 0, 1).
            const Vec3 towards{screenPoint.x - vec3CueBallInScreenPt.x, 0, screenPoint.y - vec3CueBallInScreenPt.y};
            vec3_shotDirection = flatUnit(towards);
            orientCue(vec3_shotDirection);
            log::debug("tap aim ({}, {}) after ({}, {})", vec3_shotDirection.x, vec3_shotDirection.z,
                       lastShotDirection.x, lastShotDirection.z);
        }
    }
    m_bPlayerOperateHaveDrag = false;
}

} // namespace table
