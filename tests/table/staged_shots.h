#pragma once

// Shots written down as the events they consist of, with the verdict the referee must give. The same list
// serves the rules alone (fed straight into the match record) and, for the shots that carry a layout, real
// shots played through the table's physics from that layout, which must end in the same verdict.

#include "table/shot_rules.h"

#include <ostream>

namespace table {

inline void PrintTo(const Verdict& verdict, std::ostream* out) {
    *out << "{decision " << verdict.decision << ", foul " << verdict.foul << ", group " << verdict.player1Group
         << ", next " << verdict.nextShooter << ", in hand " << verdict.ballInHand << ", respot "
         << int(verdict.respot) << "}";
}

} // namespace table

namespace staged {

using core::GameMode;
using engine::Vec2;
using table::Respot;
using table::Verdict;

// How the table stands before the shot.
struct Before {
    GameMode mode = GameMode::AiRoom;
    int shooter = 1;
    int player1Group = 0; // 0 open table
    int solidsDown = 0, stripesDown = 0;
    bool isBreak = false; // no ball has met a cushion yet in this game
};

struct Event {
    enum Kind { Strike, First, Cushion, Pot, TimeOut } kind;
    int ball = 0; // 0 the cue ball
};
inline Event strike() {
    return {Event::Strike};
}
inline Event first(int ball) {
    return {Event::First, ball};
}
inline Event cushion(int ball) {
    return {Event::Cushion, ball};
}
inline Event pot(int ball) {
    return {Event::Pot, ball};
}
inline Event timeOut() {
    return {Event::TimeOut};
}

// Where the balls stand on the table and how the cue ball is struck. Balls not named are off the table.
struct Layout {
    Vec2 cue;
    std::vector<std::pair<int, Vec2>> balls;
    Vec2 aimAt; // the cue ball is sent towards this point
    float power;
    Vec2 spin{}; // x right, y up
};

struct Shot {
    const char* name;
    Before before;
    std::vector<Event> events;
    Verdict expected;
    std::optional<Layout> layout = std::nullopt;
};

inline std::ostream& operator<<(std::ostream& out, const Shot& shot) {
    return out << shot.name;
}

// The shooter, the groups, the balls down and the break as `before` describes them.
inline void setTurn(core::MatchState& state, const Before& before) {
    state.g_nNowShootPlayerID = before.shooter;
    state.g_nPlayer1OwnSolid = before.player1Group;
    state.playersHaveHitTypes = before.player1Group != 0;
    const bool player1Solids = before.player1Group == 1;
    state.g_bNowShooterSolids = before.shooter == 1 ? player1Solids : !player1Solids;
    state.g_solidInHole = before.solidsDown;
    state.g_stripedInHole = before.stripesDown;
    state.g_bIsCueBallFree = before.isBreak;
    state.m_bIsServeFreeState = before.isBreak;
    state.list_ballTouchCushion.clear();
    if (!before.isBreak)
        state.list_ballTouchCushion = {"Ball4"};
}

// The match record as `before` describes it, at the start of the shooter's turn.
inline void setUp(core::MatchState& state, const Before& before) {
    state = {};
    state.localPlayMode = true;
    state.nGameMode = before.mode;
    setTurn(state, before);
}

// What the ball behaviours and the clock report while the shot runs.
inline void play(core::MatchState& state, const std::vector<Event>& events) {
    for (const Event& event : events)
        switch (event.kind) {
        case Event::Strike:
            state.bCueballFirstHint = true; // armed by the running clock
            table::recordBreakState(state);
            table::recordStrike(state);
            break;
        case Event::First:
            table::recordFirstContactHint(state, event.ball);
            table::recordFirstContact(state, event.ball);
            break;
        case Event::Cushion:
            if (event.ball == table::kCueBallNumber)
                table::recordFirstContactHint(state, std::nullopt);
            table::recordCushionContact(state, event.ball);
            break;
        case Event::Pot: table::recordPot(state, event.ball); break;
        case Event::TimeOut: table::recordTimeOut(state); break;
        }
}

inline const std::vector<Shot>& shots() {
    using enum Verdict::Decision;
    constexpr Before open{}, breakShot{.isBreak = true};
    constexpr Before solids{.player1Group = 1}, onTheBlack{.player1Group = 1, .solidsDown = 7};
    // Player 2 plays the stripes and has potted them all.
    constexpr Before rivalOnTheBlack{.shooter = 2, .player1Group = 1, .stripesDown = 7};
    // Layouts on the table, played straight up the table at the middle pocket at x = 0 unless they say
    // otherwise, so that what happens does not hang on a fine cut.
    // The ball drops; the cue ball stops where it met it.
    const auto pots = [](int ball) { return Layout{{0, 0.5f}, {{ball, {0, 1.5f}}}, {0, 1.5f}, 0.3f}; };
    // The ball drops and the cue ball, with full top spin, follows it in.
    const auto followsIn = [](int ball) { return Layout{{0, 0.9f}, {{ball, {0, 1.7f}}}, {0, 1.7f}, 0.4f, {0, 1}}; };
    // The first ball, a hair from the second, sends it down and stays.
    const auto sendsDown = [](int first, int second) {
        return Layout{{0, 0.5f}, {{first, {0, 1.17f}}, {second, {0, 1.5f}}}, {0, 1.17f}, 0.35f};
    };
    // The cue ball, with full draw, comes back up the line into the +x corner of the top cushion, and the
    // ball goes down the table to a cushion.
    const auto drawsIn = [](int ball) {
        const Vec2 at{3, 0.3f}, up = glm::normalize(Vec2{5.570477f, 2.308813f} - at);
        return Layout{at + up, {{ball, at}}, at, 0.5f, {0, -1}};
    };
    // The first ball rolls into the second a hair in front of the pocket, and follows it in.
    const auto bothDown = [](int first, int second) {
        return Layout{{0, -2.2f}, {{first, {0, -0.8f}}, {second, {0, 1.9f}}}, {0, -0.8f}, 0.3f};
    };
    // Away from the pockets, into the top cushion.
    const auto intoCushion = [](int ball) { return Layout{{1.5f, 0}, {{ball, {1.5f, 1.2f}}}, {1.5f, 1.2f}, 0.2f}; };
    // A touch that sends the ball a little way along the middle of the table.
    const auto touches = [](int ball) {
        return Layout{{-1, -0.537f}, {{ball, {0, -0.537f}}}, {0, -0.537f}, 0.05f};
    };
    // The cue ball alone, into the top cushion.
    const Layout missesAll{{-1, -0.537f}, {}, {-1, 2}, 0.2f};
    static const std::vector<Shot> all{
        // Breaks.
        {"a break that pots one solid goes on with the table open",
         breakShot,
         {strike(), first(1), cushion(4), pot(1)},
         {Undecided, false, 0, 1, false},
         pots(1)},
        {"the 8 on the break loses",
         breakShot,
         {strike(), first(1), cushion(2), pot(8)},
         {Player1Loses},
         sendsDown(1, 8)},
        {"a break that reaches no cushion is a foul, re-spotted behind the head string",
         breakShot,
         {strike(), first(1)},
         {Undecided, true, 0, 2, true, Respot::BehindHeadString},
         touches(1)},
        {"a break with a scratch and a valid pot is a foul, re-spotted from the centre",
         breakShot,
         {strike(), first(6), pot(6), pot(0)},
         {Undecided, true, 0, 2, true, Respot::FromCentre},
         followsIn(6)},
        {"the computer's break that pots a stripe keeps its turn",
         {.shooter = 2, .isBreak = true},
         {strike(), first(1), cushion(12), pot(12)},
         {Undecided, false, 0, 2, false},
         sendsDown(1, 12)},

        // Groups.
        {"two solids on an open table give the shooter the solids",
         open,
         {strike(), first(3), pot(3), pot(5)},
         {Undecided, false, 1, 1, false},
         bothDown(3, 5)},
        {"player 2 potting solids leaves player 1 the stripes",
         {.shooter = 2},
         {strike(), first(3), pot(3)},
         {Undecided, false, 2, 2, false},
         pots(3)},
        {"a solid and a stripe leave the table open and the shooter goes on",
         open,
         {strike(), first(3), pot(3), pot(11)},
         {Undecided, false, 0, 1, false},
         bothDown(3, 11)},
        {"a foul assigns no group",
         open,
         {strike(), first(3), pot(3), pot(0)},
         {Undecided, true, 0, 2, true, Respot::FromCentre},
         followsIn(3)},

        // Fouls.
        {"no contact", open, {strike(), cushion(0)}, {Undecided, true, 0, 2, true}, missesAll},
        {"no cushion after the contact", open, {strike(), first(3)}, {Undecided, true, 0, 2, true}, touches(3)},
        {"hitting the 8 first on an open table is no foul",
         open,
         {strike(), first(8), cushion(8)},
         {Undecided, false, 0, 2, false},
         intoCushion(8)},
        {"a wrong first ball with a valid pot",
         solids,
         {strike(), first(10), cushion(10), pot(3)},
         {Undecided, true, 1, 2, true},
         sendsDown(10, 3)},
        {"the 8 hit first before the group is cleared",
         solids,
         {strike(), first(8), cushion(8)},
         {Undecided, true, 1, 2, true},
         intoCushion(8)},
        {"a scratch after a legal shot",
         solids,
         {strike(), first(2), cushion(2), pot(0)},
         {Undecided, true, 1, 2, true, Respot::FromCentre},
         drawsIn(2)},
        {"the clock running out before any cushion of the game",
         breakShot,
         {timeOut()},
         {Undecided, true, 0, 2, true, Respot::BehindHeadString}},
        {"the clock running out later in the game", solids, {timeOut()}, {Undecided, true, 1, 2, true}},

        // Keeping and passing the turn.
        {"a ball of the shooter's group keeps the turn",
         solids,
         {strike(), first(2), pot(2)},
         {Undecided, false, 1, 1, false},
         pots(2)},
        {"only an opponent's ball potted: the turn passes without ball in hand",
         solids,
         {strike(), first(2), cushion(2), pot(10)},
         {Undecided, false, 1, 2, false},
         sendsDown(2, 10)},
        {"on the 8, another ball hit first is a foul",
         onTheBlack,
         {strike(), first(10), cushion(10)},
         {Undecided, true, 1, 2, true},
         intoCushion(10)},
        {"on the 8, potting only an opponent's ball passes the turn",
         onTheBlack,
         {strike(), first(8), cushion(8), pot(10)},
         {Undecided, false, 1, 2, false},
         sendsDown(8, 10)},
        {"player 2 fouls in a two-player game: player 1 has ball in hand",
         {.mode = GameMode::TwoPlayers, .shooter = 2, .player1Group = 1},
         {strike(), first(3), cushion(3)},
         {Undecided, true, 1, 1, true},
         intoCushion(3)},

        // The 8 decides the game.
        {"a legal 8 wins", onTheBlack, {strike(), first(8), pot(8)}, {Player1Wins, false, 1, 1}, pots(8)},
        {"a legal 8 followed by the scratch loses",
         onTheBlack,
         {strike(), first(8), pot(8), pot(0)},
         {Player1Loses, true, 1, 1, true},
         followsIn(8)},
        {"the scratch before the 8 loses",
         onTheBlack,
         {strike(), first(8), pot(0), pot(8)},
         {Player1Loses, true, 1, 1, true}},
        {"the 8 after a wrong first ball loses",
         onTheBlack,
         {strike(), first(10), pot(8)},
         {Player1Loses, true, 1, 1, true},
         sendsDown(10, 8)},
        {"the 8 before the group is cleared loses",
         {.player1Group = 1, .solidsDown = 5},
         {strike(), first(6), pot(8)},
         {Player1Loses, false, 1, 1},
         sendsDown(6, 8)},
        {"the 8 on an open table loses even with a whole group down",
         {.solidsDown = 7, .stripesDown = 2},
         {strike(), first(8), pot(8)},
         {Player1Loses},
         pots(8)},
        {"player 2's legal 8: player 1 loses",
         rivalOnTheBlack,
         {strike(), first(8), pot(8)},
         {Player1Loses, false, 1, 2},
         pots(8)},
        {"player 2's early 8: player 1 wins",
         {.shooter = 2, .player1Group = 1, .stripesDown = 3},
         {strike(), first(9), pot(8)},
         {Player1Wins, false, 1, 2},
         sendsDown(9, 8)},
        {"player 2's legal 8 and a scratch: player 1 wins",
         rivalOnTheBlack,
         {strike(), first(8), pot(8), pot(0)},
         {Player1Wins, true, 1, 2, true},
         followsIn(8)},

        // The other modes.
        {"practice: a scratch is re-spotted from the centre and player 1 plays on",
         {.mode = GameMode::Practice},
         {strike(), first(3), pot(0)},
         {Undecided, true, 0, 1, true, Respot::FromCentre},
         drawsIn(3)},
        {"practice: a miss keeps the turn",
         {.mode = GameMode::Practice},
         {strike()},
         {Undecided, false, 0, 1, false},
         missesAll},
    };
    return all;
}

} // namespace staged
