#pragma once

// The arithmetic of the strike and of the prediction lines, with no node in sight.

#include "core/prelude.h"

namespace table {

using namespace prelude;

// The fixed physics step of a fast shot: by spin strength `p`, whether a ball is aimed at, and the power
// `shownPower` that the slider shows.
float fastShotStep(float p, bool ballAimed, int shownPower);

// Where the cue tip meets the ball, from its centre: `side` is the spin point (x right, y up) and `p` its
// distance from the centre, over a ball of radius `radius` struck along the unit `direction`.
Vec3 strikeOffset(Vec3 direction, Vec3 side, float p, float radius);

// The stroke's impulse along the table: the aim flattened and made a unit, times the loaded strength.
Vec3 strikeImpulse(Vec3 aim, float strength);

// The horizontal unit vector of a direction, or zero when it is too short to have one.
Vec3 flatUnit(Vec3 v);

// The signed angle in degrees from a to b in the table plane: positive when a.z·b.x − a.x·b.z ≥ 0.
float signedAngle(Vec3 a, Vec3 b);

// Turns a horizontal vector by a yaw in degrees; a positive yaw turns +z towards +x.
Vec3 yaw(Vec3 v, float degrees);

// The cue's on-screen turn (degrees counter-clockwise) that lays its local −x along `direction`.
float cueRotation(Vec3 direction);

// The factor of the object ball's line: from its centre H for k·|H − G|, G the ghost ball, C the cue ball.
float objectLineFactor(Vec3 hit, Vec3 ghost, Vec3 cue, float radius, float totalLineLength);

// The turn of the cue ball's path after contact, in degrees, from the signed cut angle N.
float deflectionTurn(float cutAngle);

} // namespace table
