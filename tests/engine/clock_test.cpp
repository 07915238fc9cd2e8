// Logic keeps its own time: sixty frames a second on any monitor, and the same game from the same seed.
#include "desktop/window_loop.h"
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

} // namespace
