// The open upgrade panel: the logic of one frame with a facility tab shown, in milliseconds.
#include "bench/figures.h"
#include "room/ball_room.h"
#include "support/test_game.h"

#include <cstdio>

int main() {
    support::TestGame game({.settings = {"host.videos=false"}});
    game.reachLobby();
    // The daily panel may or may not be showing; it is closed only when found.
    if (game.find("panel_dailySign"))
        game.tap("panel_dailySign/frame/btn_close");
    game.wait(0.5);
    // Each tap needs what the one before it opened, so their order matters.
    game.tap("btnBilliardRoom");
    game.wait(1.5);
    game.tap("LevelBtn");
    game.wait(0.5);
    game.tap("Toggle3");
    game.wait(0.5);
    std::vector<double> frames;
    for (int i = 0; i < 600; ++i)
        frames.push_back(bench::millisecondsOf([&] { game.frame(); }));
    std::vector<double> panel;
    // Calls the panel's update directly, outside game.frame(), to time it apart from the rest of a
    // frame. It needs the panel that the taps above opened.
    for (int i = 0; i < 600; ++i)
        panel.push_back(bench::millisecondsOf([] { room::UpLevel::instance->onUpdate(); }));
    std::printf("whole frame with the panel open: median %.3f ms, 99th %.3f ms\n", bench::percentile(frames, 0.5),
                bench::percentile(frames, 0.99));
    std::printf("the panel's own update: median %.4f ms, 99th %.4f ms\n", bench::percentile(panel, 0.5),
                bench::percentile(panel, 0.99));
}
