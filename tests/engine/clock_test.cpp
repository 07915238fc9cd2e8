// Logic keeps its own time: sixty frames a second on any monitor, and the same game from the same seed.
#include "desktop/window_loop.h"
#include "engine/anim/motion.h"
#include "support/test_game.h"

namespace {

using namespace std::chrono_literals;
using desktop::FramePacer;

struct Pacing : testing::TestWithParam<int> {};

TEST_P(Pacing, SixtyFramesASecondAtAnyRefreshRate) {
    const auto start = FramePacer::Clock::time_point() + 1h;
    FramePacer pacer(start);
    const auto interval = std::chrono::microseconds(1'000'000 / GetParam());
    int frames = 0;
    for (auto now = start; now < start + 10s; now += interval) {
        frames += pacer.framesDue(now);
        // The loop sleeps until then: never in the past, never more than a frame ahead.
        EXPECT_GT(pacer.nextFrame(), now);
        EXPECT_LE(pacer.nextFrame() - now, std::chrono::microseconds(16'667) + 1us);
    }
    EXPECT_NEAR(frames, 600, 2) << GetParam() << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Monitors, Pacing, testing::Values(24, 30, 59, 60, 75, 144, 240));

TEST(Pacing, AStallIsNotRaced) {
    const auto start = FramePacer::Clock::time_point() + 1h;
    FramePacer pacer(start);
    pacer.framesDue(start);
    EXPECT_LE(pacer.framesDue(start + 5s), 10);
    EXPECT_LE(pacer.framesDue(start + 5s + 17ms), 1);
}

// What the start-up of one game shows frame by frame.
std::vector<std::string> startUp(std::uint64_t seed) {
    support::TestGame game({.seed = seed});
    std::vector<std::string> frames;
    for (int frame = 0; frame < 240; ++frame) {
        game.frame();
        const engine::Node* percent = game.find("text_percent");
        frames.push_back(engine::scene().name() + " " + (percent ? percent->need<engine::Text>().text() : ""));
    }
    frames.push_back(core::game().m_strRandAccountID);
    return frames;
}

TEST(Determinism, TheSameSeedGivesTheSameGame) {
    const auto first = startUp(11);
    EXPECT_EQ(first, startUp(11));
    EXPECT_NE(first, startUp(12));
}

using namespace prelude;

// Counts its frames, and the seconds its routine and its delayed call have seen.
struct Ticks {
    int frames = 0, calls = 0;
    float waited = 0;
};
struct Ticker : engine::Behaviour {
    Ticks seen;
    void onCreate() override {
        startRoutine(count());
        every(0.1f, [this] { ++seen.calls; });
    }
    void onUpdate() override { ++seen.frames; }
    Routine count() {
        for (;;) {
            co_await engine::nextFrame();
            seen.waited += engine::gameTime().delta;
        }
    }
};

// While the game waits behind a node, nothing of the rest runs and its time stands still; what lies under the
// node runs on. Afterwards the game goes on where it stood: an entrance already played is not played again.
TEST(Hold, TheGameWaitsForTheNodeAndGoesOnAsItWas) {
    support::TestGame game;
    game.reachLobby();
    Node& canvas = engine::scene().addRoot("game");
    const Ticks& mine = canvas.add<Ticker>().seen;
    Node& entering = *engine::instantiate("Kit/Button", &canvas, "entering");
    entering.add<engine::Motion>().configure(engine::Data::parse("{enter: pop}", "test"));
    Node& sheet = engine::scene().addRoot("sheet");
    const Ticks& awake = sheet.add<Ticker>().seen;
    game.wait(1);
    ASSERT_FLOAT_EQ(entering.alpha, 1);

    const double now = engine::gameTime().now;
    const Ticks before = mine, awakeBefore = awake;
    engine::Engine::current().holdFor(sheet);
    game.wait(2);
    EXPECT_TRUE(engine::Engine::current().held());
    EXPECT_EQ(mine.frames, before.frames);
    EXPECT_EQ(mine.calls, before.calls);
    EXPECT_FLOAT_EQ(mine.waited, before.waited);
    EXPECT_EQ(engine::gameTime().now, now);
    EXPECT_EQ(awake.frames, awakeBefore.frames + 120);
    EXPECT_NEAR(awake.waited - awakeBefore.waited, 2, 1e-3) << "what lies under the node runs on";
    EXPECT_EQ(awake.calls, awakeBefore.calls + 20);

    sheet.destroy();
    game.frame();
    EXPECT_FALSE(engine::Engine::current().held());
    EXPECT_EQ(mine.frames, before.frames + 1);
    EXPECT_FLOAT_EQ(entering.alpha, 1);
    game.wait(1);
    EXPECT_NEAR(mine.waited - before.waited, 61.f / 60, 1e-3);
    EXPECT_EQ(mine.calls, before.calls + 10);
}

} // namespace
