#pragma once

#include "core/match_state.h"

namespace table {

using namespace prelude;

class CueBallController;

// Who breaks: a draw in match rooms and ranked games, turn about in a two-player series (a draw for its
// first game, when `lastBreaker` is 0), player 1 elsewhere. A two-player game remembers its breaker.
int chooseBreaker(core::GameMode mode, int& lastBreaker, engine::Random& random);

// The table's match controller: the name plates and the breaker at the start, then the clock of each turn.
// The clock runs while the game state's `g_bNeedStopTimeCount` is clear, shows the last ten seconds on the
// shooter's side and, when the time is up, makes it a foul and ends the turn.
class myGameControllerScript : public engine::Behaviour {
public:
    // The two players' clock rings (background, and the ring whose fill shows the time left), avatars and
    // names, on the name plates of the table's UI root.
    Ref<Node> playerTimeClock0Bg, playerTimeClock0, playerTimeClock1Bg, playerTimeClock1;
    Ref<Node> playerHead, rivalHead;
    Ref<Node> text_myNickName, text_rivalNickName;
    int currentPlayerIndex = 1;
    // Seconds left in the current turn.
    float playerLimitTime = 20;
    // The cue ball, carrying its controller.
    Ref<Node> obj_cueballController;
    // The remaining-ball displays (paths under the UI root), which a game alone does without.
    std::vector<std::string> ballNeedShootPaths;
    std::vector<Ref<Node>> BallNeedShoot;

    void configure(const Data& values) override;
    // Must run after the rack has set the turn length.
    void onStart() override;
    void onUpdate() override;

    // A fresh, running clock for player `currentTimer` (1 or 2).
    void resetPlayerTimers(int currentTimer);
    // 1.2 s after the start: the break banner.
    void GameStart();

private:
    CueBallController* controller() const;
    void findPlates();
    void timeUp(int player);
    void putClockAway(CueBallController& cueBall);
    Node* ring(int player) const;
    Node* ringBg(int player) const;

    bool clockPutAway_ = false;
};

} // namespace table
