#pragma once

#include "table/shot_rules.h"
#include "table/table_hooks.h"

namespace table {

class myGameControllerScript;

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
    // The turn clock; it makes itself known when the table starts.
    Ref<myGameControllerScript> script_gameController;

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

private:
    void decideGame();
    void payLuckyTarget();
    void applyTurnChange(const TurnChange& change);
    void showTargetMarkers();
    void moveHandMarker(bool show);
    bool isLiving(int ball) const;
    void resetTimers(int player);
    void followShooter(int shooter);
};

} // namespace table
