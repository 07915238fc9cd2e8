/*
 * Keeps the scene's tree: layout and transforms, activity, lookup and destruction. Places are
 * computed on demand by walking up the parents, so nothing needs refreshing after a field changes.
 * Activity is cached instead, and has to be pushed down with updateActiveFlags() before
 * createBehaviours() relies on it. A node is owned by its parent's list or the scene's roots, and
 * on destruction moves to a list in the scene, so code still running in it keeps valid memory.
 */
#include "engine/scene/node.h"

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cxxabi.h>

namespace engine {

Node::Node(Scene& scene, std::string nodeName) : name(std::move(nodeName)), scene_(scene) {}

Node::~Node() = default;

Vec2 Node::anchorPoint() const {
    // With a 200 x 100 parent pivoted at its centre and both anchors at (1, 1), this is (100, 50).
    // World parents have no rectangle to anchor to, so their children measure from the origin.
    return !parent_ || parent_->world ? Vec2{0} : parent_->rect().at(glm::mix(anchorMin, anchorMax, pivot));
}

Vec3 Node::localPosition() const {
    return {anchorPoint() + anchoredPosition, z_};
}

void Node::setLocalPosition(Vec3 position) {
    // Undoes localPosition() for the present anchors, pivot and parent size; changing those later
    // moves the node.
    anchoredPosition = Vec2(position) - anchorPoint();
    z_ = position.z;
}

Vec2 Node::size() const {
    if (isCanvas())
        return scene_.screenSize();
    // Anchors (0, 0) to (1, 1) in a 400 x 300 parent with sizeDelta (-20, -20) give 380 x 280.
    return anchorMin == anchorMax || !parent_ ? sizeDelta : parent_->size() * (anchorMax - anchorMin) + sizeDelta;
}

void Node::setSize(Vec2 wanted) {
    sizeDelta = parent_ ? wanted - parent_->size() * (anchorMax - anchorMin) : wanted;
}

Rect Node::rect() const {
    const Vec2 extent = size();
    return {-extent * pivot, extent * (1.f - pivot)};
}

Affine Node::ownTransform() const {
    if (isCanvas())
        return Affine::of(anchoredPosition, rotation, scale);
    const Vec3 at = localPosition();
    if (!placedInWorld())
        return Affine::of(at, rotation, scale);
    // The plane is x-z, so y is left out here and summed up by height(). A UI node is shrunk to
    // world units: 250 canvas units cover 2.
    return Affine::of({at.x, at.z}, rotation,
                      world ? Vec2{scale.x, scale.z} : Vec2(scale) / kCanvasUnitsPerWorldUnit);
}

Affine Node::toPlane() const {
    return parent_ && !fullScreen ? parent_->toPlane() * ownTransform() : ownTransform();
}

Affine Node::toParent() const {
    // Canvas coordinates start mid-screen while pixels start at the bottom left, hence the shift
    // by half the screen.
    if (isCanvas())
        return Affine{.origin = scene_.screenSize() * 0.5f} * ownTransform();
    return parent_ ? ownTransform() : scene_.worldToScreen() * ownTransform();
}

Affine Node::toScreen() const {
    return parent_ && !fullScreen ? parent_->toScreen() * toParent() : toParent();
}

float Node::height() const {
    return (placedInWorld() ? anchoredPosition.y : 0) + (parent_ ? parent_->height() : 0);
}

Vec3 Node::worldPosition() const {
    const Vec2 at = toPlane().origin;
    return inWorld() ? Vec3{at.x, height(), at.y} : Vec3{at, 0};
}

void Node::setWorldPosition(Vec3 position) {
    Vec2 at = inWorld() ? Vec2{position.x, position.z} : Vec2(position);
    // A parent scaled to zero has no inverse; the position is then taken as already local.
    if (parent_)
        at = parent_->toPlane().inverse().value_or(Affine{})(at);
    setLocalPosition(placedInWorld() ? Vec3{at.x, position.y - (parent_ ? parent_->height() : 0), at.y}
                                     : Vec3{at, 0});
}

void Node::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    updateActiveFlags();
    createBehaviours();
}

void Node::updateActiveFlags() {
    // Reads the parent's cached flag, so the update must run from the top down.
    activeInHierarchy_ = alive() && active_ && (!parent_ || parent_->activeInHierarchy_);
    for (const auto& node : children_)
        node->updateActiveFlags();
}

void Node::createBehaviours() {
    // By index and over a snapshot: a creation callback may add behaviours and add or destroy children.
    for (std::size_t i = 0; i < behaviours_.size() && activeInHierarchy_; ++i)
        scene_.create(*behaviours_[i]);
    // Checked again because a callback above may have hidden or destroyed this node.
    if (activeInHierarchy_)
        for (Node* node : children())
            node->createBehaviours();
}

std::vector<std::unique_ptr<Node>>& Node::siblings() const {
    return parent_ ? parent_->children_ : scene_.roots_;
}

// The caller must keep the result: dropping it deletes the node and its subtree.
std::unique_ptr<Node> Node::detach() {
    auto& list = siblings();
    const auto self = std::ranges::find(list, this, &std::unique_ptr<Node>::get);
    std::unique_ptr<Node> owned = std::move(*self);
    list.erase(self);
    return owned;
}

void Node::setParent(Node* parent) {
    if (!alive())
        return;
    if (parent && !parent->alive())
        return destroy();
    // isUnder() counts the node itself, so making a node its own parent throws too.
    if (parent && parent->isUnder(*this))
        throw std::logic_error(path() + " can't be put under itself");
    std::unique_ptr<Node> self = detach();
    parent_ = parent;
    // siblings() follows parent_, so the node is detached under the old parent and added after the
    // switch.
    siblings().push_back(std::move(self));
    updateActiveFlags();
    createBehaviours();
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> nodes;
    nodes.reserve(children_.size());
    for (const auto& node : children_)
        nodes.push_back(node.get());
    return nodes;
}

Node& Node::addChild(std::string childName) {
    Node& node = scene_.makeNode(std::move(childName), this);
    node.world = world;
    scene_.wake(node);
    return node;
}

Node* Node::find(std::string_view path) const {
    for (const auto& node : children_) {
        if (!path.starts_with(node->name))
            continue;
        const std::string_view rest = path.substr(node->name.size());
        if (rest.empty())
            return node.get();
        // A name that is merely a prefix, such as "btn" for "btn_buy", is passed over. If the rest
        // isn't found, later siblings are still tried, so duplicate names don't hide each other.
        if (Node* found = rest[0] == '/' ? node->find(rest.substr(1)) : nullptr)
            return found;
    }
    return nullptr;
}

Node* Node::findDeep(std::string_view path) const {
    if (Node* direct = find(path))
        return direct;
    for (const auto& node : children_)
        if (Node* found = node->findDeep(path))
            return found;
    return nullptr;
}

Node& Node::child(std::string_view childPath) const {
    Node* found = findDeep(childPath);
    if (!found)
        throw std::logic_error(fmt::format("{} has no node \"{}\"", path(), childPath));
    return *found;
}

bool Node::isUnder(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isUnder(ancestor));
}

std::string Node::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

void Node::markTreeDestroyed() {
    markDestroyed();
    activeInHierarchy_ = false;
    for (const auto& behaviour : behaviours_)
        behaviour->markDestroyed();
    for (const auto& node : children_)
        node->markTreeDestroyed();
}

void Node::destroy() {
    if (!alive())
        return;
    markTreeDestroyed();
    // Marked first, so the whole subtree already counts as dead when it leaves the tree.
    scene_.destroyed_.push_back(detach());
}

void Node::destroyChildren() {
    // Goes through a snapshot, since destroy() takes each node out of children_.
    for (Node* node : children())
        node->destroy();
}

Behaviour& Node::attach(std::unique_ptr<Behaviour> behaviour) {
    // Refers to the behaviour, not its slot, so it survives the vector growing if creation
    // attaches more. On an inactive node creation waits for createBehaviours().
    Behaviour& added = *behaviours_.emplace_back(std::move(behaviour));
    added.node_ = this;
    if (!alive())
        added.markDestroyed();
    if (activeInHierarchy_)
        scene_.create(added);
    return added;
}

void Node::setText(std::string text) {
    need<Text>().setText(std::move(text));
}

void Node::setPicture(std::string_view picturePath) {
    need<Image>().setPicture(picturePath);
}

void Node::throwMissing(const std::type_info& type) const {
    // The demangled name is allocated with malloc, hence std::free; it is null on failure, and the
    // raw name is used.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    throw std::logic_error(fmt::format("{} has no {}", path(), readable ? readable.get() : type.name()));
}

} // namespace engine
