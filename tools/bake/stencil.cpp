/*
 * Fills templates in two stages and reads YAML into Values. Reader turns a source into a tree of
 * Pieces, which piecesOf stores for later calls, and Filler walks that tree, evaluating
 * expressions against its variables and joining the text. Filler is also the Scope those
 * expressions ask for variables and calls, so printing a macro leads back into fill. An include is
 * filled by the same Filler, which is why the variables and macros it sets can be used after it.
 */
#include "bake/stencil.h"

#include "bake/functions.h"

#include <charconv>
#include <fmt/core.h>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <yaml-cpp/yaml.h>

namespace bake {
namespace {

namespace fs = std::filesystem;

// Marks a message that already names its file and line, so that enclosing blocks pass it on and
// the innermost place is the one reported.
struct LocatedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One node of a parsed source. Which fields are used depends on `kind`, and the braces that build
// it go by position, so the order of the fields matters.
struct Piece {
    enum Kind { Literal, Print, Set, For, If, Macro, Include } kind;
    std::string where = {};
    std::string text = {};               // the literal, or the macro's name
    std::vector<std::string> names = {}; // set, loop or parameter names
    // For a macro these pair up with `names`, and a parameter without a default holds a null
    // expression.
    std::vector<Expression> values = {}; // the one expression, or the parameters' defaults
    std::vector<Piece> body = {}, otherwise = {};
};

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n");
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(" \t\n") - first + 1));
}

// Splits at the commas that stand outside brackets and quotes.
std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> parts(1);
    int depth = 0;
    bool quoted = false;
    for (const char c : text) {
        quoted ^= c == '\'' || c == '"';
        // "a, f(b, c)" gives two parts, since the second comma stands at depth 1.
        depth += quoted ? 0 : (c == '[' || c == '(' || c == '{') - (c == ']' || c == ')' || c == '}');
        c == ',' && depth == 0 && !quoted ? void(parts.emplace_back()) : parts.back().push_back(c);
    }
    std::ranges::transform(parts, parts.begin(), trim);
    std::erase(parts, "");
    return parts;
}

class Reader {
public:
    explicit Reader(const fs::path& file) : file_(file), text_(readText(file)) {}

    std::vector<Piece> whole() {
        try {
            return block({""});
        } catch (const std::exception& failure) {
            throw LocatedError(fmt::format("{}: {}", where(), failure.what()));
        }
    }

private:
    std::string where() const { return fmt::format("{}:{}", file_.string(), line_); }

    std::string advanceTo(std::size_t end) {
        // An `end` of npos takes the rest of the text. Lines are counted here, so whatever moves
        // at_ elsewhere must not pass a line break; block() does so just for the two closing
        // characters.
        std::string passed = text_.substr(at_, end - at_);
        line_ += std::ranges::count(passed, '\n');
        at_ += passed.size();
        return passed;
    }

    // Reads up to one of the closing words, which is left in word_; the end of the file is the empty word.
    std::vector<Piece> block(std::initializer_list<std::string_view> closers) {
        std::vector<Piece> pieces;
        for (;;) {
            const std::size_t open =
                std::min({text_.find("{{", at_), text_.find("{%", at_), text_.find("{#", at_)});
            pieces.push_back({Piece::Literal, {}, advanceTo(open)});
            // Cleared in each round, so that at the end of the file it is the empty word. whole()
            // waits for that one; inside a nested block it goes on to statement(), which reports
            // the block as not closed.
            word_.clear();
            if (open != text_.npos) {
                const char kind = text_[open + 1];
                const std::size_t close = text_.find(std::string{kind == '{' ? '}' : kind, '}'}, open + 2);
                if (close == text_.npos)
                    throw std::runtime_error("a tag is not closed");
                const std::string inside = trim(advanceTo(close).substr(2));
                at_ += 2;
                if (kind == '{')
                    pieces.push_back({Piece::Print, where(), {}, {}, {parseExpression(inside)}});
                if (kind != '%')
                    continue;
                word_ = inside.substr(0, inside.find_first_of(" \n"));
                rest_ = inside.substr(word_.size());
            }
            if (std::ranges::find(closers, word_) != closers.end())
                return pieces;
            pieces.push_back(statement());
        }
    }

    Piece statement() {
        const std::string word = word_, rest = rest_;
        if (word == "if")
            return conditional();
        if (word == "include")
            return {Piece::Include, where(), {}, {}, {parseExpression(rest)}};
        if (word == "set" || word == "for") {
            const std::string_view divider = word == "set" ? "=" : " in ";
            // The first divider counts, so `set a = b == c` keeps "b == c" in one piece.
            const std::size_t split = rest.find(divider);
            Piece piece{word == "set" ? Piece::Set : Piece::For,
                        where(),
                        {},
                        splitList(rest.substr(0, split)),
                        {parseExpression(split == rest.npos ? "" : rest.substr(split + divider.size()))}};
            if (word == "for")
                piece.body = block({"endfor"});
            return piece;
        }
        if (word != "macro")
            throw std::runtime_error(word.empty() ? "a block is not closed" : "unexpected \"" + word + "\"");
        const std::size_t open = rest.find('(');
        Piece piece{Piece::Macro, where(), trim(rest.substr(0, open))};
        // "card(w, h=10)" gives the names w and h with the values null and 10. The last bracket is
        // the one looked for, so a default can hold a call.
        for (const std::string& parameter : splitList(rest.substr(open + 1, rest.rfind(')') - open - 1))) {
            const std::size_t equals = parameter.find('=');
            piece.names.push_back(trim(parameter.substr(0, equals)));
            piece.values.push_back(equals == rest.npos ? nullptr : parseExpression(parameter.substr(equals + 1)));
        }
        piece.body = block({"endmacro"});
        return piece;
    }

    Piece conditional() {
        Piece piece{Piece::If, where(), {}, {}, {parseExpression(rest_)}};
        piece.body = block({"elif", "else", "endif"});
        // word_ and rest_ now hold the closing tag, so a further call reads an `elif` as an if of
        // its own. That call also takes the one `endif` they share.
        if (word_ == "elif")
            piece.otherwise = {conditional()};
        else if (word_ == "else")
            piece.otherwise = block({"endif"});
        return piece;
    }

    fs::path file_;
    std::string text_, word_, rest_;
    std::size_t at_ = 0;
    long line_ = 1;
};

// Keeps each parsed file until the program ends, and the references stay valid because a map
// doesn't move its values. The lock is held while parsing, which can't block itself: Reader never
// calls back here, as includes are looked up while filling.
const std::vector<Piece>& piecesOf(const fs::path& file) {
    static std::mutex mutex;
    static std::map<fs::path, std::vector<Piece>> parsed;
    const std::lock_guard lock(mutex);
    const auto found = parsed.find(file);
    // The right side of the assignment runs first, so a file that fails to parse leaves no empty
    // entry behind.
    return found != parsed.end() ? found->second : parsed[file] = Reader(file).whole();
}

class Filler : public Scope {
public:
    Filler(fs::path root, const Value& variables) : root_(std::move(root)), frames_(1) {
        for (const auto& [name, value] : variables.items())
            frames_[0][name] = value;
    }

    std::string fillFile(const fs::path& file) {
        // Relative paths go by the file being filled, so an include changes folder_ and then puts
        // it back.
        const fs::path outer = std::exchange(folder_, file.parent_path());
        std::string text = fill(piecesOf(file));
        folder_ = outer;
        return text;
    }

    const Value* variable(const std::string& name) const override {
        // Just the innermost frame and the file's are searched: a macro called by another macro
        // doesn't see its caller's parameters.
        for (const auto* frame : {&frames_.back(), &frames_.front()})
            if (const auto found = frame->find(name); found != frame->end())
                return &found->second;
        return nullptr;
    }

    Value call(const std::string& name, const Value& arguments, const Value& named) override {
        // Macros come first, so one may stand in for a built-in function of the same name.
        if (const auto macro = macros_.find(name); macro != macros_.end())
            return callMacro(*macro->second, arguments, named);
        if (name == "defined")
            return variable(arguments.at(0)) != nullptr;
        if (name == "load")
            return parseYaml(readText(resolve(arguments.at(0))), resolve(arguments.at(0)));
        return callFunction(name, arguments, randomState_);
    }

private:
    fs::path resolve(const std::string& path) const {
        return (path.starts_with('/') ? root_ / path.substr(1) : folder_ / path).lexically_normal();
    }

    Value callMacro(const Piece& macro, const Value& arguments, const Value& named) {
        for (const auto& [name, value] : named.items())
            if (std::ranges::count(macro.names, name) == 0)
                throw std::runtime_error(fmt::format("{} has no parameter \"{}\"", macro.text, name));
        frames_.emplace_back();
        for (std::size_t i = 0; i < macro.names.size(); ++i) {
            const std::string& name = macro.names[i];
            if (i >= arguments.size() && !named.contains(name) && !macro.values[i])
                throw std::runtime_error(fmt::format("{} needs \"{}\"", macro.text, name));
            // A position wins over a name, and a name over the default. The new frame is already
            // in place, so a default can use earlier parameters: `box(w, h=w)` called with 5 gives
            // h = 5.
            assign({name}, i < arguments.size()   ? arguments[i]
                           : named.contains(name) ? named[name]
                                                  : macro.values[i](*this));
        }
        const std::string text = trim(fill(macro.body));
        frames_.pop_back();
        return text;
    }

    void assign(const std::vector<std::string>& names, const Value& value) {
        // One name takes the whole value; several take it apart, so "k, v" from ["a", 3] sets k to
        // "a" and v to 3.
        for (std::size_t i = 0; i < names.size(); ++i)
            frames_.back()[names[i]] = names.size() == 1 ? value : value.at(i);
    }

    std::string fill(const std::vector<Piece>& pieces) {
        std::string text;
        for (const Piece& piece : pieces)
            try {
                text += fill(piece);
            } catch (const LocatedError&) {
                throw;
            } catch (const std::exception& failure) {
                throw LocatedError(fmt::format("{}: {}", piece.where, failure.what()));
            }
        return text;
    }

    std::string fill(const Piece& piece) {
        if (piece.kind == Piece::Literal)
            return piece.text;
        if (piece.kind == Piece::Macro) {
            // Known from here on, so a macro must be reached before its first use. The pointer
            // leads into the store of piecesOf, which outlasts this Filler.
            macros_[piece.text] = &piece;
            return {};
        }
        const Value value = piece.values[0](*this);
        std::string text;
        switch (piece.kind) {
        case Piece::Print: return toText(value);
        case Piece::If: return fill(truthy(value) ? piece.body : piece.otherwise);
        case Piece::Include: return fillFile(resolve(value));
        case Piece::Set: assign(piece.names, value); break;
        default:
            for (const auto& [key, each] : value.items()) {
                // An object hands out pairs of key and value, an array its elements. No frame is
                // added, so the loop's names stay set after it.
                assign(piece.names, value.is_object() ? Value::array({key, each}) : each);
                text += fill(piece.body);
            }
        }
        return text;
    }

    fs::path root_, folder_;
    std::vector<std::map<std::string, Value>> frames_; // the file's variables, then each running macro's
    std::map<std::string, const Piece*> macros_;
    // Each Filler has its own, starting from 1, so pictures baked side by side don't share it.
    std::uint32_t randomState_ = 1;
};

Value convert(const YAML::Node& node) {
    Value value = node.IsSequence() ? Value::array() : node.IsMap() ? Value::object() : Value();
    if (!node.IsScalar()) {
        for (const auto& each : node)
            node.IsMap() ? void(value[each.first.Scalar()] = convert(each.second)) : value.push_back(convert(each));
        return value;
    }
    const std::string& text = node.Scalar();
    double number = 0;
    // yaml-cpp tags quoted scalars with "!", so a 12 in quotes stays text.
    if (node.Tag() == "!" || text.empty())
        return text;
    // The number must reach to the end of the text: 12 is one, 12px stays text.
    if (std::from_chars(text.data(), text.data() + text.size(), number).ptr == text.data() + text.size())
        return number;
    return text == "true" || text == "false" ? Value(text == "true") : Value(text);
}

} // namespace

std::string fillStencil(const fs::path& root, const fs::path& file, const Value& variables) {
    // A new Filler each time, so calls share nothing here but the parsed files and can run side by
    // side, as the pictures do.
    return Filler(root, variables).fillFile(file);
}

std::string readText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("can't read " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

Value parseYaml(const std::string& text, const fs::path& file) {
    try {
        return convert(YAML::Load(text));
    } catch (const YAML::Exception& failure) {
        // The mark counts lines from 0. For a source that was filled first, the line is that of
        // the filled text.
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), failure.mark.line + 1, failure.msg));
    }
}

} // namespace bake
