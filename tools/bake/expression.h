#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace bake {

using Value = nlohmann::ordered_json;

// What an expression can name.
struct Scope {
    virtual ~Scope() = default;
    // Null for an unknown name.
    virtual const Value* variable(const std::string& name) const = 0;
    virtual Value call(const std::string& name, const Value& arguments, const Value& named) = 0;
};

using Expression = std::function<Value(Scope&)>;

// Numbers, 'texts', [lists], {maps}, names, a.b, a[b], calls, + - * / // %, ~ (joins as text), comparisons,
// in, not, and, or, and "a if b else c". Throws std::runtime_error.
Expression parseExpression(std::string_view text);

bool truthy(const Value& value);
// As it is written into the output: numbers to three decimals, lists with blanks between.
std::string toText(const Value& value);

} // namespace bake
