// A ball entering a pocket: what the pot records for each game mode, the drop, and the return slide.
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "table/cue_ball_controller.h"
#include "table/freeze_y_position.h"
#include "table/in_hole_ball_ui.h"
#include "table/ui_manager.h"

namespace table {
namespace {

using core::game;
using core::Sound;

// The return slide lies below the table, out of the falling balls' way. Entering it places the
// ball here; the two impulses below then set it moving, first along x, then mostly along -z.
constexpr Vec3 kSlideEntry{5.479f, -15.292f, 1.409f};
constexpr Vec3 kSlidePush{0.6f, 0, 0}, kSlideRoll{0, -0.02f, -0.6f};
constexpr float kSlidePushAfter = 0.1f, kSlideRollAfter = 0.3f;
constexpr double kSlideSpacing = 1.5;
// Each wait counts from the step before it. An object ball turns invisible 0.5 s after its drop
// and is sent to the slide 0.5 s later, at 1 s in all; the cue ball is switched off after 0.1 s.
constexpr float kHideMeshAfter = 0.5f, kToSlideAfter = 1, kCueBallGoneAfter = 0.1f;
constexpr float kDropSpeed = -15;
constexpr float kInHoleSpecialSeconds = 2;
constexpr float kPracticeRerackAfter = 2.5f;
constexpr float kFarTravel = 5;

} // namespace

// Recording and dropping happen once per pot: both drop functions clear m_bBallLiving, so a
// falling ball that touches a second trigger is turned away at the first test. bringBack sets the
// flag again.
void FreezeYPosition::onTriggerEnter(const engine::Contact& contact) {
    if (!m_bBallLiving) {
        log::debug("m_bBallLiving is false");
        return;
    }
    const std::string& tag = contact.other.tag;
    if (!tag.starts_with("Hole"))
        return;
    int pocket = 0;
    // The pocket number follows the four letters of "Hole": "Hole3" gives 3, while "Hole" alone
    // and "Hole7" are ignored.
    const auto digits = std::string_view(tag).substr(4);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), pocket).ec != std::errc{} || pocket < 1 ||
        pocket > 6)
        return;

    auto& state = game();
    Node& hole = contact.other;
    // Read before the velocity is replaced below, since the sound depends on the arrival speed: 9
    // plays InHole0, 6 plays InHole1 and exactly 5 plays InHole2.
    const float speed = myRigid ? glm::length(myRigid->velocity()) : 0;
    const Sound sound = speed > 8 ? Sound::InHole0 : speed > 5 ? Sound::InHole1 : Sound::InHole2;
    if (myRigid) {
        // The new velocity is the level offset to the pocket's centre: a ball 0.3 short in x moves
        // at 0.3 in x, so it drifts inwards. The drop functions keep x and z and replace only y.
        const Vec3 ball = myRigid->position(), centre = hole.worldPosition();
        myRigid->setVelocity({centre.x - ball.x, 0, centre.z - ball.z});
    }
    core::playSound(sound);

    // A dull pot was touched by the cue ball, rolled less than 5 units and met a cushion after the
    // shot's first contact. Challenge and free play skip the pocket effect for it.
    const bool dull = m_bIsCueBallCollision && m_fMoveDistance < kFarTravel && m_bIsCollision;
    switch (state.nGameMode) {
    case GameMode::Challenge:
        if (isCueBall()) {
            if (state.g_bCueBallInHole)
                return;
            dropCueBall();
            recordPot(state, kCueBallNumber);
        } else {
            m_bDropHole = true;
            if (!dull)
                showInHoleSpecial(hole);
            // The pot is recorded while the ball is still on the remaining-ball lists;
            // dropObjectBall takes it off.
            recordObjectBallPot();
            dropObjectBall();
            if (auto* cue = state.m_cueBallController.get())
                cue->CheckIsVaildInHole(ballNumber());
        }
        return;
    case GameMode::Practice:
    case GameMode::Editor: {
        log::debug("自由模式{}", int(state.nGameMode));
        if (isCueBall()) {
            dropCueBall();
            recordPot(state, kCueBallNumber);
            return;
        }
        if (!dull)
            showInHoleSpecial(hole);
        dropObjectBall();
        m_bDropHole = true;
        if (recordObjectBallPot().rerack)
            after(kPracticeRerackAfter, [] {
                if (const auto& root = UIManager::Instance())
                    root->restartGame();
            });
        return;
    }
    default: pocketEightBallModes(hole, pocket);
    }
}

// The cue ball's pot needs no rating. For an object ball, m_bDropHole keeps a second entry from
// being recorded until bringBack clears it.
void FreezeYPosition::pocketEightBallModes(Node& hole, int pocketNumber) {
    auto& state = game();
    if (isCueBall()) {
        dropCueBall();
        recordPot(state, kCueBallNumber);
        return;
    }
    if (m_bDropHole)
        return;
    if (state.m_bIsMakeSureBallColor && ballNumber() != kBlackBall)
        b_isFirstBallGoHole = true;
    const PotNote note = recordObjectBallPot();
    const auto& root = UIManager::Instance();
    if (note.showsRating) {
        showInHoleSpecial(hole);
        // The tests run in order and the first that fits wins. A ball the cue ball never touched
        // rates 2; one it touched rates 1 after 6 units of travel; after 3 units it rates 0
        // without a cushion, and with one stays at -1 and shows nothing.
        int rating = -1;
        if (!m_bIsCueBallCollision)
            rating = 2;
        else if (m_fMoveDistance >= kFarTravel)
            rating = 1;
        else if (!m_bIsCollision)
            rating = 0;
        if (rating >= 0 && root)
            root->ShowHoleRate(pocketNumber - 1, rating);
    }
    if (root)
        for (const int rate : note.highRates)
            root->ShowHighRate(rate);
    m_bDropHole = true;
    dropObjectBall();
}

// A ball whose tag names no ball records nothing; it still drops.
PotNote FreezeYPosition::recordObjectBallPot() {
    const int n = ballNumber();
    return n > 0 ? recordPot(game(), n) : PotNote{};
}

void FreezeYPosition::showInHoleSpecial(Node& hole) {
    const int effect = game().m_nUseInHoleSpecialIndex.get();
    const auto& root = UIManager::Instance();
    if (effect == 0 || !root)
        return;
    if (Node* shown = root->LoadPrefebs("GameAnimations/UseForGame/InHoleSpecial" + std::to_string(effect), hole)) {
        // At the pocket itself: under a table object a screen node's third coordinate is a place on the
        // table, so the depth of -5 the effect was once given put it five units down the table, by another
        // pocket or off the screen.
        shown->setLocalPosition({0, 0, 0});
        Ref<Node> made = *shown;
        after(kInHoleSpecialSeconds, [made] {
            if (made)
                made->destroy();
        });
    }
}

void FreezeYPosition::dropObjectBall() {
    auto& state = game();
    state.g_dicCheckRay.erase(node().tag);
    const int n = ballNumber();
    if (n < 0)
        log::debug("BilliardBallInHole error: {} is not a ball's tag", node().tag);
    else if (n > 0 && n != 8 && m_ballInHoleUIController && m_ballInHoleUIController->node().activeInHierarchy())
        m_ballInHoleUIController->hideInHoleBall(n);
    m_bBallLiving = false;
    if (myRigid) {
        // The height lock must go, or the ball would stay at table level despite its downward
        // speed.
        const Vec3 v = myRigid->velocity();
        myRigid->setVelocity({v.x, kDropSpeed, v.z});
        myRigid->lockHeight(false);
        myRigid->collider().setMaterial(afterInHoleMaterial);
    }
    // Both waits are held in hideJob_, as are the later slide steps, so stopping that one job in
    // bringBack cancels whichever step is pending.
    hideJob_ = after(kHideMeshAfter, [this] {
        node().alpha = 0;
        hideJob_ = after(kToSlideAfter - kHideMeshAfter, [this] { sendToSlide(); });
    });
}

// The cue ball never takes the slide: its node is switched off and waits for bringBack to activate
// it again.
void FreezeYPosition::dropCueBall() {
    game().ShakePhone();
    m_bBallLiving = false;
    if (myRigid) {
        const Vec3 v = myRigid->velocity();
        myRigid->setVelocity({v.x, kDropSpeed, v.z});
        myRigid->lockHeight(false);
    }
    hideJob_ = after(kCueBallGoneAfter, [this] { node().setActive(false); });
}

// Balls follow one another into the slide, each at least the spacing after the one before, so that two
// never stand on the entry together.
void FreezeYPosition::sendToSlide() {
    auto& state = game();
    const double now = gameTime().now;
    // With a last entry at 10 and now at 10.4, the entry is 11.5 and the ball waits 1.1 s; at 12
    // it enters at once. The time is stored before the wait, so the next ball queues behind this
    // one even though it has not entered yet.
    const double entry = slideEntryTime(now, state.g_fShowMessageTime, kSlideSpacing);
    state.g_fShowMessageTime = float(entry);
    if (entry <= now)
        enterSlide();
    else
        hideJob_ = after(float(entry - now), [this] { enterSlide(); });
}

void FreezeYPosition::enterSlide() {
    node().alpha = 1;
    if (!myRigid)
        return;
    // Motion left over from the fall is cleared before the move, so that the two impulses alone
    // start the roll.
    myRigid->setVelocity(Vec3{0});
    myRigid->setAngularVelocity(Vec3{0});
    myRigid->setPosition(kSlideEntry);
    myRigid->sleep();
    hideJob_ = after(kSlidePushAfter, [this] {
        myRigid->addImpulse(kSlidePush);
        hideJob_ = after(kSlideRollAfter - kSlidePushAfter, [this] { myRigid->addImpulse(kSlideRoll); });
    });
}

} // namespace table
