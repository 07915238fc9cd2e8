/*
 * Checks and stores the values of the declared settings. Single assignments and YAML files both
 * end in set(), so the same rules hold whatever the source. Values are kept as text, and integer()
 * and flag() interpret them on reading. An unknown key is refused by indexOf(), through which
 * reading and writing both go.
 */
#include "engine/device/settings.h"

#include "engine/base/data.h"
#include "engine/base/strings.h"

#include <fmt/format.h>

namespace engine {
namespace {

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> words) {
    return std::ranges::find(words, value) != words.end();
}

} // namespace

// An empty choice is shown as "" (empty), or it would vanish between the commas.
std::string describeChoices(const Settings::Entry& entry) {
    std::vector<std::string> shown;
    for (const std::string& choice : entry.choices)
        shown.push_back(choice.empty() ? "\"\" (empty)" : choice);
    return fmt::format("{}", fmt::join(shown, ", "));
}

std::size_t Settings::indexOf(std::string_view key) const {
    const auto found = std::ranges::find(entries_, key, &Entry::key);
    if (found == entries_.end())
        throw FatalError(fmt::format("there is no setting \"{}\" (--help lists them)", key));
    return std::size_t(found - entries_.begin());
}

// The entry is changed only after its checks have passed, so a refused value leaves the old one in
// place.
void Settings::set(std::string_view key, const std::string& value) {
    Entry& entry = entries_[indexOf(key)];
    const auto require = [&](bool ok, std::string_view wanted) {
        if (!ok)
            throw FatalError(fmt::format("the setting {} must be {}, not \"{}\"", key, wanted, value));
    };
    if (entry.kind == Kind::Flag) {
        const bool on = isOneOf(value, {"true", "1", "on", "yes"});
        require(on || isOneOf(value, {"false", "0", "off", "no"}), "true or false");
        // The accepted spellings are reduced to two, because flag() compares the stored text with
        // "true". The early return means that a flag's choices are not consulted.
        entry.value = on ? "true" : "false";
        return;
    }
    if (entry.kind == Kind::Integer)
        require(parseNumber<int>(value).has_value(), "a whole number");
    // An empty address is accepted too.
    if (entry.kind == Kind::Address)
        require(value.empty() || value.starts_with("http://") || value.starts_with("https://"),
                "an http:// or https:// address");
    if (!entry.choices.empty())
        require(std::ranges::count(entry.choices, value) > 0, fmt::format("one of {}", describeChoices(entry)));
    entry.value = value;
}

// Only the first equals sign separates, so "a=b=c" gives the key a the value "b=c".
void Settings::assign(std::string_view assignment) {
    const auto equals = assignment.find('=');
    if (equals == assignment.npos)
        throw FatalError(fmt::format("a setting is given as KEY=VALUE, not \"{}\"", assignment));
    set(assignment.substr(0, equals), std::string(assignment.substr(equals + 1)));
}

void Settings::load(const std::filesystem::path& file) {
    const Data document = Data::load(file);
    if (document && !document.isMap())
        document.fail("expected lines of the form \"key: value\"");
    loadSection(document, "");
}

// Goes down into nested maps with a growing prefix: volume inside audio is set as "audio.volume".
// Values are applied one by one, so those before a refused one stay set.
void Settings::loadSection(const Data& section, const std::string& prefix) {
    for (const std::string& key : section.keys()) {
        const Data& value = section[key];
        if (value.isMap()) {
            loadSection(value, prefix + key + ".");
            continue;
        }
        const std::string given = value.text();
        // The failure is passed on through the value it concerns, so that the report is made by
        // the file's own data and not by set(), which doesn't know the file.
        try {
            set(prefix + key, given);
        } catch (const FatalError& failure) {
            value.fail(failure.what());
        }
    }
}

// Entries given to the constructor are not checked, so a text that is no whole number can be
// stored; it reads as 0. An unknown key still throws.
int Settings::integer(std::string_view key) const {
    return parseNumber<int>(text(key)).value_or(0);
}

} // namespace engine
