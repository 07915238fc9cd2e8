/*
 * Turns the text of an expression into nested closures that can be run many times. The parser
 * walks the text once by recursive descent, one method per level of precedence, and each method
 * returns a closure built from those of the tighter levels. Nothing is looked up while parsing:
 * names and calls reach the Scope only when the finished closure runs. Syntax errors therefore
 * show at parse time, unknown names and wrong types at run time.
 */
#include "bake/expression.h"

#include <charconv>
#include <cmath>
#include <fmt/core.h>

namespace bake {
namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Map keys are compared as text, so the number 1.5 finds the key "1.5". A key the map lacks falls
// through to the error at the end.
Value element(const Value& container, const Value& key) {
    if (container.is_object() && container.contains(toText(key)))
        return container[toText(key)];
    if (container.is_array() && key.is_number()) {
        // A negative index counts from the end: -1 in a list of 3 becomes 2. One that is still
        // negative, such as -5 + 3, turns into a huge size and at() throws.
        const auto index = long(std::floor(key.get<double>()));
        return container.at(std::size_t(index < 0 ? index + long(container.size()) : index));
    }
    throw std::runtime_error(fmt::format("no element \"{}\" in {}", toText(key), container.dump().substr(0, 80)));
}

Value operate(std::string_view op, const Value& left, const Value& right) {
    if (op == "~")
        return toText(left) + toText(right);
    // One comparison serves both operators: for != with equal sides, true == false gives false. It
    // comes before the conversion to numbers, so texts, lists and maps can be compared too.
    if (op == "==" || op == "!=")
        return (left == right) == (op == "==");
    if (op == "in")
        return right.is_object() ? right.contains(toText(left)) : std::count(right.begin(), right.end(), left) > 0;
    if (op == "+" && left.is_array()) {
        Value joined = left;
        joined.insert(joined.end(), right.begin(), right.end());
        return joined;
    }
    // From here on both sides must be numbers; get throws for a text.
    const auto a = left.get<double>(), b = right.get<double>();
    switch (op[0]) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case '/': return op == "//" ? std::floor(a / b) : a / b;
    // The remainder takes the sign of the divisor, unlike fmod: -7 % 3 is -7 - 3 * floor(-7 / 3) =
    // -7 + 9 = 2.
    case '%': return a - b * std::floor(a / b);
    case '<': return op == "<" ? a < b : a <= b;
    default: return op == ">" ? a > b : a >= b;
    }
}

// Reads from the front of rest_, which holds what is still unread. From loosest to tightest the
// levels are: if/else, or, and, not, the binary operators, unary minus, member access, single
// values. The closures keep copies of names and texts, so they don't depend on the source text
// after parsing.
class Parser {
public:
    explicit Parser(std::string_view text) : rest_(text) {}

    Expression whole() {
        Expression result = conditional();
        skipBlanks();
        if (!rest_.empty())
            fail("the end of the expression");
        return result;
    }

private:
    [[noreturn]] void fail(std::string_view wanted) const {
        throw std::runtime_error(fmt::format("expected {} before \"{}\"", wanted, rest_.substr(0, 30)));
    }
    // find_first_not_of gives npos when only blanks are left; min turns that into the whole
    // length.
    void skipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\n"), rest_.size())); }
    // Consumes the token if it comes next. A word must also end there, so "in" is not taken from
    // "index". Symbols have no such check, so callers must try a longer symbol before its own
    // prefix. Blanks are skipped even when the answer is no.
    bool take(std::string_view token) {
        skipBlanks();
        if (!rest_.starts_with(token) ||
            (isNameCharacter(token[0]) && rest_.size() > token.size() && isNameCharacter(rest_[token.size()])))
            return false;
        rest_.remove_prefix(token.size());
        return true;
    }
    void expect(std::string_view token) {
        if (!take(token))
            fail(token);
    }
    std::string name() {
        skipBlanks();
        const std::string result(rest_.begin(), std::ranges::find_if_not(rest_, isNameCharacter));
        rest_.remove_prefix(result.size());
        return result;
    }
    // Reads items separated by commas up to the closing token.
    void items(std::string_view closing, const std::function<void()>& item) {
        // The closing token is tried again after each comma, so an empty list and a trailing
        // comma, as in [1, 2,], are both accepted.
        while (!take(closing)) {
            item();
            if (!take(","))
                return expect(closing);
        }
    }

    Expression conditional() {
        const Expression value = logical("or");
        if (!take("if"))
            return value;
        const Expression condition = logical("or");
        // The recursion groups chains to the right: "a if p else b if q else c" reads as a if p,
        // else (b if q else c). Only the chosen branch is run.
        const Expression otherwise = take("else") ? conditional() : [](Scope&) { return Value(""); };
        return [=](Scope& scope) { return truthy(condition(scope)) ? value(scope) : otherwise(scope); };
    }

    Expression logical(std::string_view word) {
        const bool any = word == "or";
        const Expression left = any ? logical("and") : negation();
        if (!take(word))
            return left;
        // The result is the deciding operand itself, not a boolean: "0 or 5" gives 5 and "0 and 5"
        // gives 0. The right side runs only if the left does not decide.
        return [=, right = logical(word)](Scope& scope) {
            const Value value = left(scope);
            return truthy(value) == any ? value : right(scope);
        };
    }

    // Looser than the comparisons, so "not a == b" means not (a == b).
    Expression negation() {
        if (!take("not"))
            return binary(0);
        return [inner = negation()](Scope& scope) { return Value(!truthy(inner(scope))); };
    }

    // Level 0 binds loosest. The loop folds to the left, so 10 - 4 - 3 is (10 - 4) - 3 = 3.
    Expression binary(std::size_t level) {
        // Within a level the first match wins, so "<=" stands before "<" and "//" before "/".
        static const std::vector<std::vector<std::string_view>> kLevels = {
            {"==", "!=", "<=", ">=", "<", ">", "in"}, {"~"}, {"+", "-"}, {"*", "//", "/", "%"}};
        if (level == kLevels.size())
            return unary();
        for (Expression left = binary(level + 1);;) {
            const auto op = std::ranges::find_if(kLevels[level], [this](auto token) { return take(token); });
            if (op == kLevels[level].end())
                return left;
            left = [left, op = *op, right = binary(level + 1)](Scope& scope) {
                // Run in a statement of its own: C++ leaves the order of function arguments open,
                // and rand() calls on both sides must draw in a fixed order.
                const Value first = left(scope);
                return operate(op, first, right(scope));
            };
        }
    }

    Expression unary() {
        if (take("-"))
            return [inner = unary()](Scope& scope) { return operate("-", 0, inner(scope)); };
        for (Expression value = primary();;) {
            Expression key;
            if (take(".")) {
                // A member name becomes a constant key, so a.b and a['b'] are the same lookup.
                key = [member = Value(name())](Scope&) { return member; };
            } else if (take("[")) {
                key = conditional();
                expect("]");
            } else {
                return value;
            }
            value = [value, key](Scope& scope) { return element(value(scope), key(scope)); };
        }
    }

    using Named = std::vector<std::pair<std::string, Expression>>;
    static Expression listOf(std::vector<Expression> elements) {
        return [=](Scope& scope) {
            Value list = Value::array();
            for (const Expression& each : elements)
                list.push_back(each(scope));
            return list;
        };
    }
    static Expression mapOf(Named entries) {
        return [=](Scope& scope) {
            Value map = Value::object();
            for (const auto& [key, each] : entries)
                map[key] = each(scope);
            return map;
        };
    }

    std::optional<Value> literal() {
        for (const char* quote : {"'", "\""})
            if (take(quote)) {
                // There are no escapes: a text ends at the next quote of the same kind. If none
                // follows, the text takes all the rest and expect throws.
                const std::string text(rest_.substr(0, rest_.find(quote)));
                rest_.remove_prefix(text.size());
                expect(quote);
                return text;
            }
        if (take("true"))
            return true;
        if (take("false"))
            return false;
        // The failed takes above have already skipped the blanks, so rest_[0] is the first real
        // character.
        if (rest_.empty() || (!std::isdigit(static_cast<unsigned char>(rest_[0])) && rest_[0] != '.'))
            return std::nullopt;
        double number = 0;
        rest_.remove_prefix(std::size_t(std::from_chars(rest_.begin(), rest_.end(), number).ptr - rest_.begin()));
        return number;
    }

    Expression primary() {
        if (const auto constant = literal())
            return [value = *constant](Scope&) { return value; };
        std::vector<Expression> elements;
        Named named;
        if (take("(")) {
            const Expression inner = conditional();
            expect(")");
            return inner;
        }
        if (take("[")) {
            items("]", [&] { elements.push_back(conditional()); });
            return listOf(elements);
        }
        if (take("{")) {
            items("}", [&] {
                // A key may be quoted or bare: {a: 1} and {'a': 1} are the same map.
                const auto quoted = literal();
                const std::string key = quoted ? toText(*quoted) : name();
                expect(":");
                named.emplace_back(key, conditional());
            });
            return mapOf(named);
        }
        const std::string word = name();
        if (word.empty())
            fail("a value");
        if (!take("("))
            return [word](Scope& scope) {
                const Value* value = scope.variable(word);
                if (!value)
                    throw std::runtime_error(fmt::format("unknown name \"{}\"", word));
                return *value;
            };
        items(")", [&] {
            const std::string_view start = rest_;
            const std::string key = name();
            // "==" is tried before "=", its prefix, so f(a == b) is not mistaken for a named
            // argument. Whatever this test has consumed is given back below by resetting rest_.
            if (!key.empty() && !take("==") && take("=")) {
                named.emplace_back(key, conditional());
            } else {
                rest_ = start;
                elements.push_back(conditional());
            }
        });
        return [word, arguments = listOf(elements), keywords = mapOf(named)](Scope& scope) {
            // Positional arguments run before the named ones, wherever they stand in the call.
            const Value positional = arguments(scope);
            return scope.call(word, positional, keywords(scope));
        };
    }

    std::string_view rest_;
};

} // namespace

Expression parseExpression(std::string_view text) {
    return Parser(text).whole();
}

bool truthy(const Value& value) {
    // empty() covers null, empty lists and empty maps, but is false for every text, hence the
    // separate comparison.
    return value != false && value != 0 && value != "" && !value.empty();
}

std::string toText(const Value& value) {
    if (value.is_string())
        return value;
    // Adding 0.0 turns a negative zero into a plain one: -0.0001 rounds to -0 and would otherwise
    // be written with its sign.
    if (value.is_number())
        return fmt::format("{}", std::round(value.get<double>() * 1000) / 1000 + 0.0);
    if (!value.is_array())
        return value.is_null() ? "" : value.dump();
    std::string text;
    // Nested lists come out flat: [1.5, [2.5, 3.5]] becomes "1.5 2.5 3.5".
    for (const Value& each : value)
        text += (text.empty() ? "" : " ") + toText(each);
    return text;
}

} // namespace bake
