#pragma once

#include "core/prelude.h"

namespace table {

using namespace prelude;

// The banner of the break, a change of turn or the groups. It goes after 2 s.
class PlayerTurnInfo : public Behaviour {
public:
    Ref<Node> spr_playerInfo, spr_actionInfo, spr_totalInfo;

    void onCreate() override;
    // nActionIndex 0: the break, by player nPlayerIndex + 1; 1: a change of turn to player nPlayerIndex + 1;
    // 2: player 1 takes the solids (nType 0) or the stripes (1).
    void SetShowType(int nPlayerIndex, int nActionIndex, int nType);
};

// The names of the banner's three lettered pictures: player, action, the whole line.
struct TurnBannerPictures {
    std::string player, action, total;
};
TurnBannerPictures turnBannerPictures(int nPlayerIndex, int nActionIndex, int nType);

// The high rating: a break pot (0), several pots in one shot (1), the winning 8 at the end of a run (2).
class HighRate : public Behaviour {
public:
    static const Ref<HighRate>& Instance() { return instance; }
    Ref<Node> spr_mainImg;

    void onCreate() override;
    void onDestroy() override;
    void SetRateType(int nType);

private:
    static inline Ref<HighRate> instance;
};

// The pocket rating over a pocket: no cushion (0), a long travel (1), a ball the cue ball never touched (2).
class HoleRate : public Behaviour {
public:
    Ref<Node> spr_mainImg, spr_effectImg;

    void onCreate() override;
    void SetRateType(int nType);
};

// The banner of a run of successful shots, from 2 on.
class ConnectingShow : public Behaviour {
public:
    Ref<Node> spr_numsInfo0, spr_numsInfo;
    std::vector<Ref<Node>> ImageAry;

    void onCreate() override;
    void SetShowType(int nNums);
};

// The pictures of a run banner: the tens digit (empty under 10), the units or the whole number, and the
// two lettered words.
struct RunBannerPictures {
    std::string tens, units, firstWord, secondWord;
};
RunBannerPictures runBannerPictures(int nNums);

} // namespace table
