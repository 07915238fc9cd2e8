// Plays the game at random from a seed and reports the first thing that breaks, with the actions that led
// there: `eightball-monkey --seed 7 --actions 5000`, and `--replay FILE` to play a written list again.
#include "monkey/monkey.h"

#include <CLI/CLI.hpp>
#include <fstream>

// Exit status: 0 when no seed had a finding, 2 when at least one had, 1 when an exception stopped
// the loop, which also skips the problem list and the summary. Problems alone leave the status at
// 0.
int main(int argc, char** argv) {
    monkey::Options options;
    std::uint64_t seeds = 1;
    std::string replay, journal, out, dataFolder;
    CLI::App cli("Plays the game at random and checks that it holds.", "eightball-monkey");
    cli.add_option("--seed", options.seed, "The first seed")->capture_default_str();
    cli.add_option("--seeds", seeds, "How many seeds, one run each")->capture_default_str();
    cli.add_option("--actions", options.actions, "Actions of each run")->capture_default_str();
    cli.add_option("--data-dir", dataFolder, "Where progress is kept (default: a temporary folder for each seed)");
    cli.add_option("--journal", journal, "Each action is written here before it is played");
    cli.add_option("--out", out, "A failing run's actions are written to FILE.SEED");
    cli.add_option("--replay", replay, "Plays the actions of this file, with --seed as written");
    CLI11_PARSE(cli, argc, argv);
    engine::log::setLevel(engine::log::Level::Error);

    int failures = 0;
    long played = 0;
    std::set<std::string> problems;
    try {
        // The end is exclusive: --seed 7 --seeds 3 runs 7, 8 and 9. A finding ends its own run,
        // not the loop.
        for (std::uint64_t seed = options.seed; seed < options.seed + seeds; ++seed) {
            monkey::Options run = options;
            run.seed = seed;
            run.dataFolder = dataFolder;
            if (!journal.empty())
                run.journal = journal;
            monkey::Monkey monkey(run);
            std::optional<monkey::Finding> finding;
            if (replay.empty()) {
                finding = monkey.run();
            } else {
                // Read afresh for each seed. Skipping blank lines and those that start with # lets
                // a list written below be replayed unedited.
                std::ifstream file(replay);
                std::vector<std::string> actions;
                for (std::string line; std::getline(file, line);)
                    if (!line.empty() && !line.starts_with('#'))
                        actions.push_back(line);
                finding = monkey.replay(actions);
            }
            played += long(monkey.actions().size());
            // The set keeps one copy of a problem that several seeds share, and prints them
            // sorted.
            problems.insert(monkey.problems().begin(), monkey.problems().end());
            if (!finding)
                continue;
            ++failures;
            fmt::print("seed {} action {}: {}\n", seed, finding->action, finding->what);
            if (!finding->tree.empty())
                fmt::print("screen: {}\n", finding->tree);
            // With --out run, seed 7 writes run.7, replacing an earlier file of that name; without
            // it the list goes to standard output.
            std::FILE* list = out.empty() ? stdout : std::fopen(fmt::format("{}.{}", out, seed).c_str(), "w");
            // The header records the seed, which a replay must be given again, since the action
            // lines are passed on without it.
            fmt::print(list, "# eightball-monkey --seed {} --replay FILE\n", seed);
            for (const std::string& action : monkey.actions())
                fmt::print(list, "{}\n", action);
            // Standard output stays open for later seeds and the summary.
            if (list != stdout)
                std::fclose(list);
            // Flushed now, so that this finding is already out if a later seed brings the process
            // down.
            std::fflush(stdout);
        }
    } catch (const std::exception& failure) {
        fmt::print(stderr, "eightball-monkey: {}\n", failure.what());
        return 1;
    }
    for (const std::string& problem : problems)
        fmt::print("problem: {}\n", problem);
    fmt::print("{} actions, {} seeds, {} failing\n", played, seeds, failures);
    return failures ? 2 : 0;
}
