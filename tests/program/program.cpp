/*
 * Starts other programs as child processes and reports how they end. `run` and `Background` both
 * go through `spawn`, which forks, and `await`, which polls; `run` stays until the child is done,
 * while `Background` keeps the pid for later calls and for its destructor. Each child leads its
 * own process group, so a kill sent to the negative pid also reaches processes that it started.
 */
#include "program.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace program {
namespace {

using namespace std::chrono_literals;

int spawn(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
          int output) {
    const pid_t child = fork();
    if (child != 0)
        return child;
    setpgid(0, 0);
    for (const auto& [name, value] : environment)
        value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, 0);
    dup2(output >= 0 ? output : quiet, 1);
    dup2(output >= 0 ? output : quiet, 2);
    std::vector<char*> arguments;
    for (const std::string& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    // Reached only when execvp fails. `_exit` skips the exit handlers and stream buffers inherited
    // from the test, which would otherwise run or be written twice.
    _exit(127);
}

// Waits for the child; -2 while it still runs after `seconds`.
int await(int pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // The child is asked before the clock, so even a wait of 0 seconds, as in `running`, gets
        // a real answer.
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > end)
            return -2;
        std::this_thread::sleep_for(10ms);
    }
}

} // namespace

std::filesystem::path gameProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "eightball";
}

Outcome run(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
            double seconds) {
    char name[] = "/tmp/eightball-output-XXXXXX";
    const int output = mkstemp(name);
    const int pid = spawn(command, environment, output);
    Outcome outcome;
    outcome.status = await(pid, seconds);
    if (outcome.status == -2) {
        kill(-pid, SIGKILL);
        await(pid, 5);
        outcome.status = -1;
    }
    // The child wrote through the same open file and moved the shared offset to the end, so
    // reading has to start over.
    lseek(output, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got; (got = read(output, buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, std::size_t(got));
    close(output);
    unlink(name);
    return outcome;
}

Background::Background(const std::vector<std::string>& command,
                       const std::map<std::string, std::string>& environment, const std::filesystem::path& log) {
    const int output = log.empty() ? -1 : open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_ = spawn(command, environment, output);
    if (output >= 0)
        close(output);
}

Background::~Background() {
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        await(pid_, 5);
    }
}

bool Background::running() {
    return pid_ > 0 && await(pid_, 0) == -2;
}

int Background::terminate(double seconds) {
    kill(pid_, SIGTERM);
    const int status = await(pid_, seconds);
    // The child has been reaped and its number may be given to another process, so the destructor
    // must not signal it.
    if (status != -2)
        pid_ = -1;
    return status;
}

} // namespace program
