// The pop-ups' entrance.
#include "core/dialog_prompt.h"
#include "core_fixture.h"

using namespace prelude;
using support::TestGame;

namespace {

// A pop-up grows from nothing to its size in 0.15 s, past it and back, and shows its content "Panel" once it
// has arrived; on a long screen it arrives at the long screen's scale.
TEST(Popup, GrowsFromNothingPastItsSizeAndThenShowsItsPanel) {
    core_test::PackageCopy package;
    package.write("templates/Test/Popup.yaml", "PopupScaleEnter: {}\nchildren:\n  - {name: Panel}\n");
    for (const auto& [size, end] : {std::pair{glm::ivec2{1920, 1080}, 1.f}, {glm::ivec2{2340, 1080}, 0.8f}}) {
        SCOPED_TRACE(size.x);
        TestGame driver{{.size = size, .packageFolder = package.folder()}};
        driver.reachLobby();
        Node& popup = *instantiate("Test/Popup", &driver.node("Hall"));
        EXPECT_FLOAT_EQ(popup.scale.x, 0);
        EXPECT_FALSE(popup.child("Panel").activeSelf());
        float largest = 0;
        for (int frame = 0; frame < 8; ++frame) { // 0.13 s
            driver.frame();
            largest = std::max(largest, popup.scale.x);
        }
        EXPECT_GT(largest, end) << "it overshoots";
        EXPECT_FALSE(popup.child("Panel").activeSelf());
        driver.wait(0.1);
        EXPECT_NEAR(popup.scale.x, end, 1e-4);
        EXPECT_TRUE(popup.child("Panel").activeSelf());
    }
}

// The game's dialogs enter so, and stand at the long screen's scale once there.
TEST(Popup, TheDialogsEnterByIt) {
    for (const auto& [size, end] : {std::pair{glm::ivec2{1920, 1080}, 1.f}, {glm::ivec2{2340, 1080}, 0.8f}}) {
        SCOPED_TRACE(size.x);
        TestGame driver{{.size = size}};
        driver.reachLobby();
        core::showPrompt(driver.node("Hall"), "A notice", true, 55, false);
        Node& frame = driver.node("DialogPrompt/frame");
        EXPECT_FLOAT_EQ(frame.scale.x, 0);
        driver.wait(0.3);
        EXPECT_NEAR(frame.scale.x, end, 1e-4);
        EXPECT_FLOAT_EQ(driver.node("DialogPrompt").scale.x, 1) << "the dialog shrinks once, by its frame";
    }
}

} // namespace
