/*
 * Filters each line by one threshold, prints it to stderr and hands it to the listeners in the
 * order they were made.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <vector>

namespace engine::log {
namespace {

Level threshold = Level::Info;
std::vector<Listener*> listeners;

spdlog::logger makeLogger() {
    spdlog::logger logger("game", std::make_shared<spdlog::sinks::stderr_sink_st>());
    logger.set_pattern("%H:%M:%S.%e %l: %v");
    // Debug passes here, so threshold alone decides.
    logger.set_level(spdlog::level::debug);
    return logger;
}

} // namespace

void setLevel(Level level) {
    threshold = level;
}

bool enabled(Level level) {
    return level >= threshold;
}

void write(Level level, const std::string& line) {
    // The info, warning and error helpers arrive here unchecked.
    if (!enabled(level))
        return;
    static spdlog::logger logger = makeLogger();
    // Indexed by Level, so the order has to match the enum.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
    // The "{}" keeps braces inside the line from being read as a format.
    logger.log(kLevels[int(level)], "{}", line);
    for (Listener* listener : listeners)
        listener->onLine_(level, line);
}

Listener::Listener(std::function<void(Level, const std::string&)> onLine) : onLine_(std::move(onLine)) {
    listeners.push_back(this);
}

Listener::~Listener() {
    std::erase(listeners, this);
}

} // namespace engine::log
