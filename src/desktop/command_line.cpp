/*
 * Parses the window size and lays out the settings list for the help text.
 */
#include "desktop/command_line.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

#include <fmt/format.h>

namespace desktop {

glm::ivec2 parseSize(std::string_view text) {
    const auto sides = engine::split(text, 'x');
    const auto side = [&](std::size_t i) {
        // A wrong number of sides or an unreadable one becomes 0, which the range check below
        // rejects: "1920" has one side and throws, "1280x720" gives {1280, 720}.
        const int pixels = sides.size() == 2 ? engine::parseNumber<int>(sides[i]).value_or(0) : 0;
        if (pixels < 200 || pixels > 8192)
            throw engine::FatalError(fmt::format("a size is given like 1920x1080, not \"{}\"", text));
        return pixels;
    };
    return {side(0), side(1)};
}

std::string describeSettings(const engine::Settings& settings) {
    std::string text = "Settings:\n";
    for (const auto& entry : settings.entries())
        text += fmt::format("  {:<28}{}{}{}\n", entry.key + "=" + entry.value, entry.help,
                            entry.choices.empty() ? "" : ": ", engine::describeChoices(entry));
    return text;
}

} // namespace desktop
