#pragma once

#include "core/prelude.h"

namespace table {

using namespace prelude;

class UIManager;

// The spin a point on the picker's ball face stands for.
struct Spin {
    Vec3 direction{0};  // from the centre of the face: x right, y up; a unit vector, or zero for no spin
    float strength = 0; // the point's distance from the centre, as a share of the radius
    float height = 0;   // the point's height as a share of the radius: -1 the bottom, 1 the top
};
Spin spinAt(Vec2 point, float radius);

// The spin picker: a picture of the cue ball's face with a red point that the player drags within a circle,
// or sends to one of four edges with the buttons.
class MyShootSide : public engine::PointerHandler {
public:
    Vec2 m_vec2InitPt{0};
    float m_fRadius = 290;
    Vec2 m_vec2ShootDir{0};
    Ref<UIManager> myUIManager;
    Ref<Node> spr_redPoint;
    Ref<Node> btn_resetSide, btn_sureSide;
    Ref<Node> btn_leftMax, btn_rightMax, btn_upMax, btn_downMax;
    Vec2 vec2_touchBeginPos{0};
    bool b_needCheckMove = false;
    std::vector<Ref<Node>> TextAry;

    void onCreate() override;
    void onStart() override;

    void selectLeftMax() { selectEdge({-1, 0}); }
    void selectRightMax() { selectEdge({1, 0}); }
    void selectUpMax() { selectEdge({0, 1}); }
    void selectDownMax() { selectEdge({0, -1}); }
    void resumeSidePoint();
    void SureSide();
    void setPointInitPos() { m_vec2InitPt = {0, 0}; }
    // The point's place on the face, in the picker's units.
    Vec2 point() const;

    void onPointerDown(Vec2 point) override;
    void onPointerDrag(Vec2 point) override;
    void onPointerUp(Vec2 point) override;
    bool keepsDrags() const override { return true; }

private:
    void selectEdge(Vec2 edge);
    void setPoint(Vec2 point);
    // Writes the chosen point into the match state.
    void apply();
};

} // namespace table
