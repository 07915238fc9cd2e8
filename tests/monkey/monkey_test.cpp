// Random play from fixed seeds: nothing crashes, no amount falls below zero, nothing owned is lost and every
// screen has a way out. And the monkey itself: it sees each of those, and a seed replays exactly.
#include "core/game_manager.h"
#include "monkey/monkey.h"

#include <gmock/gmock.h>

namespace {

using monkey::Holdings;
using monkey::Monkey;

// One action to a line, in the same text that replay accepts, so a failing run can be played again
// from its message.
std::string listOf(const Monkey& run) {
    std::string list;
    for (const std::string& action : run.actions())
        list += action + "\n";
    return list;
}

// The parameter is the seed, and each value becomes a test of its own.
struct Seeds : testing::TestWithParam<std::uint64_t> {};

// Each seed on its own, so that the seeds run side by side.
TEST_P(Seeds, RandomPlayKeepsTheGameSound) {
    Monkey run({.seed = GetParam(), .actions = 400});
    // An empty result means the run found nothing wrong. Otherwise the message carries all that is
    // needed to follow it up: the seed, the action, the node tree and the actions so far.
    if (const auto finding = run.run())
        ADD_FAILURE() << "seed " << GetParam() << " action " << finding->action << ": " << finding->what << "\n"
                      << finding->tree << "\n"
                      << listOf(run);
}

INSTANTIATE_TEST_SUITE_P(Monkey, Seeds, testing::Values(1, 2, 3, 4));

TEST(Monkey, ASeedPlaysTheSameActionsAndTheirListReplaysThem) {
    // Holds copies, because the monkey and its game are gone when `play` returns.
    struct Played {
        std::vector<std::string> actions;
        Holdings held;
    };
    // One game at a time in a process.
    const auto play = [](const std::vector<std::string>& replayed) {
        Monkey run({.seed = 9, .actions = 100});
        // An empty list means play at random from the seed, and any other list is replayed. Either
        // way there must be no finding.
        EXPECT_FALSE(replayed.empty() ? run.run() : run.replay(replayed));
        return Played{run.actions(), Monkey::holdingsOf(run.driver())};
    };
    // The three are initialised from left to right, so `first` is complete when its actions are
    // handed to the replay.
    const Played first = play({}), second = play({}), again = play(first.actions);
    EXPECT_EQ(first.actions, second.actions);
    EXPECT_EQ(first.actions, again.actions);
    for (const Played* other : {&second, &again}) {
        EXPECT_EQ(first.held.amounts, other->held.amounts);
        EXPECT_EQ(first.held.owned, other->held.owned);
        EXPECT_EQ(first.held.facilities, other->held.facilities);
    }
}

// A button over the whole screen that does nothing: taps on it and the back key can't leave it.
TEST(Monkey, FindsAScreenWithoutAWayOut) {
    Monkey run({.seed = 2});
    drive::Driver& driver = run.driver();
    // The trap is added only once the lobby is open, so the game's own start can't be mistaken for
    // the dead end.
    driver.waitUntil([&] { return driver.engine().scene.name() == core::kHallScene; });
    engine::Node& trap = driver.engine().scene.addRoot("Trap");
    // A high order puts the trap above the game's own screens, and keeping it across scenes stops
    // a scene change from removing it.
    trap.order = 5000;
    trap.keepAcrossScenes();
    engine::Node& button = *engine::instantiate("Kit/Button", &trap, "btnNothing");
    // Anchors from 0 to 1 with no extra size stretch the button over its whole parent, so a tap
    // anywhere lands on it.
    button.anchorMin = engine::Vec2{0}, button.anchorMax = engine::Vec2{1}, button.sizeDelta = engine::Vec2{0};
    driver.frame();
    const std::string tap = "tap-node: press 960 540; release; wait 0.2", back = "back: back; wait 0.2";
    std::vector<std::string> taps(200, tap);
    // Every tenth action is the back key: 9, 19 and so on up to 199, which makes 20 of the 200.
    // Both ways out are thus tried.
    for (std::size_t i = 9; i < taps.size(); i += 10)
        taps[i] = back;
    const auto finding = run.replay(taps);
    ASSERT_TRUE(finding);
    // The dead end has to be noticed in the first half of the list, not merely when it runs out.
    EXPECT_LT(finding->action, 100);
    EXPECT_THAT(finding->what, testing::HasSubstr("no way out"));
    EXPECT_THAT(finding->tree, testing::HasSubstr("Trap/btnNothing"));
}

TEST(Monkey, NamesWhatWasLost) {
    // The starting point for every case. Each facility has three numbers, compared from the left:
    // a later one may fall if an earlier one has risen.
    const Holdings earlier{.amounts = {{"qv_fesko_gold_str", "500"}, {"qv_fesko_diamond", "3"}},
                           .owned = {"HasCueIndex3", "HasTableIndex1"},
                           .facilities = {{{1, 2, 3}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}}};
    struct Case {
        std::function<void(Holdings&)> change;
        std::string named; // empty: nothing lost
    };
    const Case cases[] = {
        {[](Holdings&) {}, ""},
        {[](Holdings& h) { h.amounts["qv_fesko_gold_str"] = "0"; }, ""},
        {[](Holdings& h) { h.owned.insert("HasCueIndex4"); }, ""},
        {[](Holdings& h) {
             // From {1, 2, 3}: the second number rises, so the third may drop to 0.
             h.facilities[0] = {1, 3, 0};
         },
         ""},
        {[](Holdings& h) {
             // The first number rises in all four, which outweighs the lower numbers after it.
             h.facilities = {{{2, 1, 0}, {2, 1, 0}, {2, 1, 0}, {2, 1, 0}}};
         },
         ""},
        {[](Holdings& h) { h.amounts["qv_fesko_gold_str"] = "-20"; }, "qv_fesko_gold_str is -20"},
        {[](Holdings& h) { h.amounts["GetSuperMoney"] = "12x"; }, "GetSuperMoney is 12x"},
        {[](Holdings& h) { h.amounts["qv_fesko_energy"] = "-1"; }, "qv_fesko_energy is -1"},
        {[](Holdings& h) { h.owned.erase("HasTableIndex1"); }, "HasTableIndex1 is no longer owned"},
        {[](Holdings& h) {
             // The first two numbers are unchanged and the third falls from 3 to 2, so this is a
             // step back.
             h.facilities[0] = {1, 2, 2};
         },
         "the Aim facility went back"},
        {[](Holdings& h) {
             h.facilities[3] = {0, 0, 0};
         },
         "the Time facility went back"},
    };
    for (const Case& each : cases) {
        // A fresh copy each time, so that no change carries over into the next case.
        Holdings later = earlier;
        each.change(later);
        const std::string lost = Monkey::lost(earlier, later);
        // The empty text needs an exact comparison, because every string contains it and HasSubstr
        // would pass whatever was reported.
        if (each.named.empty())
            EXPECT_EQ(lost, "");
        else
            EXPECT_THAT(lost, testing::HasSubstr(each.named));
    }
}

} // namespace
