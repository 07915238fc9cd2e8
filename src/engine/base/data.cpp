/*
 * Turns YAML text into a tree of Data values and reads typed values out of it. load and parse run
 * a YamlReader, which copies the library's nodes into Data and stamps them with file and line.
 * Readers such as number and color take their input from text, return the fallback for a Null
 * value and throw through fail for a wrong one. A map is two vectors, keys_ and items_, that share
 * an index, so entry and take change both together.
 */
#include "engine/base/data.h"

#include "engine/base/strings.h"
#include "engine/store/files.h"

#include <algorithm>
#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

namespace engine {
namespace {

// Returned by reference for a missing key or index, so lookups can be chained: values["a"]["b"] is
// just Null when there is no "a".
const Data kAbsent;

} // namespace

// Aliases let a short file name one value many times over, or name a value inside itself. A reader that
// followed them blindly would recurse for ever or build gigabytes from a few lines, so a value that holds
// itself is refused, and so is a file whose values, aliases expanded, outnumber what its own text could
// spell out by more than a small allowance.
struct YamlReader {
    std::shared_ptr<const std::string> file;
    // A text of 200 bytes may yield 1200 values; the 1201st is refused.
    std::size_t budget;
    std::size_t read_ = 0;
    std::vector<YAML::Node> open_;

    static constexpr std::size_t kAliasAllowance = 1000;

    YamlReader(std::shared_ptr<const std::string> fileName, std::size_t textSize)
        : file(std::move(fileName)), budget(textSize + kAliasAllowance) {}

    [[noreturn]] void refuse(const YAML::Node& node, std::string_view why) const {
        throw FatalError(fmt::format("{}:{}: {}", *file, node.Mark().line + 1, why));
    }

    Data read(const YAML::Node& node) {
        // open_ holds the chain from the root down to the value being read. An alias shares its
        // node with the anchor, so meeting one of these again means a cycle.
        if (std::ranges::any_of(open_, [&](const YAML::Node& holder) { return holder.is(node); }))
            refuse(node, "an alias names the value that holds it");
        if (++read_ > budget)
            refuse(node, fmt::format("aliases expand to more than {} values", budget));
        Data data;
        data.file_ = file;
        data.line_ = node.Mark().line + 1;
        open_.push_back(node);
        // A null node matches no branch and stays Null.
        if (node.IsScalar()) {
            data.kind_ = Data::Kind::Scalar;
            data.scalar_ = node.Scalar();
        } else if (node.IsSequence()) {
            data.kind_ = Data::Kind::List;
            for (const auto& element : node)
                data.items_.push_back(read(element));
        } else if (node.IsMap()) {
            data.kind_ = Data::Kind::Map;
            for (const auto& pair : node) {
                // A key that comes twice keeps its first place and takes the later value.
                Data& value = data.entry(pair.first.Scalar()) = read(pair.second);
                // An empty value is located by its key.
                if (!value)
                    value.line_ = pair.first.Mark().line + 1;
            }
        }
        open_.pop_back();
        return data;
    }
};

Data Data::load(const std::filesystem::path& file) {
    const auto text = readFile(file);
    if (!text)
        throw FatalError(fmt::format("{}: can't be read", file.string()));
    return parse(*text, file.string());
}

Data Data::parse(const std::string& yaml, const std::string& fileName) {
    try {
        // Only the library's own exceptions are translated below; a FatalError from refuse passes
        // through as it is.
        return YamlReader(std::make_shared<const std::string>(fileName), yaml.size()).read(YAML::Load(yaml));
    } catch (const YAML::Exception& failure) {
        throw FatalError(fmt::format("{}:{}: {}", fileName, failure.mark.line + 1, failure.msg));
    }
}

Data Data::sibling(Kind kind, std::string scalar) const {
    Data data;
    data.kind_ = kind;
    data.scalar_ = std::move(scalar);
    data.file_ = file_;
    data.line_ = line_;
    return data;
}

std::string Data::text(std::string_view fallback) const {
    if (!*this)
        return std::string(fallback);
    if (!isScalar())
        fail("expected a single value");
    return scalar_;
}

float Data::number(float fallback) const {
    // For a list or a map, text throws before anything is parsed.
    const auto value = *this ? parseNumber<float>(text()) : fallback;
    if (!value)
        fail(fmt::format("\"{}\" is not a number", scalar_));
    return *value;
}

int Data::integer(int fallback) const {
    const auto value = *this ? parseNumber<int>(text()) : fallback;
    if (!value)
        fail(fmt::format("\"{}\" is not a whole number", scalar_));
    return *value;
}

bool Data::flag(bool fallback) const {
    // The order of the names makes the position equal to the bool.
    return choice({"false", "true"}, fallback) == 1;
}

Vec2 Data::vec2(Vec2 fallback) const {
    if (!isList())
        return *this ? Vec2{number()} : fallback;
    if (size() != 2)
        fail("expected two numbers");
    return {items_[0].number(), items_[1].number()};
}

Vec3 Data::vec3(Vec3 fallback) const {
    if (!isList())
        return *this ? Vec3{number()} : fallback;
    if (size() != 2 && size() != 3)
        fail("expected two or three numbers");
    // With two numbers item(2) is Null, so z comes from the fallback: [1, 2] with a fallback z of
    // 5 gives (1, 2, 5).
    return {items_[0].number(), items_[1].number(), item(2).number(fallback.z)};
}

Color Data::color(Color fallback) const {
    const auto value = *this ? Color::parse(text()) : fallback;
    if (!value)
        fail(fmt::format("\"{}\" is not a colour like \"#FFD76A\"", scalar_));
    return *value;
}

int Data::choice(std::initializer_list<std::string_view> names, int fallback) const {
    // The fallback is returned unchecked, so it may lie outside the names, as -1 does.
    if (!*this)
        return fallback;
    const auto found = std::ranges::find(names, text());
    if (found == names.end())
        fail(fmt::format("\"{}\" is not one of {}", scalar_, fmt::join(names, ", ")));
    return int(found - names.begin());
}

const Data& Data::item(std::size_t index) const {
    return index < items_.size() ? items_[index] : kAbsent;
}

const Data& Data::operator[](std::string_view key) const {
    const auto found = std::ranges::find(keys_, key);
    return found == keys_.end() ? kAbsent : items_[found - keys_.begin()];
}

// Unlike operator[], this tells a key with a Null value from a missing one.
bool Data::has(std::string_view key) const {
    return std::ranges::find(keys_, key) != keys_.end();
}

// A Null value becomes a map here. The reference holds only until an entry is next added or taken.
Data& Data::entry(const std::string& key) {
    if (*this && !isMap())
        fail("expected keys with values");
    kind_ = Kind::Map;
    const auto found = std::ranges::find(keys_, key);
    if (found != keys_.end())
        return items_[found - keys_.begin()];
    keys_.push_back(key);
    return items_.emplace_back(sibling(Kind::Null));
}

Data Data::take(std::string_view key) {
    const auto found = std::ranges::find(keys_, key);
    if (found == keys_.end())
        return sibling(Kind::Null);
    const auto value = items_.begin() + (found - keys_.begin());
    Data taken = std::move(*value);
    items_.erase(value);
    keys_.erase(found);
    return taken;
}

void Data::allowKeys(std::initializer_list<std::string_view> allowed) const {
    // An absent section passes, as it has no keys.
    if (*this && !isMap())
        fail("expected keys with values");
    // The error carries the line of the offending entry, not that of the map.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (std::ranges::find(allowed, keys_[i]) == allowed.end())
            items_[i].fail(fmt::format("unknown key \"{}\" (known: {})", keys_[i], fmt::join(allowed, ", ")));
}

void Data::fail(std::string_view message) const {
    // A value made in code may have no file, and the message then stands alone.
    throw FatalError(file_ ? fmt::format("{}:{}: {}", *file_, line_, message) : std::string(message));
}

} // namespace engine
