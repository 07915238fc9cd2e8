#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// What the game asks of the machine it runs on.
class Device {
public:
    virtual ~Device() = default;

    // The wall clock, in seconds since 1970.
    virtual std::int64_t unixTime() = 0;
    // "ChineseSimplified", "ChineseTraditional", "English" or any other name.
    virtual std::string language() = 0;
    virtual std::string uniqueId() = 0;
    // Shows a web page in the browser; false when that failed.
    virtual bool openUrl(const std::string& url) = 0;
};

// The program around the game: login, videos, payments. It answers through Engine::postMessage.
class Host {
public:
    using Argument = std::variant<int, std::string>;

    virtual ~Host() = default;
    // Throws std::runtime_error when there is no such class or method.
    virtual void call(const std::string& className, const std::string& method,
                      const std::vector<Argument>& arguments) = 0;
};

} // namespace engine
