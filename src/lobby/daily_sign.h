#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// Seven days of sign-in, one slot a calendar day in order; a missed day neither skips nor resets a slot.
class DailySign : public Behaviour {
public:
    static constexpr std::array<int, 7> list_rewardType{0, 3, 0, 3, 0, 3, 1};
    static constexpr std::array<int, 7> list_rewardCount{10000, 2, 30000, 4, 50000, 6, 30};
    static constexpr int m_nSignCueIndex = 6;

    void OnClickGetReward(int nIndex);
    void ClosePage() { destroyNode(); }

    void onCreate() override;

private:
    void markClaimed(std::size_t slot);

    // One entry a slot: its picture, today's claim marker, the button pressed, the highlight of the
    // claimable slot, the claimed mark, the status text and the count.
    std::vector<Ref<Node>> list_sprReward, list_btnGetReward, list_btnGetReward2, list_objCanGetReward,
        list_objRewardOver, list_textWaitSign, list_textRewardCount;

    // The backgrounds of today's slot, the long one for the last slot.
    Ref<Node> spr_textureNow, spr_textureNowLong;
    bool bCanGetReward = true;
    int m_nSignBtnIndex = 0;
};

} // namespace lobby
