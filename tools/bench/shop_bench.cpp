// How long the shop and the bag take to open from the lobby: the panel built with all its listings, then
// its first frame run and drawn (offscreen, on the CPU). The first opening reads what the lobby hasn't read
// ahead yet: it is measured at once, on the lobby's first frame, and after the lobby has been seen a second.
#include "bench/figures.h"
#include "lobby/hall_ui_manager.h"
#include "support/lobby_fixture.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

constexpr int kOpenings = 30;

void measure(lobby_test::Package& package, const char* what, glm::ivec2 size, const std::function<void()>& open,
             const char* panel, int lobbyFrames) {
    drive::TemporaryFolder data;
    support::TestGame game(
        drive::Options{.size = size, .dataFolder = data.path(), .packageFolder = package.folder()});
    game.reachLobby();
    lobby_test::dismissPopups(game);
    // The lobby's own pictures loaded first, then the lobby shown at sixty frames a second.
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < std::max(lobbyFrames, 1); ++i) {
        game.frame();
        game.renderer().draw(engine::Engine::current().scene);
        game.renderer().finish();
        std::this_thread::sleep_until(next += std::chrono::microseconds(16667));
    }
    game.renderer().finish();
    std::vector<double> build, shown;
    for (int i = 0; i < kOpenings; ++i) {
        build.push_back(bench::millisecondsOf(open));
        shown.push_back(build.back() + bench::millisecondsOf([&] {
                            game.frame();
                            game.renderer().draw(engine::Engine::current().scene);
                            game.renderer().finish();
                        }));
        game.node(panel).destroy();
        game.frame();
    }
    std::printf("%-5s %4dx%-4d after %2d lobby frames  built: median %.1f ms, worst %.1f ms; on screen: first %.1f "
                "ms, median %.1f ms, worst %.1f ms\n",
                what, size.x, size.y, lobbyFrames, bench::percentile(build, 0.5), bench::percentile(build, 1),
                shown.front(), bench::percentile(shown, 0.5), bench::percentile(shown, 1));
}

} // namespace

int main() {
    lobby_test::Package package;
    for (const int lobbyFrames : {1, 60})
        for (const glm::ivec2 size : {glm::ivec2{1920, 1080}, glm::ivec2{2340, 1080}, glm::ivec2{1024, 768}}) {
            measure(
                package, "shop", size, [] { lobby::hall()->OnShopClick(); }, "panel_shop", lobbyFrames);
            measure(
                package, "bag", size, [] { lobby::hall()->OnCueBagClick(); }, "panel_bag", lobbyFrames);
        }
}
