/*
 * Turns expanded descriptions into nodes. build() makes a node, reads its layout, attaches a
 * behaviour for each remaining key and then builds the children. instantiate() and buildScene()
 * wake the result only once the whole tree stands, so that a behaviour being created can find the
 * nodes around it.
 */
#include "engine/scene/templates.h"

#include "engine/engine.h"

namespace engine {
namespace {

// Keys that build() does not look up as behaviours. A new node key must be added here too, or
// build() rejects it as unknown.
constexpr std::string_view kNodeKeys[] = {"name",     "at",       "size",   "anchor", "pivot",      "margin",
                                          "scale",    "rotation", "active", "alpha",  "tag",        "layer",
                                          "order",    "world",    "clips",  "blocks", "fullScreen", "overhangs",
                                          "children", "variants", "slot"};

void readAnchor(Node& node, const Data& anchor) {
    if (anchor.isList()) {
        node.anchorMin = {anchor.item(0).number(), anchor.item(1).number()};
        // With two numbers the far corner equals the near one, so the anchor is a point.
        node.anchorMax = {anchor.item(2).number(node.anchorMin.x), anchor.item(3).number(node.anchorMin.y)};
        return;
    }
    const int place = anchor.choice({"bottom-left", "bottom", "bottom-right", "left", "center", "right", "top-left",
                                     "top", "top-right", "stretch"},
                                    4);
    if (place == 9) {
        node.anchorMin = Vec2{0};
        node.anchorMax = Vec2{1};
    } else {
        // The names are listed in rows of three from the bottom, and the arithmetic relies on that
        // order: "right" is 5, so column 2, row 1, which gives (1, 0.5).
        node.setAnchors(Vec2(place % 3, place / 3) * 0.5f);
    }
}

void readLayout(Node& node, const Data& description) {
    readAnchor(node, description["anchor"]);
    node.pivot = description["pivot"].vec2(node.pivot);
    node.sizeDelta = description["size"].vec2();
    node.anchoredPosition = description["at"].vec3();
    if (const Data& margin = description["margin"]) {
        // One number serves all sides; a list is read as left, bottom, right, top. A margin
        // replaces `size` but adds to `at`: 10 on the left and 30 on the right give a width delta
        // of -40 and, with the pivot at 0.5, a shift of -10.
        const auto side = [&](std::size_t i) { return (margin.isList() ? margin.item(i) : margin).number(); };
        const Vec2 low{side(0), side(1)}, high{side(2), side(3)};
        node.sizeDelta = -low - high;
        node.anchoredPosition += glm::mix(low, -high, node.pivot);
    }
    node.scale = description["scale"].vec3(Vec3{1});
    node.rotation = description["rotation"].number();
    node.alpha = description["alpha"].number(1);
    node.tag = description["tag"].text();
    node.layer = description["layer"].integer();
    // Left unset when not given, which Scene::roots() sorts as 0.
    if (description["order"])
        node.order = description["order"].integer();
    node.clips = description["clips"].flag();
    node.blocks = description["blocks"].flag();
    node.fullScreen = description["fullScreen"].flag();
    node.overhangs = description["overhangs"].flag();
}

} // namespace

bool Templates::exists(const std::string& path) const {
    const std::string relative = "templates/" + path + ".yaml";
    std::error_code error;
    return expanded_.contains(relative) || std::filesystem::is_regular_file(folder_ / relative, error);
}

Node* Templates::instantiate(const std::string& path, Node* parent, const std::string& name) {
    if (!exists(path)) {
        Engine::current().reportProblem("missing template " + path);
        return nullptr;
    }
    const Data& description = expanded("templates/" + path + ".yaml");
    Node& node = build(description, parent);
    if (!name.empty())
        node.name = name;
    else if (node.name.empty())
        node.name = path.substr(path.rfind('/') + 1);
    scene_.wake(node);
    return &node;
}

void Templates::buildScene(const std::string& name) {
    const Data& description = expanded("scenes/" + name + ".yaml");
    description.allowKeys({"camera", "children"});
    description["camera"].allowKeys({"center", "halfHeight", "halfWidth"});
    // The camera shows at least the given half height and half width.
    const Data& camera = description["camera"];
    const Vec2 screen = scene_.screenSize();
    // The half width is converted to a height: 4 on a screen of 1000 by 2000 needs 4 * 2000 / 1000
    // = 8, which wins over a half height of 5.
    scene_.camera = {camera["center"].vec2(),
                     std::max(camera["halfHeight"].number(5), camera["halfWidth"].number() * screen.y / screen.x)};
    for (const Data& root : description["children"].items())
        build(root, nullptr);
    scene_.wakeRoots();
}

Node& Templates::build(const Data& description, Node* parent, bool inWorld) {
    if (description.has("variants")) {
        Data varied = description;
        // Taken out so that the recursion ends. A variant that brings `variants` of its own has
        // them applied in the next round.
        const Data variants = varied.take("variants");
        for (const std::string& variant : variants.keys())
            if (variantApplies && variantApplies(variant))
                overlay(varied, variants[variant]);
        return build(varied, parent, inWorld);
    }

    Node& node = scene_.makeNode(description["name"].text(), parent);
    // Children inherit the parent's setting unless they give their own.
    node.world = description["world"].flag(inWorld);
    node.active_ = description["active"].flag(true);
    node.z_ = description["at"].vec3().z;
    readLayout(node, description);
    for (const std::string& key : description.keys()) {
        if (std::ranges::find(kNodeKeys, key) != std::end(kNodeKeys))
            continue;
        const auto factory = factories_.find(key);
        if (factory == factories_.end())
            description[key].fail(fmt::format("\"{}\" is neither a key of a node nor a behaviour", key));
        // Behaviours are configured in key order and before any child is built, so configure()
        // can't rely on the children.
        node.attach(factory->second()).configure(description[key]);
    }
    for (const Data& child : description["children"].items())
        build(child, &node, node.world);
    return node;
}

} // namespace engine
