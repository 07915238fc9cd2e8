/*
 * Turns an up or down drag on a dial into a fine rotation of the cue. A press stores the touched
 * world point, and each drag turns cue and scale by the z moved since the last one, then hands the
 * new aim to the cue-ball controller. The distance dragged adds up until the frame update plays a
 * click. Press and drag do nothing unless the player holds the cue.
 */
#include "table/cue_degree_rotate.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"

namespace table {
namespace {

constexpr float kDegreesPerUnit = 0.2f;
constexpr float kScaleTurnPerUnit = 7;
constexpr float kClickEvery = 0.2f;

} // namespace

// The yaw is in degrees: 0 aims along -x and 90 along -z.
Vec3 cueAim(float rotation) {
    const float radians = glm::radians(rotation);
    return {-std::cos(radians), 0, -std::sin(radians)};
}

void CueBallController::CueRotateAccurateChange(Vec3 vec3_getDir) {
    if (!core::game().hasCueInMyHand)
        return;
    // A direction too short to normalise becomes zero, which avoids dividing by nearly nothing.
    vec3_shotDirection = glm::length(vec3_getDir) > 1e-5f ? glm::normalize(vec3_getDir) : Vec3{0};
}

void CueDegreeRotate::onCreate() {
    rectTransform_kedu = &child("rectTransform_kedu");
}

void CueDegreeRotate::onStart() {
    if (Node* cueBall = scene().find("CueBall"))
        myCueController = cueBall->get<CueBallController>();
    if (myCueController)
        tranform_cue = myCueController->obj_cue;
}

void CueDegreeRotate::onUpdate() {
    // A frame gives one click at most: 0.5 of travel clicks once and the sum starts again from 0.
    if (vector3z > kClickEvery) {
        vector3z = 0;
        core::AudioManager::Instance().playGearSound();
    }
}

void CueDegreeRotate::onPointerDown(Vec2 point) {
    if (!core::game().hasCueInMyHand)
        return;
    vec3_lastTouchPos = scene().worldPoint(point, 0);
}

// Up the screen turns the cue clockwise, as the aim's yaw grows. At the left edge the dial is mirrored, and
// its scale turns the other way, so that it rolls with the finger at either edge.
void CueDegreeRotate::onPointerDrag(Vec2 point) {
    if (!core::game().hasCueInMyHand)
        return;
    vec3_lastDragPos = scene().worldPoint(point, 0);
    const float delta = vec3_lastTouchPos.z - vec3_lastDragPos.z;
    if (delta == 0)
        return;
    if (!tranform_cue && myCueController)
        tranform_cue = myCueController->obj_cue;
    // A drag of 0.5 in z turns the cue by 0.1 degrees and the scale by 3.5.
    if (tranform_cue)
        tranform_cue->rotation += kDegreesPerUnit * delta;
    const float side = node().scale.x < 0 ? -1 : 1;
    rectTransform_kedu->rotation += kScaleTurnPerUnit * side * delta;
    vec3_lastTouchPos = vec3_lastDragPos;
    log::debug("fine rotation: scale at {} degrees", rectTransform_kedu->rotation);
    if (myCueController && tranform_cue)
        myCueController->CueRotateAccurateChange(cueAim(tranform_cue->rotation));
    vector3z += std::abs(delta);
}

void CueDegreeRotate::onPointerUp(Vec2) {
    log::debug("fine rotation: dial at {} degrees", node().rotation);
}

} // namespace table
