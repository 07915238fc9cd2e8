#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// Offers a game's entry gold for a watched video; the entry is then tried again.
class DialogVideoPlay : public Behaviour {
public:
    void SetPlayGameMode(std::function<void(int)> SuccessCall, int nLevel, int nNeed);
    void ShowVideo();
    void ClosePage() { destroyNode(); }

    void onCreate() override;

    std::function<void(int)> androidVideoCallback;
    int m_nLevel = 0, m_nNeedGold = 0;
};

// Offers to double the billiard room's waiting bills for a watched video. Closing it collects them as they
// are: the caller's continuation runs either way.
class DialogVideoBill : public Behaviour {
public:
    void SetPlayGameMode(Action successCall);
    void ShowVideo();
    void ClosePage();

    void onCreate() override;

private:
    Action androidVideoCallback;
};

} // namespace lobby
