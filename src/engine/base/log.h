#pragma once

#include <fmt/core.h>
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

// A failure that the program can't go on from; its text is meant for the person who started it.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace log {

enum class Level { Debug, Info, Warning, Error };

// Lines below `level` are dropped. The default is Info.
void setLevel(Level level);
bool enabled(Level level);
void write(Level level, const std::string& line);

// Sees every line that is logged, for as long as it exists.
class Listener {
public:
    explicit Listener(std::function<void(Level, const std::string&)> onLine);
    Listener(const Listener&) = delete;
    ~Listener();

private:
    friend void write(Level, const std::string&);
    std::function<void(Level, const std::string&)> onLine_;
};

template <class... Args> void debug(fmt::format_string<Args...> format, Args&&... args) {
    if (enabled(Level::Debug))
        write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args> void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args> void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args> void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace log

// Runs one game callback. A failure costs that callback and an error line, not the game.
template <class F> void guarded(F&& callback) {
    try {
        callback();
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& failure) {
        log::error("{}", failure.what());
    }
}

} // namespace engine
