#pragma once

#include "core/game_manager.h"
#include "table/cue_ball_controller.h"

namespace match {

using namespace prelude;
using table::CueBallController;

// The opponent's cue and strength for a game at level `level`: its cue index and maximum force, drawn from
// the catalogue's cues, the room power and the account-level bonus.
void setUpOpponentSkill(core::GameManager& state, int level);

// The half-width of the searched fan and the step per frame for a level and a draw `r` of the level draw.
struct SearchSkill {
    float qutationMax, fOneFrameQuta;
};
SearchSkill searchSkillOf(int level, int r);

// An aim angle in degrees stands for the table direction (−cos θ, 0, −sin θ).
Vec3 aimDirection(float theta);
// The aim angle that points along `d` (taken on the table plane).
float aimAngleTowards(Vec3 d);

// The computer opponent, player 2 in AI rooms, match rooms and ranked games. Each turn it picks candidate
// balls, sweeps a fan of aim angles around each, one probe a frame, for a pot; it aims with an error that
// shrinks with its level, sizes its power from the distances, and plays the stroke on the table's cue.
class AIPlayer : public Behaviour {
public:
    Ref<CueBallController> myCueBallController;
    Ref<Node> obj_myCue;
    Job cor_aiAimAction, cor_fakeAimAction;
    float qutationMax = 13, fOneFrameQuta = 1;
    int m_nBallID = 0;
    bool m_bAiCanShoot = false;
    std::vector<int> list_canShootKickBall;
    int nGetShootPower = 200;
    // The stroke under way goes for a pot of `m_nBallID`, found by the search.
    bool m_bGoesForPot = false;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void AIRotateForShoot();
    void SearchBallShootToHole(const std::vector<int>& ballsList);
    void AICheckShootBallID(const std::vector<int>& getBallList);
    Routine RotateCarefulShoot(float a);
    void AIShoot();
    void AIFirstShoot();
    void AIShootForOpenBall();
    void AIStopCoroutine();
    int GetAIShootTargetBallID() const { return m_nBallID; }
    Routine FakeAimBallShow();

    // The stroke on the power slider: the pull-back, the forward stroke and the hand-over to the strike.
    void AIKickPower(int nShootPower);
    void AIBeginShootAni();
    void AiShootWaitCueAni();

    // The opponent's turn was taken away or the table is closing: its routines, tweens and delayed calls
    // stop and a pot it had found is forgotten.
    void stopEverything();

private:
    CueBallController* cue() const { return myCueBallController.get(); }
    Routine turnCue(float from, float to);
    Routine potShot();
    Routine fallbacks();
    void showCue(float angle, bool redraw);
    std::vector<int> rivalList() const;

    float currentAngle_ = 0;
    float percent_ = 0;
    Vec3 shootDir_{0}, cueFirstPos_{0};
};

} // namespace match
