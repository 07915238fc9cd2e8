#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// The energy counter on the lobby's energy button. While the energy is below its limit it adds a point for
// every 600 seconds since the stored start, also for time spent away from the lobby.
class MyEnergyShow : public Behaviour {
public:
    static constexpr int kSecondsPerPoint = 600;

    void updateProperty();
    void SetEnergyStopRestore();
    void SetBtnInteractable(bool bEnable);

    void onCreate() override;
    void onUpdate() override;

private:
    Vec3 vec3_textLimitInitPos{10, 0, 0}, vec3_textRestorePos{-25, 0, 0};
    Color color_maxEnergy{0.443f, 1, 0.666f, 1};
    Vec2 limitRest_{0};
};

// Buys one energy for 10 diamonds, or gives one for a watched video.
class DialogBuyEnergy : public Behaviour {
public:
    static constexpr int kDiamondPrice = 10;

    void setSureCallBack(Action act_sure);
    void OnBuyClick();
    void ShowVideo();
    // A completed video: one point more.
    void GetVideoReward();
    void OnCloseClick() { destroyNode(); }

    void onCreate() override;

private:
    // What follows a bought or earned point, for the dialog that may be gone by then.
    static void granted(Ref<DialogBuyEnergy> dialog);

    Action sureAction;
};

} // namespace lobby
