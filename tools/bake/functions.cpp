/*
 * Carries out the built-in functions that expressions call by name. callFunction looks the name up
 * in a table of small closures, which read their arguments only when run; the longer jobs have
 * helpers above it. The random functions share the caller's state, so the same start and the same
 * order of calls give the same values. Angles are in degrees throughout.
 */
#include "bake/functions.h"

#include <cmath>
#include <fmt/core.h>
#include <map>
#include <numbers>
#include <pango/pangocairo.h>

namespace bake {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Both colours must be written as #RRGGBB. Each channel is mixed alone: 00 and FF at 0.5 give
// 127.5, rounded to 128, or 80 in hexadecimal. A t outside 0 to 1 overshoots, and the clamp keeps
// the channel within two digits.
std::string mixColors(const std::string& from, const std::string& to, double t) {
    std::string result = "#";
    for (std::size_t at = 1; at < 7; at += 2) {
        const auto channel = [at](const std::string& color) { return std::stoi(color.substr(at, 2), nullptr, 16); };
        result +=
            fmt::format("{:02X}", std::clamp<long>(std::lround(std::lerp(channel(from), channel(to), t)), 0, 255));
    }
    return result;
}

// In ems of the bold typeface.
double textWidth(const std::string& text) {
    // The em is set to 100 pixels in Pango's units, and dividing the measured width by the same
    // number gives ems.
    constexpr int kEm = 100 * PANGO_SCALE;
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC Bold");
    // An absolute size is in device units, not points, so the result doesn't depend on a screen
    // resolution.
    pango_font_description_set_absolute_size(font, kEm);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    int width = 0;
    pango_layout_get_size(layout, &width, nullptr);
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    return double(width) / kEm;
}

Value range(const Value& arguments) {
    const bool startGiven = arguments.size() > 1;
    const double end = arguments.at(startGiven), step = arguments.size() > 2 ? arguments[2].get<double>() : 1;
    Value list = Value::array();
    // Multiplying by the step lets one test serve both directions: range(3, 0, -1) gives 3, 2, 1.
    // The end is left out, and the small tolerance stops rounding from adding an item: ten steps
    // of 0.1 add up to just under 1. A step of 0 gives an empty list.
    for (double at = startGiven ? arguments[0].get<double>() : 0; (end - at) * step > 1e-9; at += step)
        list.push_back(at);
    return list;
}

Value enumerate(const Value& list) {
    Value pairs = Value::array();
    for (const Value& each : list)
        pairs.push_back(Value::array({pairs.size(), each}));
    return pairs;
}

std::string escapeXml(const std::string& text) {
    std::string result;
    // A single pass, so the & of an inserted entity is not escaped again.
    for (const char c : text)
        result += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return result;
}

} // namespace

Value callFunction(const std::string& name, const Value& arguments, std::uint32_t& randomState) {
    const auto n = [&](std::size_t i) { return arguments.at(i).get<double>(); };
    const auto text = [&](std::size_t i) { return toText(arguments.at(i)); };
    // Advances the state, then scrambles it into a number from 0 up to but not including 1. The
    // products are meant to wrap at 32 bits. Since 1 is never reached, pick's index stays within
    // its list: 0.99 * 3 is cut to 2.
    const auto random = [&] {
        randomState = randomState * 747796405u + 2891336453u;
        const std::uint32_t word = ((randomState >> ((randomState >> 28) + 4)) ^ randomState) * 277803737u;
        return double(word >> 22 ^ word) / 0x1p32;
    };
    // Built anew for each call, since the closures refer to this call's arguments. Only the
    // matching one runs, so the others neither throw for missing arguments nor draw random
    // numbers.
    const std::pair<std::string_view, std::function<Value()>> functions[] = {
        {"sin", [&] { return std::sin(n(0) * kRadiansPerDegree); }},
        {"cos", [&] { return std::cos(n(0) * kRadiansPerDegree); }},
        {"atan2", [&] { return std::atan2(n(0), n(1)) / kRadiansPerDegree; }},
        {"sqrt", [&] { return std::sqrt(n(0)); }},
        {"pow", [&] { return std::pow(n(0), n(1)); }},
        {"abs", [&] { return std::abs(n(0)); }},
        {"floor", [&] { return std::floor(n(0)); }},
        {"round", [&] { return std::round(n(0)); }},
        {"min", [&] { return std::min(n(0), n(1)); }},
        {"max", [&] { return std::max(n(0), n(1)); }},
        {"lerp", [&] { return std::lerp(n(0), n(1), n(2)); }},
        {"rand", [&] { return std::lerp(n(0), n(1), random()); }},
        {"pick", [&] { return arguments.at(0).at(std::size_t(random() * double(arguments[0].size()))); }},
        {"seed", [&] { return randomState = std::uint32_t(n(0)), ""; }},
        {"range", [&] { return range(arguments); }},
        {"enumerate", [&] { return enumerate(arguments.at(0)); }},
        {"len", [&] { return arguments.at(0).size(); }},
        {"get", [&] { return arguments.at(0).value(text(1), arguments.at(2)); }},
        {"json", [&] { return arguments.at(0).dump(); }},
        {"escape", [&] { return escapeXml(text(0)); }},
        {"textWidth", [&] { return textWidth(text(0)); }},
        {"mix", [&] { return mixColors(text(0), text(1), n(2)); }},
        {"lighten", [&] { return mixColors(text(0), "#FFFFFF", n(1)); }},
        {"darken", [&] { return mixColors(text(0), "#000000", n(1)); }},
    };
    for (const auto& [known, function] : functions)
        if (known == name)
            return function();
    throw std::runtime_error(fmt::format("unknown function \"{}\"", name));
}

} // namespace bake
