// A ball's drags, its stop rule, its return to the table and what its contacts record.
#include "table/freeze_y_position.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "table/cue_ball_controller.h"
#include "table/cue_ball_parts.h"
#include "table/in_hole_ball_ui.h"
#include "table/put_balls_for_start.h"
#include "table/ui_manager.h"

#include <charconv>

namespace table {
namespace {

using core::game;
using core::Sound;

// Compared with a squared length, so it stands for a length of 0.00001.
constexpr float kStillSpeedSquared = 1e-10f;
// Where a ball that left the table waits. Only x and z are used; the ball keeps its own height.
constexpr Vec3 kOffTable{20, 0, 20};
constexpr float kShootSpecialSeconds = 2;
constexpr float kNoSpinCushionSpeed = 2;
constexpr float kCushionSoundSpeed = 0.8f;
// Both are compared with m_fLowShotPercent. A value under -0.25 selects the draw correction, after
// which -2 is written there to mark that correction as spent.
constexpr float kCorrectedTwice = -2, kDrawShot = -0.25f;

Sound ballSound(float speed) {
    if (speed > 0.95f)
        return Sound::CollusionBall0;
    return speed * speed > 0.7f ? Sound::CollusionBall1 : Sound::CollusionBall2;
}

void playBall(Sound sound) {
    core::AudioManager::Instance().playBallCollusionSound(sound);
}

// A vector of almost no length has no direction, so the angle is 0. The clamp matters because
// rounding can push the cosine just past 1, where acos returns NaN.
float angleBetween(Vec3 a, Vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f)
        return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f)));
}

} // namespace

// The whole tail must be a number: "Ball12" gives 12, while "Ball" and "Ball3x" give -1. The cue
// ball is matched first because its tag does not start with "Ball".
int ballNumberOfTag(std::string_view tag) {
    if (tag == "CueBall")
        return 0;
    if (!tag.starts_with("Ball"))
        return -1;
    int number = -1;
    const auto digits = tag.substr(4);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc{} && end == digits.data() + digits.size() ? number : -1;
}

bool isObjectBallTag(std::string_view tag) {
    return tag.find("Ball") != std::string_view::npos && tag.find("CueBall") == std::string_view::npos;
}

float nextDrag(float drag, bool moving, float speed, float angularSpeed, float staticDrag, float lowDrag,
               float plusDrag, float minAngularVelocity) {
    if (!moving)
        return drag > staticDrag ? staticDrag : drag;
    if (drag < lowDrag && speed < plusDrag)
        return lowDrag;
    if (drag == lowDrag && angularSpeed < 2 * minAngularVelocity)
        return 2 * lowDrag;
    return drag;
}

// The caller subtracts this share of the along-shot speed, so a fuller follow-through loses more:
// at 0 degrees 0.8 is taken and 0.2 stays. Each upper bound belongs to the next band, so exactly 6
// degrees gives 0.7.
float firstContactSpeedShare(float angle) {
    if (angle < 6)
        return 0.8f;
    if (angle < 10)
        return 0.7f;
    if (angle < 20)
        return 0.65f;
    if (angle < 30)
        return 0.6f;
    return angle < 50 ? 0.5f : 0.45f;
}

// Only motion along the shot is cut; motion across it stays. For velocity (3, 0, 4) and shot (0,
// 0, 1) the angle is about 37 degrees and the share 0.5, so the cut is 0.5 * 0.8 * 5 = 2 along z
// and (3, 0, 2) remains.
Vec3 correctedCueVelocity(Vec3 velocity, Vec3 shotDirection) {
    const Vec3 d = unitOrZero(shotDirection);
    const bool degenerate = glm::length(shotDirection) * glm::length(velocity) < 1e-15f;
    const float angle = angleBetween(shotDirection, velocity);
    const float share = degenerate ? 0.8f : firstContactSpeedShare(angle);
    Vec3 cut = share * std::cos(glm::radians(angle)) * glm::length(velocity) * d;
    // On an axis where the cut points against the velocity, subtracting it would speed the ball
    // up, so that axis is left alone.
    for (int i = 0; i < 3; ++i)
        if (cut[i] * velocity[i] < 0)
            cut[i] = 0;
    return velocity - cut;
}

// The whole along-shot part is removed, whatever the angle: (3, 0, 4) with shot (0, 0, 1) leaves
// (3, 0, 0).
Vec3 drawCueVelocity(Vec3 velocity, Vec3 shotDirection) {
    const float angle = angleBetween(shotDirection, velocity);
    return velocity - unitOrZero(shotDirection) * glm::length(velocity) * std::cos(glm::radians(angle));
}

double slideEntryTime(double now, double lastEntry, double spacing) {
    return std::max(now, lastEntry + spacing);
}

void FreezeYPosition::configure(const Data& values) {
    values.allowKeys(
        {"m_fMinVelocity", "m_fPlusDrag", "m_fMinAngularVelocity", "afterInHoleBounce", "afterInHoleFriction"});
    m_fMinVelocity = values["m_fMinVelocity"].number(m_fMinVelocity);
    m_fPlusDrag = values["m_fPlusDrag"].number(m_fPlusDrag);
    m_fMinAngularVelocity = values["m_fMinAngularVelocity"].number(m_fMinAngularVelocity);
    afterInHoleMaterial.bounce = values["afterInHoleBounce"].number(afterInHoleMaterial.bounce);
    afterInHoleMaterial.friction = values["afterInHoleFriction"].number(afterInHoleMaterial.friction);
}

void FreezeYPosition::onCreate() {
    if (const auto& root = UIManager::Instance(); root && root->obj_PotedBallsGUI)
        m_ballInHoleUIController = root->obj_PotedBallsGUI->get<InHoleBallUIController>();
    myRigid = node().get<engine::RigidBody>();
    bNeedCombackToTable = false;
}

int FreezeYPosition::ballNumber() const {
    return ballNumberOfTag(node().tag);
}

// The job is stopped so that a pending step of the drop cannot hide the ball or send it to the
// slide after its return. The height lock undoes the release made at the drop. The position is
// left as it is; placing the ball is up to the caller.
void FreezeYPosition::bringBack() {
    m_bBallLiving = true;
    m_bDropHole = false;
    hideJob_.stop();
    node().setActive(true);
    if (myRigid) {
        myRigid->setVelocity(Vec3{0});
        myRigid->setAngularVelocity(Vec3{0});
        myRigid->lockHeight(true);
        myRigid->sleep();
    }
}

void FreezeYPosition::applyDrag() {
    auto& state = game();
    const float drag = nextDrag(myRigid->drag(), b_ballNowIsMoving, glm::length(myRigid->velocity()),
                                glm::length(myRigid->angularVelocity()), state.g_fColorBallStaticDrag,
                                state.g_fColorBallLowSpeedDrag, m_fPlusDrag, m_fMinAngularVelocity);
    myRigid->setDrag(drag);
}

// The drag step uses the moving flag left by the previous frame, as this frame's rest test and the
// final wake test come after it. Parked balls return here, once they are at rest and no shot is
// running.
void FreezeYPosition::onUpdate() {
    if (!myRigid)
        return;
    auto& state = game();
    const CueBallController* controller = state.m_cueBallController.get();
    const bool shotRunning = controller && controller->m_bBallNowMoving;

    if (!isCueBall()) {
        applyDrag();
        if (!b_ballNowIsMoving && bNeedCombackToTable && !shotRunning)
            comeBackToTable();
    }

    // Travel adds up only while tracking, which an object ball's first contact starts. The point
    // (1, 1, 1) is the mark for not tracking, not a place on the table.
    const Vec3 position = node().worldPosition();
    if (vec3_lastPos != kNotTracking && position != vec3_lastPos) {
        m_fMoveDistance += glm::distance(position, vec3_lastPos);
        vec3_lastPos = position;
    }

    if (m_bBallLiving) {
        const Vec3 velocity = myRigid->velocity();
        // The squared speed is tested, so the default limit of 0.05 means a speed of about 0.22.
        // The spin must be under its own limit too, or a ball spinning on the spot would be
        // stopped.
        if (glm::dot(velocity, velocity) < m_fMinVelocity &&
            glm::length(myRigid->angularVelocity()) < m_fMinAngularVelocity) {
            bool nudged = false;
            // Before the cue ball is put to rest during a shot, the controller is asked first; any
            // answer but -1 leaves the ball awake for this frame.
            if (isCueBall() && shotRunning && b_ballNowIsMoving && state.m_cueBallController)
                nudged = state.m_cueBallController->checkNeedToHole() != -1;
            if (!nudged) {
                // Rest ends the ball's part in the shot: the contact flags and the travel that the
                // pot rating reads start afresh for the next one.
                b_ballNowIsMoving = m_bIsCollision = m_bIsCueBallCollision = false;
                myRigid->sleep();
                vec3_lastPos = kNotTracking;
                m_fMoveDistance = 0;
            }
        }
    }

    // Both linear and angular motion are needed, and a body just put to sleep above does not count
    // as moving.
    if (!myRigid->isSleeping() && myRigid->velocity() != Vec3{0} && myRigid->angularVelocity() != Vec3{0})
        b_ballNowIsMoving = true;
}

// Along the line through the apex, towards the head of the table, until no ball's x lies near.
void FreezeYPosition::comeBackToTable() {
    // When the rack or its apex marker cannot be found, the return flag stays set and the next
    // frame tries again.
    auto& state = game();
    const auto* rack = state.m_cueBallController ? state.m_cueBallController->script_spawn.get() : nullptr;
    if (!rack || !rack->obj_initBallPos)
        return;
    const Vec3 apex = rack->obj_initBallPos->worldPosition();
    const float r = state.m_cueBallController->m_fCueRadius;
    const int own = ballNumber();
    std::vector<Vec3> others;
    // The list index is the ball's number, which is how the ball leaves itself out; otherwise its
    // own position would count as an obstacle.
    for (std::size_t i = 0; i < state.list_objBalls.size(); ++i)
        if (int(i) != own && state.list_objBalls[i])
            others.push_back(state.list_objBalls[i]->worldPosition());
    myRigid->setPosition(freeSpotAlongApexLine(apex, others, r));
    bNeedCombackToTable = false;
}

// A ball past the z limit is stopped and parked at once, but goes back on the table only later,
// from onUpdate. The flag set at the end keeps a parked ball, whose z of 20 is also past the
// limit, from being parked again every step.
void FreezeYPosition::onFixedUpdate() {
    if (!myRigid || isCueBall() || !m_bBallLiving || bNeedCombackToTable)
        return;
    const Vec3 position = myRigid->position();
    if (position.z <= fUpLimit)
        return;
    myRigid->setVelocity(Vec3{0});
    myRigid->sleep();
    myRigid->setPosition({kOffTable.x, position.y, kOffTable.z});
    bNeedCombackToTable = true;
}

void FreezeYPosition::onContactBegin(const engine::Contact& contact) {
    auto& state = game();
    const std::string& other = contact.other.tag;
    // A potted ball's contacts must not reach the shot's record. Against a cushion it keeps only
    // its vertical speed and so falls straight; against another ball it stops dead.
    if (!m_bBallLiving) {
        if (!myRigid)
            return;
        if (other == "bumper") {
            const Vec3 v = myRigid->velocity();
            myRigid->setVelocity({0, v.y, 0});
        } else if (other.find("Ball") != std::string::npos) {
            myRigid->setVelocity(Vec3{0});
        }
        return;
    }
    const float speed = myRigid ? glm::length(myRigid->velocity()) : 0;
    const bool ownIsBall = node().tag.find("Ball") != std::string::npos;

    // Travel is measured from the first contact of any kind, so the distance tested at a pot
    // covers what the ball rolled after being set in motion.
    if (!isCueBall() && vec3_lastPos == kNotTracking)
        vec3_lastPos = node().worldPosition();
    if (!isCueBall() && other == "CueBall")
        m_bIsCueBallCollision = true;
    if (ownIsBall && isObjectBallTag(other))
        playBall(ballSound(speed));
    // The shot's cushion count, and an object ball's first cushion of the game.
    if (other == "bumper" && ownIsBall) {
        // A tag without a readable number is recorded as 0. The ball's own cushion flag waits for
        // the shot's first object ball, so earlier cushion contacts do not affect the pot's
        // rating.
        recordCushionContact(state, std::max(0, ballNumber()));
        if (state.firstCollisionBall)
            m_bIsCollision = true;
    }

    if (isCueBall() && isObjectBallTag(other)) {
        playBall(speed > 0.95f  ? Sound::CollusionBall0
                 : speed > 0.7f ? Sound::CollusionBall1
                                : Sound::CollusionBall2);
        // A ball put against the cue ball between shots is no contact of a shot.
        const CueBallController* controller = state.m_cueBallController.get();
        if (!state.firstCollisionBall && controller && controller->m_bBallNowMoving) {
            const Vec3 point = contact.otherCollider.closestPoint(node().worldPosition());
            n_ballID = ballNumberOfTag(other);
            if (state.playersHaveHitTypes)
                log::debug("Inside");
            if (recordFirstContact(state, n_ballID))
                showShootSpecial(point);
        }
    }

    if (!isCueBall() && other == "bumper" && speed > kCushionSoundSpeed)
        core::playSound(Sound::Collusion);
    if (isCueBall() && other == "bumper") {
        const Vec3 spin = state.m_vec3SidePlus;
        // Without side spin, a cue ball faster than 2 loses its rotation at the cushion, so old
        // roll does not bend the rebound. The speed is 0 when there is no body, so the body is
        // used here only when it exists.
        if (glm::dot(spin, spin) < kStillSpeedSquared && speed > kNoSpinCushionSpeed) {
            myRigid->setAngularVelocity(Vec3{0});
            log::debug("OnCollisionEnter set myRigidbody.angularVelocity = Vector3.zero");
        }
        if (speed > kCushionSoundSpeed)
            core::playSound(Sound::Collusion);
    }
}

// The correction waits for the balls to part, when the collision has already given the cue ball
// its new velocity. A ball that was already touching at the stroke is left out.
void FreezeYPosition::onContactEnd(const engine::Contact& contact) {
    const std::string& other = contact.other.tag;
    if (!m_bBallLiving) {
        if (myRigid && other.find("Ball") != std::string::npos)
            myRigid->setVelocity(Vec3{0});
        return;
    }
    const CueBallController* controller = game().m_cueBallController.get();
    if (isCueBall() && isObjectBallTag(other) && controller && !controller->touchedAtStroke(contact.otherCollider))
        firstContactSpeedCorrection();
}

// Each shot is corrected once. At -0.5 the draw branch runs and writes -2, so the next parting
// returns early. At 0.1 the other branch clears g_bNeedMinusSpeed, and the next parting finds
// nothing to do. Exactly -0.25 does not count as draw.
void FreezeYPosition::firstContactSpeedCorrection() {
    auto& state = game();
    if (!myRigid || !state.m_cueBallController)
        return;
    const Vec3 velocity = myRigid->velocity();
    log::debug("first contact: velocity ({}, {}, {}) {} low {} ", velocity.x, velocity.y, velocity.z,
               glm::length(velocity), state.m_fLowShotPercent);
    if (state.m_fLowShotPercent <= kCorrectedTwice) {
        log::debug("collision twice or more");
        return;
    }
    const Vec3 shot = state.m_cueBallController->lastShotDirection;
    if (state.m_fLowShotPercent < kDrawShot) {
        state.m_fLowShotPercent = kCorrectedTwice;
        state.g_bNeedMinusSpeed = false;
        myRigid->setVelocity(drawCueVelocity(velocity, shot));
    } else if (state.g_bNeedMinusSpeed) {
        state.g_bNeedMinusSpeed = false;
        myRigid->setVelocity(correctedCueVelocity(velocity, shot));
    }
}

// The effect hangs on the ball's parent, not on the ball, so it stays at the point of contact
// while the ball rolls on.
void FreezeYPosition::showShootSpecial(Vec3 point) {
    const int effect = game().m_nUseShootSpecialIndex.get();
    const auto& root = UIManager::Instance();
    if (effect == 0 || !root || !node().parent())
        return;
    if (Node* shown = root->LoadPrefebs("GameAnimations/UseForGame/ShootSpecial" + std::to_string(effect),
                                        *node().parent())) {
        shown->setWorldPosition(point);
        Ref<Node> made = *shown;
        after(kShootSpecialSeconds, [made] {
            if (made)
                made->destroy();
        });
    }
}

} // namespace table
