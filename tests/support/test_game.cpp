/*
 * Adds to the driver the steps that tests of the whole game share, and turns leftover problems
 * into test failures when the object is destroyed.
 */
#include "support/test_game.h"

namespace support {

TestGame::~TestGame() {
    // Runs before the base class is destroyed, so the driver's problems can still be read.
    for (const std::string& problem : problems())
        if (std::ranges::none_of(expected_,
                                 [&](const std::string& part) { return problem.find(part) != problem.npos; }))
            ADD_FAILURE() << problem;
}

void TestGame::reachLobby() {
    waitUntil([] { return scene().name() == core::kHallScene; });
    wait(0.5);
}

void TestGame::tapAndWait(std::string_view name, double seconds) {
    tap(name);
    wait(seconds);
}

Node& TestGame::node(std::string_view name) {
    Node* found = find(name);
    if (!found)
        throw drive::CommandError(fmt::format("{} is absent", name));
    return *found;
}

} // namespace support
