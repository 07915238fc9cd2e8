#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// The lucky wheel: one ticket, or 10 diamonds without one, for a weighted draw of eight prizes, at most
// 50 spins a day.
class LuckyTurn : public Behaviour {
public:
    static constexpr std::array<int, 8> list_luckyTurnType{0, 1, 3, 5, 3, 0, 1, 5};
    static constexpr std::array<int, 8> list_luckyTurnRewardCount{8000, 5, 1, 1, 3, 40000, 15, 3};
    static constexpr std::array<int, 8> list_luckyTurnTypeWeight{20, 15, 16, 16, 3, 1, 3, 3};
    static constexpr int kDiamondPrice = 10, kSpinSeconds = 5;

    // The segment that a draw below the total weight lands on.
    static int segmentOf(int draw);

    // Gives the prize of a spin that was paid for but ended before the wheel stopped, with its popup.
    static void payOwedPrize(Node& popupParent);

    void StartTurnTable();
    void onVideoCall();
    // A completed video pays one ticket, which the spin then spends.
    void GetVideoReward();
    void TurnComplete();
    void updateProperty();
    void ShowPercent() { child("panel_percent").setActive(true); }
    void HidePercent() { child("panel_percent").setActive(false); }
    void ClosePage();

    void onCreate() override;
    void onUpdate() override;

private:
    void showPrice();
    void setSpinnable(bool spinnable);

    // The count text of each segment.
    std::vector<Ref<Node>> list_textReward;
    std::vector<int> list_caculatePercent;
    int nTotalWeight = 0;
    int m_nGetRewardIndex = 0;
    bool m_bNowIsTurning = false;
    float fLastRotate = 0;
};

} // namespace lobby
