#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// The lobby's tool for makers: picks the lucky-target layout by its line number and gives back the day's
// shot and rewards, so that a layout can be tried at once.
class ChangeChallengeIndex : public Behaviour {
public:
    Ref<Text> text_inputIndex;
    Ref<Node> btn_sureChallengeIndex;

    void onCreate() override;
    void OnSureChallengeIndexClick();
};

// The lobby button that opens the tool, shown only with the `developer` setting.
class ChangeChallengeIndexEntry : public Behaviour {
public:
    void onCreate() override;
};

} // namespace lobby
