#pragma once

#include "table/shot_rules.h"
#include "table/table_hooks.h"

namespace engine {
class Line;
class RigidBody;
struct CastHit;
struct Contact;
} // namespace engine

namespace match {
class AIPlayer;
}

namespace table {

class myGameControllerScript;
class PutBallsForStartScript;
class InHoleBallUIController;

// The controller on the cue ball, the centre of table play. It registers itself in the game state when the
// table starts and is reached from there. Its topics live in their own files: the referee and the outcome
// of a game in cue_ball_referee.cpp, the turn flow in cue_ball_turns.cpp.
class CueBallController : public Behaviour {
public:
    // What the display, the controls, the balls and the result screens fill in (table_hooks.h).
    TableHooks hooks;

    void onCreate() override;

    // --- The referee and the outcome of a game ---

    // After every shot: the outcome of a decided game, or the judgment of a game that goes on.
    void checkShotResult();
    // The groups, once a shot without a foul potted one kind only. Only `fault` matters.
    void checkPlayerShootBallType(bool fault, bool wasServer, bool setSolid);
    // Puts a pocketed or misplaced cue ball back on the table, from x = 0 (`bIsNewPosCenter`) or behind the
    // head string, and gives the controls back at once.
    void PutCueBallToNewPos();

    bool bIsNewPosCenter = false;
    float m_fCueRadius = 0.1647f;
    // Every ball rests and the shot has been judged: the computer opponent may begin its turn.
    bool m_bAllBallStoped = false;

    // --- The turn flow ---

    // When every ball has stopped after a shot, and when the turn clock runs out.
    void checkPlayerNeedChange();
    void changeShootPlayerIndex();
    // Prepares player 2's turn (the computer's, or the second local player's).
    void changeToRivalTurn();
    // Prepares player 1's turn; started at once by its callers.
    Routine changeToMyTurn();
    void ShowCueBallFreeState();
    void SetChallengeModeShowTargetBall();
    // The clock ran out on the player in turn: whatever that player had started (a drag, a pull, a stroke
    // still in its animation, the spin picker) ends, the balls are let go and the cue is taken away.
    void takeTurnAway();

    bool m_bIsMyTurn = false;
    bool m_bShowAllController = true;
    bool m_bBallNowMoving = false;
    int m_nPlayerAimBallID = 0;
    Ref<Node> obj_myFreeAnimation; // the ball-in-hand hand marker
    Ref<Node> obj_cue;
    // The turn clock, on the scene's "obj_gameController".
    Ref<Node> obj_gameController;
    Ref<myGameControllerScript> script_gameController;
    // The computer opponent, on the scene's "obj_AIPlayer".
    Ref<match::AIPlayer> myAIController;

    // --- Aiming ---

    // The aim: a unit vector with y = 0, written by the touches, the dial and the auto-aim. The lines, the
    // shown cue and the power slider's draw-back follow `lastShotDirection`, along which they were last drawn.
    Vec3 vec3_shotDirection{1, 0, 0};
    Vec3 lastShotDirection{1, 0, 0};
    // The fine-rotation dial turns the aim; only while the local player holds the cue.
    void CueRotateAccurateChange(Vec3 vec3_getDir);

    // --- The strike ---

    // A stroke is loaded: strike at the next physics step with this strength.
    bool m_bCanShoot = false;
    float m_fCueMoveDistance = 0;
    // The computer opponent's stroke is loaded.
    bool m_bBallStartMove = false;
    // The cue ball in hand is being dragged.
    bool m_bMovingCueBall = false;
    // The cue ball has separated from an object ball since the match began.
    bool m_bIsCollisionBall = false;

    // --- Set-up, the strike and the first contact (cue_ball_strike.cpp) ---

    void onStart() override;
    void onFixedUpdate() override;
    void onContactBegin(const engine::Contact& contact) override;
    void onContactEnd(const engine::Contact& contact) override;
    // Leaving the table mid-shot gives the game its normal clock back.
    void onDestroy() override;

    void checkCueBallFirstCollision();
    void checkAIShootStart();
    void checkMyShootStart();
    void FirstCollisionFix(const engine::CastHit& hit);
    // The shot's first contact, with the collider's node `met`: the layer back, the ring once a shot.
    void meetFirst(const Node* met);
    // The cue ball touched this collider already when it was struck: leaving it is no contact of the shot.
    bool touchedAtStroke(const engine::Collider& collider) const;
    // A cue ball struck without spin loses its rotation.
    void SetFirstShootSomething();
    void HideCueBallControllers(bool onlyCue);
    // Pushes a cue ball creeping at a pocket's lip into it; the pocket's index, or -1.
    int checkNeedToHole();
    // The fast-shot clock goes back to normal: time scale 1 and the usual step.
    void restoreTimeStep();
    engine::RigidBody& GetCueBallRigidbody() const;
    void getNewCueBallPosition(bool center);
    void GameInfoInit();

    Ref<engine::RigidBody> cueBallRigidbody;

    // The layers: the cue ball normally, and between an aimed strike and its first contact.
    static constexpr int kCueBallLayer = 8, kCueBallTravelLayer = 11;
    static constexpr float kNormalFixedStep = 0.007f;
    // How far the aim's casts look.
    static constexpr float kCastReach = 30;
    // The aim's own cast: the cue ball's sphere along `direction` against balls and cushions.
    std::optional<engine::CastHit> aimCast(Vec3 from, Vec3 direction, float reach = kCastReach) const;

    // What the casts see: the balls and the cushions.
    engine::physics::LayerMask forceLayerMask = (1u << 8) | (1u << 9) | (1u << 10);
    Vec3 vec3_circleShotPos{0}, vec3_collisionPos{0}, vec3_initStartShootPos{0};
    Vec3 vec3_hitPosition{0}, vec3_endPosition{0}, vec3_line{0};
    float m_fCueRadiusForSphereCast = 0.1647f;
    float m_fAngleForCutCueballSpeed = 0;
    int m_nFixedCount = 0;
    bool m_bShootSendMsg = false;
    bool m_bBallCollideFirst = false;
    bool m_bCouldCount = false;
    bool m_bChangeFixDeltaTime = false;
    bool bCanShootInHoleBall = true, m_bForAiCheckCanShootTargetBall = false, bAiShootTargetBall = false;
    int bIsEnterCollision = 2, bIsExitCollision = 2;
    // What the cue ball touches now, what it touched when it was struck and has not met since, and what the
    // aim met at the stroke.
    std::vector<engine::physics::ColliderId> touching_, touchedAtStroke_;
    Ref<Node> aimedAtStroke_;
    // At the stroke along `direction`: the touches it begins with, the contact the aim showed and its ring.
    void noteStroke(Vec3 direction);
    std::vector<Ref<Node>> m_ballHoles, m_holeCheckPos;
    std::vector<float> list_fHolePosX, list_fHolePosZ;
    std::vector<engine::PictureRef> list_allCueTextures;
    std::vector<Ref<Node>> list_objTargetBallShine;
    Ref<Node> obj_collisionCircle, obj_predictionLine, obj_notTargetBall, obj_cueBallLimits;
    Ref<engine::Line> line_aiSearch, line_aiPreiction, line_shoot, line_billiardball, line_afterShoot;
    Ref<PutBallsForStartScript> script_spawn;
    Ref<InHoleBallUIController> m_ballInHoleUIController;
    Vec2 vec2_bgOriginSize{1920, 1080};
    float f_localX = 1, f_localY = 1, f_nowRealWidth = 0, f_nowRealHeight = 0;

    // --- Aiming and the prediction lines (cue_ball_aim.cpp) ---

    void onUpdate() override;
    void ShowCueBalControllers();
    void drawPredictionLines(bool bIsAiSearch);
    void drawBilliardBallLine(Vec3 vec3_linePosition);
    int GetNearstTargetBallID();
    void changeCueTextureAndSpecial(int index);
    void showShootersCue();
    Vec3 GetCollisionPoint() const;
    static float GetThreePointAngle(Vec3 pointA, Vec3 pointB, Vec3 pointC);
    // For the developer: each object ball on the table and its nearest pocket, in the debug log.
    void ShowAllBallToHoleDistance();
    // Every ball back to its usual mass; not in the challenge and the lucky target, whose layouts are
    // played as they stand.
    void setBallMaxMass();
    // The player's touches on the table, in screen pixels.
    void touchPressed(Vec2 screenPoint);
    void touchDragged(Vec2 screenPoint);
    void touchReleased(Vec2 screenPoint);
    // The cue's turn for an aim: its local -x along the aim.
    void orientCue(Vec3 direction);

    // The last prediction cast: its ray, and what it met (nothing when it met nothing within reach).
    struct Ray {
        Vec3 origin{0}, direction{0};
    } m_ray;
    struct RayHit {
        Ref<Node> node;
        float distance = 0;
        Vec3 point{0};
    };
    std::optional<RayHit> m_rayHitInfo;

    Vec3 lastTouchPosition{0}, ShotStartPt{0}, vec3CueBallInScreenPt{0};
    float m_fSwitchToScreenRadius = 0;
    bool m_bPlayerOperateNow = false, m_bPlayerOperateHaveDrag = false;
    bool movingBallForSet = false;
    int nSetModeMoveBallIndex = 0;

    // --- The computer opponent's queries, its break and ball in hand, its kicks (cue_ball_ai.cpp) ---

    // The opponent's turn step, filled by the opponent when the table starts; run once a frame of its turn
    // while the balls rest.
    Hook<> AIRotateForShoot;
    // One step of the opponent's turn: the turn step, then one frame.
    Routine ForAIRotateCue();
    // Aims along `direction` and runs the prediction cast; with `bIsAiSearch` only the hidden search line is
    // drawn and the results land in the search record.
    void targetLineRemakeByAI(Vec3 direction, bool bIsAiSearch);
    // The pot test and the legal-hit memory of one probe at aim angle `fNowShootAngle`.
    void CheckBallCanInHole(Vec3 direction, float fNowShootAngle);
    // Whether a ball resting against the one at `from` stands in its way along `u`.
    bool touchingBallAhead(Vec3 from, Vec3 u) const;
    void InitHitPosition();
    // The strong break: the cue ball to its spot, the cue at the break point; the break power.
    int AIOpenBall();
    // Ball in hand: the cue ball straight behind a ball that has an open path to its nearest pocket; that
    // ball, or -1.
    int CheckSuitCueBallPosition();
    // True when the spot is rejected; otherwise it may have been shifted clear of the other balls.
    bool CheckIsToCloseToOtherBall(Vec3& vec3_cuePos);
    void AIMoveCueBall(Vec3 vec3_cuePos);
    // A one-cushion kick at any ball of the list: the cue's yaw, or -600.
    float CheckKuReboundForKickTargetBall(const std::vector<int>& ballID);
    bool CheckCanShootCenter(Vec3 vec3_shootDir, int nBallID);
    bool CheckCanShootLeft(Vec3 vec3_shootDir, int nBallID, Vec3 vec3_imitate, float fPercent);
    bool CheckCanShootRight(Vec3 vec3_shootDir, int nBallID, Vec3 vec3_imitate, float fPercent);
    static bool IsIntersect(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    // The aim line and ring of the opponent's visible look-around.
    void drawFakeAIPredictionLines(Vec3 targetVec3);
    // Whether an erred aim no longer meets the aimed ball first.
    bool ForAIShootCheckNeedFix(Vec3 direction);
    // Hands the opponent's loaded stroke to the physics step.
    void AiShootCue();

    // Challenge mode: an object ball dropped; the challenge bar counts it and may win the stage at once.
    Hook<int> CheckIsVaildInHole;

    int nSaveHitCount = 0;
    Vec3 vec3_canHitBallDir{20}, vec3_inholeDir{0};
    float f_canHitBallAngle = -600, f_inholeAngle = 0, fBilliardToHoleLength = 300;
    float m_fCueDistanceToBall = -1;
    std::vector<float> fFirstShootPosX{-2.685f, -2.685f}, fFirstShootPosZ{-2.940745f, -2.940745f},
        fFirstShootEndPosX{2.640554f, 2.640554f}, fFirstShootEndPosZ{-1.03021f, -1.03021f};
    std::vector<int> nFirstShootPower{205, 205};

private:
    // The point of the table under a touch, or the origin when the touch meets nothing.
    Vec3 touchPoint(Vec2 screenPoint) const;
    // Whether one of three casts at ball `n` meets it first.
    bool reachable(int n) const;
    void fillHooks();

    void decideGame();
    void payLuckyTarget();
    void applyTurnChange(const TurnChange& change);
    void showTargetMarkers();
    void moveHandMarker(bool show);
    bool isLiving(int ball) const;
    void resetTimers(int player);
    void followShooter(int shooter);
};

// The cue ball's second behaviour: its first contact of a turn decides whether the next shooter gets the
// ball in hand (a first ball the shooter may not play). The turn clock arms it while a turn is played.
class CueBallCollision : public Behaviour {
public:
    Ref<CueBallController> cueBallController;

    void onStart() override;
    void onContactBegin(const engine::Contact& contact) override;
};

} // namespace table
