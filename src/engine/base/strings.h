#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The number that the whole text spells, whatever the locale.
template <class T> std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, value);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(double(value)))
        return std::nullopt;
    return value;
}

// At least one character, and all of them 0 to 9.
bool isDigits(std::string_view text);
std::string_view trimmed(std::string_view text);
// Empty pieces are kept.
std::vector<std::string> split(std::string_view text, char separator);
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

// Malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// The MD5 digest as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

} // namespace engine
