#pragma once

#include "core/prelude.h"

namespace table {

using namespace prelude;

// The two remaining-ball bars, and each player's list of balls still to pot, which the referee, the
// pocketing, the aiming lines and the computer opponent read. The left list always belongs to player 1.
class InHoleBallUIController : public Behaviour {
public:
    std::string spr_textureFor8 = "Game/BallIcon/spr_ball8";
    std::vector<Ref<Node>> ballPosLeft;  // the solids' icons, balls 1 to 7
    std::vector<Ref<Node>> ballPosRight; // the stripes' icons, balls 9 to 15
    std::vector<Vec3> left_targetBallPos, right_targetBallPos;
    bool m_bIsShowBall = false;
    std::vector<int> onTableBallIndexLeft{1, 2, 3, 4, 5, 6, 7};
    std::vector<int> onTableBallIndexRight{9, 10, 11, 12, 13, 14, 15};
    Ref<Node> obj_myFrameInfo, obj_rivalFrameInfo;

    void configure(const Data& values) override;
    void onCreate() override;
    void onStart() override;

    // The groups have been assigned: the banner says whose they are, the rows change sides when player 1
    // took the stripes, and every icon shows.
    void showAllTargetBall();
    // Object ball `i` dropped. A ball that is no longer on a list changes nothing.
    void hideInHoleBall(int i);

private:
    void layOut();

    bool swapped_ = false; // player 1 took the stripes, so the rows changed sides
};

// Takes `ball` off `list`, which then holds only the 8 once it is empty. The position it had, if it was there.
std::optional<std::size_t> takeOffList(std::vector<int>& list, int ball);

} // namespace table
