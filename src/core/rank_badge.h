#pragma once

#include "core/prelude.h"
#include "core/profile.h"

namespace core {

// The player's rank: the tier's picture, the stars and the name.
class myRankShow : public Behaviour {
public:
    // The profile panel while it is open; the lobby sets it. Its badge keeps its size on a long screen.
    static inline Ref<Behaviour> profilePanel;

    void show(Rank rank);

    void onCreate() override;
};

// "Silver III".
std::string rankName(int level);

} // namespace core
