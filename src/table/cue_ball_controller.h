#pragma once

#include "core/prelude.h"

namespace table {

using namespace prelude;

// The controller on the cue ball: aiming, the strike, the referee and the turn flow. It registers itself in
// the match state when the table starts and sits on the scene node "CueBall".
class CueBallController : public Behaviour {
public:
    // Aiming. The lines, the cue and the power slider's draw-back follow `lastShotDirection`; the touches
    // and the dial write `vec3_shotDirection`, a unit vector with y = 0.
    Vec3 vec3_shotDirection{1, 0, 0};
    Vec3 lastShotDirection{1, 0, 0};
    // The cue; its first child is the cue's shot effect.
    Ref<Node> obj_cue;

    // The stroke that the power slider hands over: the strength it loaded, and whether the strike is due at
    // the next physics step.
    float m_fCueMoveDistance = 0;
    bool m_bCanShoot = false;
    // The cue ball's first contact with an object ball in this match has ended.
    bool m_bIsCollisionBall = false;

    // The fine-rotation dial turns the aim; only while the local player holds the cue.
    void CueRotateAccurateChange(Vec3 vec3_getDir);
};

} // namespace table
