#pragma once

#include "table/cue_ball_controller.h"

namespace table {

// The fine-rotation dial beside the table: a drag along it turns the cue, and so the aim, by 0.2 degrees
// per world unit of the finger's travel, with a gear click every 0.2 units.
class CueDegreeRotate : public engine::PointerHandler {
public:
    Ref<CueBallController> myCueController;
    Ref<Node> tranform_cue;
    Ref<Node> rectTransform_kedu;
    Vec3 vec3_lastTouchPos{0};
    Vec3 vec3_lastDragPos{0};
    float vector3z = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void onPointerDown(Vec2 point) override;
    void onPointerDrag(Vec2 point) override;
    void onPointerUp(Vec2 point) override;
    bool keepsDrags() const override { return true; }
};

// The aim of a cue turned by `rotation` degrees: the cue's picture points from its butt along its local -x.
Vec3 cueAim(float rotation);

} // namespace table
