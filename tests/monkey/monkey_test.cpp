// Random play from fixed seeds: nothing crashes, no amount falls below zero, nothing owned is lost and every
// screen has a way out.
#include "monkey/monkey.h"

#include <gtest/gtest.h>

namespace {

void expectSound(std::uint64_t seed, long actions) {
    monkey::Monkey run({.seed = seed, .actions = actions});
    if (const auto finding = run.run()) {
        std::string list;
        for (const std::string& action : run.actions())
            list += action + "\n";
        ADD_FAILURE() << "seed " << seed << " action " << finding->action << ": " << finding->what << "\n"
                      << finding->tree << "\n"
                      << list;
    }
}

TEST(Monkey, RandomPlayKeepsTheGameSound) {
    for (const std::uint64_t seed : {1, 2, 3, 4})
        expectSound(seed, 300);
}

} // namespace
