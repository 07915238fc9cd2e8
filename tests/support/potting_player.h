#pragma once

#include "drive/driver.h"

namespace support {

using namespace prelude;

// A plain player who pots: it reads the table, picks the straightest clear pot for a ball it may play,
// and plays it through the player's own controls (the driver's place, aim and shoot), as a person would.
class PottingPlayer {
public:
    explicit PottingPlayer(drive::Driver& driver) : driver_(driver) {}

    // One shot for the local player, who must be able to shoot. `breakShot` breaks the rack.
    void play(bool breakShot);
    // Which balls it goes for: the group's, or any ball but the 8 while the table is open; `only` limits the
    // choice to those balls (a challenge or lucky layout pots any ball).
    std::vector<int> only;
    bool anyBall = false;
    // The player it shoots for: player 2's group is the other one of the table's report.
    int playsFor = 1;
    // The ball and the pocket of the last shot, or -1 when it found no pot and just struck a ball.
    int lastBall = -1, lastPocket = -1;

    struct Ball {
        int n;
        Vec2 at;
    };
    struct Pot {
        int ball = -1, pocket = -1;
        Vec2 aim{0};
        float power = 0, score = 1e9f;
    };
    // The best pot from cue-ball spot `cue` on these balls, or none (ball -1).
    static Pot bestPot(Vec2 cue, const std::vector<Ball>& balls, const std::vector<int>& targets);

private:
    drive::Driver& driver_;
};

} // namespace support
