#pragma once

#include "core/match_state.h"
#include "core/prelude.h"
#include "table/shot_rules.h"

namespace engine {
class RigidBody;
struct Contact;
} // namespace engine

namespace table {

using namespace prelude;

class InHoleBallUIController;

// The behaviour on each of the 16 balls: the drags and the stop rule that make the rigid body a pool ball,
// the return of a ball that jumped off the table, and what the shot's contacts and pots write into the
// match record. Pocketing and the return slide are in freeze_y_pocket.cpp.
class FreezeYPosition : public core::BallOnTable {
public:
    static constexpr Vec3 kNotTracking{1, 1, 1};

    Vec3 vec3_lastPos = kNotTracking;
    bool m_bIsCollision = false;
    float m_fMinVelocity = 0.05f;
    bool m_bDropHole = false;
    Ref<InHoleBallUIController> m_ballInHoleUIController;
    Ref<engine::RigidBody> myRigid;
    engine::physics::Material afterInHoleMaterial{0.2f, 0.5f};
    bool m_bIsCueBallCollision = false;
    float m_fPlusDrag = 1.3f;
    float m_fMoveDistance = 0;
    float m_fMinAngularVelocity = 0.35f;
    bool bNeedCombackToTable = false;
    bool b_ballNowIsMoving = false;
    float fUpLimit = 3.606f;
    float fDownLimit = -4.7324f, fRightLimit = 6.994f, fLeftLimit = -7.0564f;
    bool b_isFirstBallGoHole = false;
    int n_ballID = 0;

    void configure(const Data& values) override;
    void onCreate() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onContactBegin(const engine::Contact& contact) override;
    void onContactEnd(const engine::Contact& contact) override;
    void onTriggerEnter(const engine::Contact& contact) override;

    bool isCueBall() const { return node().tag == "CueBall"; }
    // The ball's number from its tag; -1 when the tag is not a ball's.
    int ballNumber() const;
    // Puts a parked or re-spotted ball back in play at rest, held at its height.
    void bringBack();

private:
    void applyDrag();
    void comeBackToTable();
    void firstContactSpeedCorrection();
    void showShootSpecial(Vec3 point);
    void showInHoleSpecial(Node& pocket);
    void dropObjectBall();
    void dropCueBall();
    void sendToSlide();
    void enterSlide();
    void pocketEightBallModes(Node& pocket, int pocketNumber);
    PotNote recordObjectBallPot();

    Job hideJob_;
};

// The ball number in a tag: "CueBall" is 0, "Ball" + n is n; anything else is -1.
int ballNumberOfTag(std::string_view tag);
// Whether a tag belongs to an object ball: it holds "Ball" and not "CueBall".
bool isObjectBallTag(std::string_view tag);

// The drag of a moving object ball after a frame: the low drag once it is slow, twice that once it has
// nearly stopped spinning; and the static drag once it has stopped.
float nextDrag(float drag, bool moving, float speed, float angularSpeed, float staticDrag, float lowDrag,
               float plusDrag, float minAngularVelocity);

// How much of its along-shot speed the cue ball keeps when it leaves its first object ball (the angle in
// degrees between the shot and its new motion).
float firstContactSpeedShare(float angle);
// The cue ball's velocity after the first-contact correction of a shot without draw.
Vec3 correctedCueVelocity(Vec3 velocity, Vec3 shotDirection);
// The same for a draw shot: only the motion across the shot is kept.
Vec3 drawCueVelocity(Vec3 velocity, Vec3 shotDirection);

// The return slide: when a ball sent now enters it, given when the last ball was scheduled to. Balls follow
// one another at `spacing`, so two never appear at the entry together.
double slideEntryTime(double now, double lastEntry, double spacing);

} // namespace table
