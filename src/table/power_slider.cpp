/*
 * Turns a finger's pull into a power figure, a drawn-back cue and a strike. The press records the
 * cue's place and the shot's direction, drags turn the finger's depth into m_fPowerPercent, and
 * the release hands a strength to stroke(), which animates the cue and lets the cue ball's
 * controller shoot shortly before the animation ends. The cue is placed from the recorded start
 * and the current share, so the share has to be up to date before placeCue() runs. The game
 * state's hasCueInMyHand gates the pointer events, and a stroke clears it.
 */
#include "table/power_slider.h"

#include "core/audio_manager.h"
#include "core/define_data.h"
#include "core/game_manager.h"

namespace table {
namespace {

using core::game;

constexpr float kLongScreenDrop = 50;
constexpr float kFullPullDrawBack = 2.5f; // world units behind the cue's place at a full pull
constexpr float kStrengthShare = 0.42f;   // of the total force, at a full pull
constexpr float kBeforeFirstContact = 1.12f;
// The strike comes at 0.27 s of a 0.3 s move; with the cubic ease the cue has then covered about
// 73% of its way.
constexpr float kStrokeSeconds = 0.3f, kStrikeAfter = 0.27f;
// The cancel zone starts this far across the screen from the slider's edge.
constexpr float kCancelFromLeft = 0.3f, kCancelFromRight = 0.7f;

Vec3 normalisedOrZero(Vec3 v) {
    return glm::length(v) > 1e-5f ? glm::normalize(v) : Vec3{0};
}

} // namespace

float pullFraction(float depth, float travel) {
    // The travel test also keeps a zero height out of the division. With a travel of 200, a depth
    // of 50 gives 0.25 and a depth of 300 gives 1.
    if (depth <= 0 || travel <= 0)
        return 0;
    return std::min(depth, travel) / travel;
}

int strokeSound(float fraction) {
    using core::Sound;
    return int(fraction < 0.4f ? Sound::KickBall2 : fraction < 0.7f ? Sound::KickBall1 : Sound::KickBall0);
}

void myNewSlider::configure(const Data& values) {
    values.allowKeys({"m_nSetShootPower"});
    m_nSetShootPower = int(values["m_nSetShootPower"].number(0));
}

void myNewSlider::onCreate() {
    spr_fill = &child("spr_fill");
    text_powerValue = &child<Text>("text_powerValue");
    m_fPowerHeight = spr_fill->size().y;
    m_vec3InitPos = spr_fill->localPosition();
    if (m_vec3ObjInitPos == Vec3{0})
        m_vec3ObjInitPos = node().localPosition();
    if (game().g_bIsLongScreen)
        node().setLocalPosition(m_vec3ObjInitPos - Vec3{0, kLongScreenDrop, 0});
    // The zero line is the top of the groove that the fill slides into: the fill's own bottom edge at rest.
    // A pull is measured down from it, in the game's screen units.
    const Node& groove = *spr_fill->parent();
    m_fDragZeroToScreen = groove.screenRect().max.y;
    // On a screen where the slider is drawn smaller, the finger's travel is measured in the slider's units.
    if (const float drawn = groove.screenRect().size().y; drawn > 0)
        unitsPerScreenUnit_ = groove.size().y / drawn;
    text_powerValue->setText("0");
}

void myNewSlider::onStart() {
    if (Node* cueBall = scene().find("CueBall"))
        m_myCueControllerScript = cueBall->get<CueBallController>();
    TestForSetMaxCue();
}

// A total of 100 gives a maxCueFouce of 42, so a full pull strikes with 42, or 47.04 before the
// first contact. The rack's onCreate() writes m_nCuePower, so this must run after it. An account
// level outside the table makes at() throw.
void myNewSlider::TestForSetMaxCue() {
    const core::GameManager& state = game();
    m_fTotalCueFouce =
        float(state.m_nCuePower + core::DefineData::PlayerRoomPower.get() +
              core::Catalogue::list_accountLevelPlusStrength.at(std::size_t(state.m_nMyAccountLevel.get())));
    maxCueFouce = m_fTotalCueFouce * kStrengthShare;
}

void myNewSlider::onUpdate() {
    // In the computer's turn no pointer event refreshes the number, so it is recomputed each frame
    // while the fill is below its rest place.
    if (m_bNowIsAiShoot && spr_fill && spr_fill->localPosition().y < m_vec3InitPos.y)
        showPower(int(m_fTotalCueFouce * m_fPowerPercent));
}

void myNewSlider::showPower(int power) {
    m_nPower = power;
    text_powerValue->setText(std::to_string(power));
}

void myNewSlider::followPull(float depth) {
    depth = std::min(depth, m_fPowerHeight);
    spr_fill->setLocalPosition(m_vec3InitPos - Vec3{0, depth, 0});
    m_fPowerPercent = pullFraction(depth, m_fPowerHeight);
    showPower(int(m_fPowerPercent * m_fTotalCueFouce));
}

void myNewSlider::placeCue() {
    if (m_myCueControllerScript && m_myCueControllerScript->obj_cue)
        m_myCueControllerScript->obj_cue->setWorldPosition(vec3_cueFirstPos +
                                                           vec3_shootDir * m_fPowerPercent * kFullPullDrawBack);
}

// On a screen 1000 wide, a slider on the left cancels beyond x = 300 and one on the right cancels
// below x = 700.
bool myNewSlider::inCancelZone(float x) const {
    const float width = screenSize().x;
    return game().ShootPowerSliderLeft == 0 ? x > kCancelFromLeft * width : x < kCancelFromRight * width;
}

void myNewSlider::PointerDown(Vec2 point) {
    if (!game().hasCueInMyHand)
        return;
    pulling_ = true;
    m_bCancleShoot = false;
    if (m_myCueControllerScript) {
        // Points backwards, against the shot: placeCue() adds it to draw the cue back, and
        // stroke() subtracts it to drive the cue forward past its starting place.
        vec3_shootDir = -normalisedOrZero(m_myCueControllerScript->lastShotDirection);
        if (m_myCueControllerScript->obj_cue)
            vec3_cueFirstPos = m_myCueControllerScript->obj_cue->worldPosition();
    }
    if (const float depth = pullDepth(point); depth > 0)
        followPull(depth);
    placeCue();
}

void myNewSlider::PointerDrag(Vec2 point) {
    if (!game().hasCueInMyHand || !pulling_)
        return;
    if (inCancelZone(point.x)) {
        // Leaving the zone again does not clear the flag: the release still cancels. The fill and
        // the cue stay where the last drag outside the zone left them.
        m_bCancleShoot = true;
        return;
    }
    if (const float depth = pullDepth(point); depth > 0) {
        followPull(depth);
    } else {
        spr_fill->setLocalPosition(m_vec3InitPos);
        m_fPowerPercent = 0;
        showPower(0);
    }
    placeCue();
}

void myNewSlider::PointerUp(Vec2) {
    if (!game().hasCueInMyHand || !pulling_)
        return;
    pulling_ = false;
    if (m_bCancleShoot) {
        m_bCancleShoot = false;
        spr_fill->setLocalPosition(m_vec3InitPos);
        // Must be zero before placeCue(), which then puts the cue exactly at its recorded start.
        m_fPowerPercent = 0;
        placeCue();
        showPower(0);
        return;
    }
    game().m_fPowerPercent = m_fPowerPercent;
    // m_nPower is cut to a whole number, so a pull of 0.9% with a total of 100 counts as 0 and
    // makes no stroke.
    if (m_nPower <= 0 || !m_myCueControllerScript)
        return;
    nSoundndex = strokeSound(game().m_fPowerPercent);
    const float firstContactBonus = m_myCueControllerScript->m_bIsCollisionBall ? 1 : kBeforeFirstContact;
    stroke(maxCueFouce * game().m_fPowerPercent * firstContactBonus);
}

void myNewSlider::stroke(float strength) {
    core::GameManager& state = game();
    // Cleared at once, so that no new pull can start while the cue is still moving.
    state.hasCueInMyHand = false;
    m_myCueControllerScript->m_fCueMoveDistance = strength;
    if (Node* cue = m_myCueControllerScript->obj_cue.get())
        tween(kStrokeSeconds)
            .moveToWorld(*cue, vec3_cueFirstPos - vec3_shootDir * f_shootCueBallPlsuDis)
            .ease(Ease::InCubic);
    // The job is kept because strokePending() and cancelPull() ask whether the strike is still to
    // come.
    strokeJob_ = after(kStrikeAfter, [this] { WaitCueShootAni(); });
    state.g_bCueBallInHole = false;
    state.g_bNeedMinusSpeed = true;
}

void myNewSlider::WaitCueShootAni() {
    game().g_bIsCueBallFree = false;
    core::playSound(core::Sound(nSoundndex));
    if (m_myCueControllerScript)
        m_myCueControllerScript->m_bCanShoot = true;
}

void myNewSlider::ShootBySetPower() {
    if (!m_myCueControllerScript || m_fTotalCueFouce <= 0)
        return;
    // With a total of 100, a set power of 50 gives 0.5 and a strength of 42 * 0.5 * 1.12 = 23.52.
    // The bonus applies here whether or not a ball was already touched.
    const float fraction = float(m_nSetShootPower) / m_fTotalCueFouce;
    game().m_fPowerPercent = fraction;
    m_nPower = m_nSetShootPower;
    nSoundndex = int(core::Sound::KickBall0);
    stroke(maxCueFouce * fraction * kBeforeFirstContact);
}

void myNewSlider::ResetAll() {
    spr_fill->setLocalPosition(m_vec3InitPos);
    m_fPowerPercent = 0;
    showPower(0);
}

void myNewSlider::cancelPull() {
    // Has to be read before stopTasks(), which ends the pending strike and with it the evidence
    // that there was one.
    const bool wasStriking = strokeJob_.running(), wasActive = pulling_ || wasStriking;
    stopTasks();
    pulling_ = false;
    m_bCancleShoot = false;
    // stroke() has already given the controller a distance, so stopping the job alone would leave
    // that strength behind.
    if (wasStriking && m_myCueControllerScript) {
        m_myCueControllerScript->m_fCueMoveDistance = 0;
        m_myCueControllerScript->m_bCanShoot = false;
    }
    ResetAll();
    // Without a pull or stroke under way, vec3_cueFirstPos is from an earlier shot, and placing
    // the cue would throw it back there.
    if (wasActive)
        placeCue();
}

} // namespace table
