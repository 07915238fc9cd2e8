#pragma once

#include "table/cue_ball_controller.h"

namespace table {

// The power slider at the edge of the screen. A pull down from its top edge sets the power and draws the
// cue back; the release strikes, unless the finger went sideways towards the middle of the screen first.
class myNewSlider : public engine::PointerHandler {
public:
    Ref<Node> spr_fill;
    Ref<Text> text_powerValue;
    float m_fPowerHeight = 0;
    Vec3 m_vec3InitPos{0};
    Vec3 m_vec3ObjInitPos{0};
    float m_fPowerPercent = 0;
    int m_nPower = 0;
    int m_nSetShootPower = 0;
    Ref<CueBallController> m_myCueControllerScript;
    float m_fTotalCueFouce = 0;
    float maxCueFouce = 0;
    Vec3 vec3_shootDir{0};
    Vec3 vec3_cueFirstPos{0};
    float f_shootCueBallPlsuDis = 0.34f;
    int nSoundndex = 0;
    float m_fDragZeroToScreen = 0;
    bool m_bCancleShoot = false;
    bool m_bNowIsAiShoot = false;
    float m_fPercent = 0;

    void configure(const Data& values) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void PointerDown(Vec2 point);
    void PointerDrag(Vec2 point);
    void PointerUp(Vec2 point);
    void WaitCueShootAni();
    void ShootBySetPower();
    void ResetAll();
    void TestForSetMaxCue();
    const Ref<CueBallController>& GetCueBallController() const { return m_myCueControllerScript; }

    // The turn was taken away: a pull ends without a stroke, a stroke still in its animation is called off,
    // and the cue goes back to where the pull began.
    void cancelPull();
    // A stroke has been released and the strike is not yet due.
    bool strokePending() const { return strokeJob_.running(); }

private:
    void onPointerDown(Vec2 point) override { PointerDown(point); }
    void onPointerDrag(Vec2 point) override { PointerDrag(point); }
    void onPointerUp(Vec2 point) override { PointerUp(point); }
    bool keepsDrags() const override { return true; }

    void followPull(float depth);
    void placeCue();
    void showPower(int power);
    void stroke(float strength);
    bool inCancelZone(float x) const;
    float pullDepth(Vec2 point) const { return (m_fDragZeroToScreen - point.y) * unitsPerScreenUnit_; }

    Job strokeJob_;
    float unitsPerScreenUnit_ = 1;
    bool pulling_ = false;
};

// The share of a full pull for a pointer `depth` units below the slider's zero line: 0 above it, 1 from the
// fill's full travel down.
float pullFraction(float depth, float travel);
// The stroke sound for a share of a full pull: the harder, the louder.
int strokeSound(float fraction);

} // namespace table
