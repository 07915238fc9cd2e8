#pragma once

#include "engine/base/log.h"
#include "engine/base/math.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A value read from a YAML file. It remembers its file and line, and a reader that finds the wrong kind
// of value throws a FatalError that names them. An absent value reads as the given fallback.
class Data {
public:
    enum class Kind { Null, Scalar, List, Map };

    Data() = default;
    static Data load(const std::filesystem::path& file);
    static Data parse(const std::string& yaml, const std::string& fileName);
    // A new value that reports the same file and line as this one.
    Data sibling(Kind kind, std::string scalar = {}) const;

    explicit operator bool() const { return kind_ != Kind::Null; }
    bool isScalar() const { return kind_ == Kind::Scalar; }
    bool isList() const { return kind_ == Kind::List; }
    bool isMap() const { return kind_ == Kind::Map; }

    std::string text(std::string_view fallback = {}) const;
    float number(float fallback = 0) const;
    int integer(int fallback = 0) const;
    bool flag(bool fallback = false) const;
    // A single number stands for all components, so a Vec2 also serves as a range.
    Vec2 vec2(Vec2 fallback = Vec2{0}) const;
    Vec3 vec3(Vec3 fallback = Vec3{0}) const;
    Color color(Color fallback = {}) const;
    // The position of the text among `names`.
    int choice(std::initializer_list<std::string_view> names, int fallback = 0) const;

    // The elements of a list, or the values of a map in the order of keys().
    const std::vector<Data>& items() const { return items_; }
    std::vector<Data>& items() { return items_; }
    const std::vector<std::string>& keys() const { return keys_; }
    std::size_t size() const { return items_.size(); }
    const Data& item(std::size_t index) const;
    const Data& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    // The entry of a map, added when it is absent.
    Data& entry(const std::string& key);
    // Removes the entry and gives its value.
    Data take(std::string_view key);

    // Rejects a misspelt key.
    void allowKeys(std::initializer_list<std::string_view> allowed) const;
    [[noreturn]] void fail(std::string_view message) const;

private:
    friend struct YamlReader;
    Kind kind_ = Kind::Null;
    int line_ = 0;
    std::string scalar_;
    std::vector<std::string> keys_;
    std::vector<Data> items_;
    std::shared_ptr<const std::string> file_;
};

} // namespace engine
