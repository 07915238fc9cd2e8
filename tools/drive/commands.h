#pragma once

#include "drive/driver.h"
#include "engine/base/strings.h"

#include <nlohmann/json.hpp>

namespace drive {

// The words of a command line after the command itself.
class Words {
public:
    explicit Words(std::string_view line) : rest_(engine::trimmed(line)) {}

    bool empty() const { return rest_.empty(); }
    std::string word();
    // All that is left, blanks included.
    std::string rest() { return std::string(std::exchange(rest_, {})); }
    template <class T> T number() {
        const std::string text = word();
        const auto value = engine::parseNumber<T>(text);
        if (!value)
            throw CommandError("\"" + text + "\" is not a number");
        return *value;
    }
    Vec2 point() {
        const auto x = number<float>();
        return {x, number<float>()};
    }

private:
    std::string_view rest_;
};

// A command puts what it has to report into the answer.
using Commands = std::map<std::string, std::function<void(Driver&, Words&, Json& answer)>>;

// The table's commands: table, place, aim, shoot and settle.
Commands tableCommands();

} // namespace drive
