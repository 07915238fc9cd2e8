#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace program {

// The game's own program, beside this test's.
std::filesystem::path gameProgram();

struct Outcome {
    int status = -1;    // the exit code, or -1 when it died of a signal
    std::string output; // standard output and error together
};

// Runs a program to its end, or kills it after `seconds`. `environment` changes the test's own; an empty
// value removes the variable.
Outcome run(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment = {},
            double seconds = 20);

// A program running in the background, killed with this object.
class Background {
public:
    // What it writes goes to `log`, or nowhere.
    Background(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment = {},
               const std::filesystem::path& log = {});
    Background(const Background&) = delete;
    ~Background();
    bool running();
    // Asks it to end and waits up to `seconds`: its exit code, -1 when it died of a signal, -2 if it runs on.
    int terminate(double seconds = 10);

private:
    int pid_;
};

} // namespace program
