#pragma once

#include "core/prelude.h"
#include "core/profile.h"

namespace core {

// The player's rank: the tier's picture, the stars and the name.
class myRankShow : public Behaviour {
public:
    void show(Rank rank);

    void configure(const Data& values) override;
    void onCreate() override;

private:
    bool shrinksOnLongScreen_ = true; // not inside a panel that shrinks as a whole
};

// "Silver III".
std::string rankName(int level);

} // namespace core
