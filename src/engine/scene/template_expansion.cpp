// Turns a template file into plain node descriptions: variables, repeats, styles and includes.
#include "engine/base/strings.h"
#include "engine/scene/templates.h"

namespace engine {

// What an expansion hands down. The variables are a copy, so a repeat can add its own for one
// pass; styles points at a local of expandFile() and is valid only during that call; depth grows
// with each include and each style.
struct Templates::Context {
    Data variables;
    const Data* styles;
    int depth;
};

namespace {

using Kind = Data::Kind;

constexpr int kDeepestInclude = 20;

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

const Data& lookUp(const Data& variables, std::string_view name, const Data& where) {
    if (!variables.has(name))
        where.fail(fmt::format("unknown variable \"{}\"", name));
    return variables[name];
}

// Sums of products of numbers and variables, such as "100259+2*i".
double evaluate(std::string_view formula, const Data& variables, const Data& where) {
    formula = trimmed(formula);
    // Splitting at the last sum operator before looking for products makes products bind tighter
    // and groups from the left: 10-2-3 is (10-2)-3 = 5, and 100259+2*i with i = 3 is 100265.
    for (const char* operators : {"+-", "*/"}) {
        const auto at = formula.find_last_of(operators);
        if (at == formula.npos)
            continue;
        // A leading sign has nothing on its left, so "-4" is worked out as 0 - 4.
        const double left = at == 0 ? 0 : evaluate(formula.substr(0, at), variables, where);
        const double right = evaluate(formula.substr(at + 1), variables, where);
        switch (formula[at]) {
        case '+': return left + right;
        case '-': return left - right;
        case '*': return left * right;
        default: return left / right;
        }
    }
    const auto literal = parseNumber<double>(formula);
    return literal ? *literal : lookUp(variables, formula, where).number();
}

// Replaces $name and $(formula); $$ is a dollar sign. A value that is just $name may become a list or map.
void substitute(Data& value, const Data& variables) {
    for (Data& item : value.items())
        substitute(item, variables);
    if (!value.isScalar())
        return;
    std::string text = value.text();
    for (std::size_t at = 0; (at = text.find('$', at)) != text.npos;) {
        // At the end of the text this reads the terminating zero, so a final dollar sign has an
        // empty name and stays as it is.
        const bool bracketed = text[at + 1] == '(';
        std::size_t end = bracketed ? text.find(')', at) : at + 1;
        if (end == text.npos)
            value.fail("a $( is not closed");
        while (!bracketed && isNameCharacter(text[end]))
            ++end;
        const std::size_t first = at + 1 + bracketed;
        const std::string name = text.substr(first, end - first);
        // Takes in the closing bracket or the second dollar sign. For "$$5" the name is empty and
        // end becomes 2, so the first two characters turn into one and the result is "$5".
        end += bracketed || text[at + 1] == '$';
        // The whole value is one variable, so the variable itself is copied with its kind, not its
        // text.
        if (at == 0 && end == text.size() && variables.has(name)) {
            value = variables[name];
            return;
        }
        const std::string piece = name.empty()          ? "$"
                                  : variables.has(name) ? variables[name].text()
                                                        : fmt::format("{}", evaluate(name, variables, value));
        text.replace(at, end - at, piece);
        // Goes on behind the inserted piece, so a dollar sign that came out of a variable is not
        // substituted again.
        at += piece.size();
    }
    value = value.sibling(Kind::Scalar, text);
}

// `image: PATH` and `text: WORDS` are short for the maps, and must be maps to be merged.
void expandShorthands(Data& node) {
    for (const auto& [key, field] : {std::pair("image", "picture"), std::pair("text", "value")})
        if (node[key].isScalar()) {
            // A copy, because the next statement overwrites the entry it came from. `text: Hello`
            // ends up as `text: {value: Hello}`.
            const Data value = node[key];
            (node.entry(key) = value.sibling(Kind::Map)).entry(field) = value;
        }
}

Data* findNamed(Data& node, const std::string& name) {
    if (!node.has("children") || name.empty())
        return nullptr;
    auto& children = node.entry("children").items();
    // All direct children are compared before any is searched deeper, so a nearer node wins over
    // one of the same name further down. The pointer returned holds only until the list it points
    // into changes.
    for (Data& child : children)
        if (child["name"].text() == name)
            return &child;
    for (Data& child : children)
        if (Data* found = findNamed(child, name))
            return found;
    return nullptr;
}

// A child named like a node of the included template changes that node. The others are appended, to the
// template's `slot` if it names one.
void addChildren(Data& node, Data children) {
    // Collected apart from the tree, so that later children are matched against the template's own
    // nodes and not against siblings that were just added.
    std::vector<Data> added;
    for (Data& child : children.items()) {
        if (Data* existing = findNamed(node, child["name"].text())) {
            // Taken out first, since overlay() would replace the existing list of children as a
            // whole. The recursion merges them by name instead.
            Data grandchildren = child.take("children");
            overlay(*existing, child);
            addChildren(*existing, std::move(grandchildren));
        } else {
            added.push_back(std::move(child));
        }
    }
    if (added.empty())
        return;
    // An empty slot name finds nothing, and the children then go to the node itself.
    Data* slot = findNamed(node, node["slot"].text());
    Data& list = (slot ? *slot : node).entry("children");
    if (!list)
        list = children.sibling(Kind::List);
    std::ranges::move(added, std::back_inserter(list.items()));
}

void shift(Data& node, Vec2 offset) {
    // Moves x and y and keeps z: [10, 5, 1] shifted by (40, 0) becomes [50, 5, 1]. The old
    // position must be read before the entry is replaced by an empty list.
    const Vec3 at = node["at"].vec3() + Vec3{offset, 0};
    Data& list = node.entry("at") = node.sibling(Kind::List);
    for (int axis = 0; axis < 3; ++axis)
        list.items().push_back(node.sibling(Kind::Scalar, fmt::format("{}", at[axis])));
}

} // namespace

void overlay(Data& base, const Data& over) {
    if (!base.isMap() || !over.isMap()) {
        // An absent value on top leaves what is below, so a missing style changes nothing.
        if (over || !base)
            base = over;
        return;
    }
    for (const std::string& key : over.keys())
        overlay(base.entry(key), over[key]);
}

const Data& Templates::source(const std::string& relativePath) {
    // Files don't change while the program runs, so every game in the process shares them.
    static std::map<std::filesystem::path, Data> parsed;
    const auto file = folder_ / relativePath;
    auto found = parsed.find(file);
    if (found == parsed.end())
        found = parsed.emplace(file, Data::load(file)).first;
    return found->second;
}

const Data& Templates::expanded(const std::string& relativePath) {
    auto found = expanded_.find(relativePath);
    // Cached without arguments, so only whole files asked for from outside land here; includes go
    // through expandFile() each time, as their arguments differ. References into the map stay
    // valid as it grows.
    if (found == expanded_.end())
        found = expanded_.emplace(relativePath, expandFile(relativePath, {}, 0)).first;
    return found->second;
}

Data Templates::expandFile(const std::string& relativePath, const Data& arguments, int depth) {
    // A copy, because the parsed file is shared and take() removes keys.
    Data root = source(relativePath);
    const Data styles = root.take("styles");
    // `params` gives both the default values and the list of accepted names: an argument may
    // replace an entry but not add one, so a misspelt name fails.
    Context context{root.take("params"), &styles, depth};
    for (const std::string& key : arguments.keys()) {
        if (!context.variables.has(key))
            arguments[key].fail(fmt::format("{} has no parameter \"{}\"", relativePath, key));
        context.variables.entry(key) = arguments[key];
    }
    return expandNode(std::move(root), context);
}

void Templates::expandInto(Data& siblings, Data node, const Context& context) {
    Data repeat = node.take("repeat");
    if (!repeat) {
        Data single = expandNode(std::move(node), context);
        if (single)
            siblings.items().push_back(std::move(single));
        return;
    }
    // Only the repeat itself is resolved with the outer variables. The rest of the node waits for
    // expandNode(), which knows those of the pass.
    substitute(repeat, context.variables);
    repeat.allowKeys({"count", "each", "from", "as", "step", "columns"});
    const int count = repeat["count"].integer(int(repeat["each"].size()));
    const int columns = repeat["columns"].integer();
    const Vec2 step = repeat["step"].vec2();
    for (int i = 0; i < count; ++i) {
        Context inner = context;
        // The counter starts at `from` while `each` is still read from its first element: from 3
        // with a count of 2 gives 3 and 4.
        inner.variables.entry(repeat["as"].text("i")) =
            repeat.sibling(Kind::Scalar, std::to_string(repeat["from"].integer() + i));
        // The keys of a map become variables of their own; any other element is available as
        // `item`.
        const Data& element = repeat["each"].item(std::size_t(i));
        if (element.isMap())
            overlay(inner.variables, element);
        else if (element)
            inner.variables.entry("item") = element;
        Data copy = expandNode(node, inner);
        // A pass dropped by its `if` leaves a gap, since positions follow i and not the number of
        // copies made.
        if (!copy)
            continue;
        // With 3 columns, pass 4 is column 1, row 1, so a step of (100, -80) moves it by (100,
        // -80). Without columns both axes grow with i, giving (400, -320).
        if (repeat["step"])
            shift(copy, step * (columns > 0 ? Vec2(i % columns, i / columns) : Vec2(float(i))));
        siblings.items().push_back(std::move(copy));
    }
}

Data Templates::style(const Data& name, const Context& context) {
    Data combined = name.sibling(Kind::Map);
    // Styles in a list are laid on one another in order, so a later one wins.
    if (name.isList())
        for (const Data& each : name.items())
            overlay(combined, style(each, context));
    if (!name.isScalar())
        return combined;
    const std::string key = name.text();
    // The file's own styles hide shared ones of the same name.
    const Data& found = (context.styles->has(key) ? *context.styles : source("templates/styles.yaml"))[key];
    if (!found)
        name.fail(fmt::format("unknown style \"{}\"", key));
    return expandNode(found, {context.variables, context.styles, context.depth + 1});
}

Data Templates::expandNode(Data node, const Context& context) {
    if (!node.isMap())
        node.fail("a node is a set of keys with values");
    if (context.depth > kDeepestInclude)
        node.fail("a template or style includes itself");
    // Decided before anything else is substituted, so a node that is left out may use variables
    // that don't exist. Only an empty text or "false" drops it; "0" keeps it.
    Data condition = node.take("if");
    substitute(condition, context.variables);
    if (condition && (condition.text().empty() || condition.text() == "false"))
        return {};

    // Set aside before the substitution below, because children may use variables of their own
    // repeat, which are unknown here and would fail.
    const Data ownChildren = node.take("children");
    substitute(node, context.variables);
    expandShorthands(node);
    Data result = node.sibling(Kind::Map);
    if (const Data include = node.take("use")) {
        if (!exists(include.text()))
            include.fail(fmt::format("there is no template \"{}\"", include.text()));
        result = expandFile("templates/" + include.text() + ".yaml", node.take("with"), context.depth + 1);
    }
    // Later layers win: the included template, then the style, then the keys written on the node.
    overlay(result, style(node.take("style"), context));
    overlay(result, node);

    if (ownChildren && !ownChildren.isList())
        ownChildren.fail("children are a list of nodes");
    Data children = ownChildren.sibling(Kind::List);
    for (const Data& child : ownChildren.items())
        expandInto(children, child, context);
    addChildren(result, std::move(children));
    return result;
}

} // namespace engine
