// A node may end itself from inside any of its own callbacks; nothing of it runs afterwards.
#include "support/test_game.h"

namespace {

using support::TestGame;
using namespace prelude;

// Counts what still reaches it after it asked for its own end.
struct Victim : engine::Behaviour {
    int afterEnd = 0;
    bool ended = false;
    bool* destroyed = nullptr;

    void end() {
        destroyNode();
        ended = true;
    }
    void onUpdate() override { afterEnd += ended; }
    void onDestroy() override { *destroyed = true; }
    Routine endInRoutine() {
        co_await engine::seconds(0.1f);
        end();
        co_await engine::nextFrame();
        ++afterEnd;
    }
};

struct Lifetime : testing::TestWithParam<std::string> {};

TEST_P(Lifetime, EndingFromInsideOwnCallbackIsSafe) {
    TestGame game;
    game.reachLobby();
    Node& canvas = engine::scene().addRoot("canvas");
    Node& button = *engine::instantiate("Kit/Button", &canvas, "btnVictim");
    bool destroyed = false;
    auto& victim = button.add<Victim>();
    victim.destroyed = &destroyed;
    Ref<Victim> alive(victim);
    const std::string way = GetParam();
    engine::Signal<> signal;
    // Further work that must never run once the node is gone.
    int late = 0;
    victim.after(0.5f, [&] { ++late; });
    victim.every(0.05f, [&] { late += victim.ended; });
    signal.connect(victim, [&] { ++late; });

    if (way == "click")
        victim.onClick(button, [&] { victim.end(); });
    else if (way == "routine")
        victim.startRoutine(victim.endInRoutine());
    else if (way == "tween")
        victim.tween(0.1f).scaleTo(button, 2).then([&] { victim.end(); }).next(0.2f).scaleTo(button, 3).then([&] {
            ++late;
        });
    else if (way == "signal") {
        engine::Signal<> ender;
        ender.connect(victim, [&] { victim.end(); });
        ender.connect(victim, [&] { ++late; });
        ender.emit();
    }
    if (way == "click")
        game.tap("btnVictim");
    game.wait(1);
    signal.emit();
    EXPECT_FALSE(alive);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(game.find("btnVictim"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, Lifetime, testing::Values("click", "routine", "tween", "signal"));

} // namespace

namespace {

// Counts each kind of callback it gets; it wants all three.
struct Phases : engine::Behaviour {
    int updates = 0, fixedSteps = 0, lateUpdates = 0;
    void onUpdate() override { ++updates; }
    void onFixedUpdate() override { ++fixedSteps; }
    void onLateUpdate() override { ++lateUpdates; }
};

// Counts frames and leaves the fixed and late callbacks to the base, which stop asking for them.
struct FramesOnly : engine::Behaviour {
    int updates = 0;
    void onUpdate() override { ++updates; }
};

TEST(Phases, EachCallbackOncePerFrameOrStep) {
    TestGame game;
    game.reachLobby();
    Node& root = engine::scene().addRoot("phases");
    auto& all = root.add<Phases>();
    auto& framesOnly = root.addChild("framesOnly").add<FramesOnly>();
    game.wait(1);
    EXPECT_EQ(framesOnly.updates, 60);
    EXPECT_EQ(all.updates, 60);
    EXPECT_EQ(all.lateUpdates, 60);
    EXPECT_NEAR(all.fixedSteps, 1 / 0.007, 1);
}

} // namespace
