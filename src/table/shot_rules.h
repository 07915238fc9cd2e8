#pragma once

// The 8-ball rules as arithmetic on the match record: what each event of a running shot writes, how the
// finished shot is judged, and who plays next. Nothing here touches a node, so the same rules can be fed a
// staged list of events or the events of a real shot.

#include "core/match_state.h"

#include <span>

namespace table {

using namespace prelude;

using core::GameMode;
using core::MatchState;

inline constexpr int kCueBallNumber = 0, kBlackBall = 8;
// Where ball centres rest, and the lines on which they touch the cushions.
inline constexpr float kTableHeight = -9.92f;
inline constexpr float kHeadCushionX = -5.255f, kFootCushionX = 5.28f;
inline constexpr float kNearCushionZ = -3.08f, kFarCushionZ = 2.006f;
// The break area lies behind this line.
inline constexpr float kHeadStringX = -2.685f;
// A re-spotted cue ball is put on this line across the table.
inline constexpr float kRespotZ = -0.52f;
inline constexpr float kRespotCentreX = 0, kRespotHeadX = -2.9f;

inline bool isSolid(int ball) {
    return ball >= 1 && ball <= 7;
}
inline bool isStripe(int ball) {
    return ball >= 9 && ball <= 15;
}
// AI room, match room, two players and ranked: the modes played by the full rules.
bool isEightBallMode(GameMode mode);
// The modes whose pots go through the 8-ball branch of the pocket rules (the lucky target shares it).
bool potsByEightBallRules(GameMode mode);

// The current shooter has potted every ball of the group (by `g_bNowShooterSolids`).
bool shooterGroupCleared(const MatchState& state);
// The shooter's list of balls still to pot holds only the 8: player 1's list is the solids and player 2's
// the stripes until player 1 takes the stripes, when they swap.
bool shooterOnTheBlack(const MatchState& state);
// Whether ball `ball` is in that list.
bool inShootersList(const MatchState& state, int ball);

// --- Events of a running shot. The ball behaviours call these as the events happen. ---

// A stroke is loaded: the first of a game is the break, whose pots assign no group. The player's strike
// settles it as it strikes, the computer's stroke as it is loaded, once a stroke either way.
void recordBreakState(MatchState& state);
// The cue ball was struck: the ball in hand and the scratch of the last shot are over, the cue has left
// the shooter's hand and the clock stops.
void recordStrike(MatchState& state);

// The cue ball's first contact with an object ball in this shot. Sets the foul of a wrong first ball and
// answers whether the shot effect shows at the contact.
bool recordFirstContact(MatchState& state, int ball);
// The cue ball met something while the turn clock's first-contact hint was armed: `ball` is the object ball,
// or nothing for a cushion or the cloth. Gives the next shooter ball in hand when the first ball touched is
// not one the shooter may play.
void recordFirstContactHint(MatchState& state, std::optional<int> ball);
// A ball (0 the cue ball) touched a cushion.
void recordCushionContact(MatchState& state, int ball);

// What the display should make of a pot.
struct PotNote {
    bool showsRating = false;   // the shooter's own ball (or any on an open table): pocket rating and effect
    std::vector<int> highRates; // the high ratings to ask for, in order: 0 a pot of the break, 1 a second
                                // valid pot of the shot, 2 the winning 8 after a run of three
    bool rerack = false;        // practice: the fifteenth ball since the last rack is down
};
// A ball entered a pocket for the first time; 0 is the scratch. In the challenge the caller asks the
// challenge bar afterwards and ends the stage with `recordChallengeComplete`.
PotNote recordPot(MatchState& state, int ball);
void recordChallengeComplete(MatchState& state);
// The turn clock ran out on the shooter.
void recordTimeOut(MatchState& state);
// A turn begins: nothing of the last shot is left in the record.
void clearShotRecord(MatchState& state);

// --- The finished shot. ---

enum class Respot { None, FromCentre, BehindHeadString };

struct Judgment {
    Respot respot = Respot::None;
    bool groupsAssigned = false;
    bool challengeShotUsed = false;
    bool allBallsStopped = false; // the opponent may begin its search
};

// The groups, once a shot without a foul has potted balls of one kind only. Answers whether they were
// assigned now. Clears the shot's group flags in every case.
bool checkPlayerShootBallType(MatchState& state, bool fault);
// The end-of-shot fouls, the groups and the re-spot of a game that goes on.
Judgment judgeShot(MatchState& state);

// Where a re-spotted cue ball goes. The spot moves left from `startX` until no ball within 2.1 r of it in x
// stands at table height (balls on the table block it wherever they lie across it; dropped ones don't). When
// that would pass the head cushion, the spot is the nearest one to the start that is really clear of every
// ball on the table.
Vec3 respotCueBall(std::span<const Vec3> objectBalls, float startX, float radius);
// The spot on the cloth nearest to `wanted` that is clear of every ball on the table by 2.1 radii; `wanted`
// itself when there is none (and a warning).
Vec3 nearestClearSpot(std::span<const Vec3> objectBalls, Vec3 wanted, float radius);

// --- The turn change. ---

struct TurnChange {
    int shooter = 1; // who plays next
    bool shooterChanged = false;
    bool startTurn = false; // a turn begins for `shooter`
    bool banner = false;    // the turn banner for `shooter`
    bool showRun = false;   // the run of `g_nConnectingCount` is shown
    bool moveHandMarker = false;
    bool showHandMarker = false;
    std::optional<bool> myTurn; // the cue ball controller's `m_bIsMyTurn`, where it changes
};

// After the judgment: passes or keeps the turn and gives ball in hand after a foul, writing the match
// record (shooter, groups of the shooter, the run, who holds the cue) and clearing the shot record. What
// it answers is for the table to show.
TurnChange passTurn(MatchState& state);

// The verdict on a shot as a player would read it.
struct Verdict {
    enum Decision { Undecided, Player1Wins, Player1Loses } decision = Undecided;
    bool foul = false;
    int player1Group = 0;
    int nextShooter = 1;
    bool ballInHand = false;
    Respot respot = Respot::None;
    bool operator==(const Verdict&) const = default;
};

// The whole of it for a finished shot: the judgment of a game that goes on, then the turn change.
Verdict refereeShot(MatchState& state);

} // namespace table
