#pragma once

#include "core/prelude.h"

#include <array>

namespace engine {
class RigidBody;
class Random;
} // namespace engine

namespace table {

using namespace prelude;

class CueBallController;
class FreezeYPosition;

// The table's set-up: the cue and room values of the match, the ball registry (16 entries by ball number)
// and the balls placed for the game mode. Afterwards it watches, while a shot runs, for the frame in which
// every living ball has stopped, and hands the shot to the turn flow once.
class PutBallsForStartScript : public Behaviour {
public:
    static constexpr int kBallCount = 16;

    // The balls' looks by ball number ("Table/Balls/ball_" + n unless the scene names others).
    std::vector<std::string> g_allBallMaterial;

    std::vector<Ref<engine::RigidBody>> list_ballRigids;
    std::vector<Ref<FreezeYPosition>> scripts_ballsFreezeY;
    std::vector<Ref<Node>> list_objBalls;
    std::vector<Ref<Node>> ballList;
    Ref<CueBallController> myCueBallController;
    std::vector<Vec3> m_listVec3InitBallPosition;
    std::vector<int> m_listOneColorPos{0, 1, 5, 6, 8, 12, 14};
    std::vector<int> m_listTwoColorPos{2, 3, 7, 9, 10, 11, 13};
    Vec3 m_vec3BlackBallPos{0};
    Ref<Node> obj_hideBall, obj_initBallPos, obj_cueBall, spr_luckyTarget;
    std::string ballTemplate = "Table/Ball";
    // A rack made by hand is never tight: each ball of the random rack stands up to half this from its spot,
    // on spots spread by this much a ball step so that no two come closer than the spots are.
    float rackLooseness = 0;

    void configure(const Data& values) override;
    void onCreate() override;
    void onUpdate() override;

    void SetBallMaxlmass();
    void SetBallMinmass();
    void Ballsboom(float _magnitude);

private:
    Node& createBall(int n, Vec3 position);
    void registerBall(int n, Node& ball);
    void parkBall(int n);
    void rackRandom();
    void rackFromLayout();
    void rackLuckyTarget();
};

// The 15 rack spots from the apex, row by row: row r holds r + 1 balls, `rowStep` apart along x, and spreads
// `halfStep` a row and `ballStep` a ball across z.
std::vector<Vec3> rackSpots(Vec3 apex, float rowStep, float halfStep, float ballStep);
// Where a ball racked by hand stands for its spot: the rack spread from its apex by `looseness` a `ballStep`,
// then a random step of up to half `looseness` in any direction.
Vec3 looseSpot(Vec3 spot, Vec3 apex, float ballStep, float looseness, engine::Random& random);

// The first spot along the apex line, from the apex towards the head of the table in steps of 0.1, whose x
// no ball lies near (within 2.1 radii, by x and height). When that passes the head cushion's line, the
// nearest spot to the apex that is really clear of every ball.
Vec3 freeSpotAlongApexLine(Vec3 apex, std::span<const Vec3> balls, float radius);

// One ball of a challenge layout: its number (0 the cue ball) and where it stands.
struct LayoutBall {
    int number = 0;
    Vec3 position{0};
};
// A challenge line "id,x,y,z|id,x,y,z|...". Malformed records are left out.
std::vector<LayoutBall> parseLayoutLine(std::string_view line);

// The table cloth in use.
class ChangeMySprite : public Behaviour {
public:
    void onCreate() override;
};

// The render quality; a desktop draws at its best whatever is asked.
class CameraQualitySize : public Behaviour {};

// The two shadows under a ball: one pushed outwards from the table's centre, one offset by the template's
// values.
class myBallShadowController : public Behaviour {
public:
    float m_fPlusXLength = 0.07f, m_fPlusZLength = 0;
    std::string obj_shadow = "Table/BallShadow";

    void configure(const Data& values) override;
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    Ref<FreezeYPosition> freeze_script;
    Ref<Node> obj_table, obj_showShadow, obj_showShadow2;
};

// A marker behaviour with no code.
class CanNotThroughtThings : public Behaviour {};

} // namespace table
