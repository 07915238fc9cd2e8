#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

inline constexpr const char* kRewardPopup = "GameAnimations/daochu/gongxihuode";
inline constexpr const char* kRewardVideoPopup = "GameAnimations/daochu/rewardCanVideo";

// Reward type codes.
enum RewardType : int {
    RewardGold = 0,
    RewardDiamond = 1,
    RewardBill = 2,
    RewardTicket = 3,
    RewardExp = 4,
    RewardEnergy = 5
};

// Announces a reward that the caller has already granted. It closes on a tap once its tap-to-continue
// line has faded in; the video variant instead offers the same reward once more for a watched video.
class GetReward : public Behaviour {
public:
    void setRewardInfo(int nRewardType, int nRewardCount);
    void setRewardInfo(int nRewardGold, int nRewardType, int nRewardCount, int nRewardTicket,
                       const std::string& nRewardProp, int nPropType);
    void ShowVideo();
    // A completed video grants the reward once more and a plain popup shows it in this one's place.
    void GetVideoReward();
    void GetRewardNormal() { destroyNode(); }
    void ClickForClose();

    Action act_afterClose;

    void onCreate() override;
    void onUpdate() override;

private:
    static std::string pictureOf(int code);
    void showCurrency(Node& slot, int code);

    bool bCanClose = false, bIsPlusGold = false, bHasVideo = false;
    int m_nRewardType = 0, m_nRewardCount = 0;
};

// The popup under `parent`: the video variant only while videos are offered.
GetReward* openReward(Node& parent, bool videoVariant);

} // namespace lobby
