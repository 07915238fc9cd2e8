#pragma once

#include "core/prelude.h"

namespace platform {

using namespace prelude;

// Asks for one to five stars. Four or five send the player to the store's review page; coming back after
// more than 5 seconds away counts as a review.
class panel_Comment : public Behaviour {
public:
    static constexpr float kReviewSeconds = 5;

    bool isBegintime = false;
    double pauseStartTime = 0;

    void BtnFun(Node& obj);

    void onCreate() override;
    void onPause(bool pauseStatus) override;

private:
    void thank();
};

} // namespace platform
