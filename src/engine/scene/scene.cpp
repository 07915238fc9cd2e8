/*
 * Holds the node tree and drives the callbacks of its behaviours. A behaviour that has been
 * created waits in unstarted_ until startPending() starts it and enters it in all three listener
 * lists, from which run() calls it phase by phase. Tasks are advanced in the order they were
 * scheduled. Destroyed nodes stay in destroyed_ until freeDestroyed() has called their behaviours
 * for the last time and cleared the other lists of them.
 */
#include "engine/scene/scene.h"

namespace engine {
namespace {

void collect(const Node& node, std::vector<Behaviour*>& behaviours) {
    for (const auto& behaviour : node.behaviours())
        behaviours.push_back(behaviour.get());
    for (std::size_t i = 0; i < node.childCount(); ++i)
        collect(node.childAt(i), behaviours);
}

} // namespace

Affine Scene::worldToScreen() const {
    // Pixels per world unit: a screen 1080 high with a halfHeight of 5 gives 108. The offset below
    // then puts the camera's center mid-screen: on a width of 1920, center x 2 gives 960 - 216 =
    // 744, and world x 2 lands on 216 + 744 = 960.
    const float zoom = screenSize_.y / (2 * camera.halfHeight);
    return Affine::of(screenSize_ * 0.5f - camera.center * zoom, 0, Vec2{zoom});
}

Vec3 Scene::worldPoint(Vec2 screenPoint, float height) const {
    const Vec2 at = worldToScreen().inverse().value_or(Affine{})(screenPoint);
    return {at.x, height, at.y};
}

std::vector<Node*> Scene::roots() const {
    std::vector<Node*> nodes;
    for (const auto& root : roots_)
        nodes.push_back(root.get());
    // False sorts before true, so world roots lead. Canvases with orders 2, none and -1 come out
    // as -1, none, 2, and the stable sort keeps equal ones in the order of roots_.
    std::ranges::stable_sort(nodes, {},
                             [](Node* node) { return std::pair(!node->world, node->order.value_or(0)); });
    return nodes;
}

Node& Scene::addRoot(std::string nodeName) {
    Node& node = makeNode(std::move(nodeName), nullptr);
    wake(node);
    return node;
}

Node* Scene::find(std::string_view path) const {
    for (const auto& root : roots_) {
        if (root->name == path)
            return root.get();
        // For "hud/score", a root called hud is asked for "score" from itself downwards; any other
        // root is searched at every depth for the whole path.
        const bool rooted = path.starts_with(root->name + "/");
        if (Node* found = rooted ? root->find(path.substr(root->name.size() + 1)) : root->findDeep(path))
            return found;
    }
    return nullptr;
}

Node& Scene::need(std::string_view path) const {
    Node* found = find(path);
    if (!found)
        throw std::logic_error(fmt::format("the scene {} has no node \"{}\"", name_, path));
    return *found;
}

Node& Scene::makeNode(std::string nodeName, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(nodeName)));
    node->parent_ = parent;
    // A child made under a destroyed parent counts as destroyed from the start.
    if (parent && !parent->alive())
        node->markTreeDestroyed();
    return *(parent ? parent->children_ : roots_).emplace_back(std::move(node));
}

void Scene::wake(Node& node) {
    node.updateActiveFlags();
    node.createBehaviours();
}

void Scene::wakeRoots() {
    // All flags are set before the first onCreate runs, so a callback sees every root's final
    // state. The copy is needed because a callback may add roots and so reallocate roots_.
    std::vector<Node*> nodes;
    for (const auto& root : roots_) {
        root->updateActiveFlags();
        nodes.push_back(root.get());
    }
    for (Node* node : nodes)
        node->createBehaviours();
}

void Scene::create(Behaviour& behaviour) {
    if (std::exchange(behaviour.created_, true))
        return;
    unstarted_.push_back(&behaviour);
    guarded([&] { behaviour.onCreate(); });
}

void Scene::startPending() {
    // By index: a first-frame callback may create more behaviours.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* behaviour = unstarted_[i];
        // A behaviour that can't run yet stays in unstarted_ and is tried again on the next call.
        if (!behaviour->activeAndEnabled() || !runsNow(*behaviour))
            continue;
        behaviour->started_ = true;
        for (auto& list : listeners_)
            list.push_back(behaviour);
        guarded([&] { behaviour->onStart(); });
    }
    std::erase_if(unstarted_, [](Behaviour* behaviour) { return behaviour->started_; });
}

void Scene::run(Phase phase) {
    // A switch, not a table of member pointers: the sanitizer build called the first entry for every phase.
    const auto call = [phase](Behaviour& behaviour) {
        switch (phase) {
        case Update: return behaviour.onUpdate();
        case FixedUpdate: return behaviour.onFixedUpdate();
        case LateUpdate: return behaviour.onLateUpdate();
        }
    };
    auto& list = listeners_[phase];
    for (Behaviour* behaviour : list)
        if (behaviour->activeAndEnabled() && runsNow(*behaviour))
            guarded([&] { call(*behaviour); });
    // Phase numbers double as bit positions, so LateUpdate is bit 2. A behaviour whose bit is
    // clear leaves the list only here, after the loop that walks it.
    std::erase_if(list, [phase](Behaviour* behaviour) { return !(behaviour->wants_ & 1u << phase); });
}

void Scene::prefetch(std::vector<PictureRef> pictures) {
    std::erase(pictures, nullptr);
    prefetched_.insert(prefetched_.end(), pictures.begin(), pictures.end());
}

Task& Scene::schedule(Behaviour& owner, std::shared_ptr<Task> task) {
    task->owner_ = &owner;
    return *tasks_.emplace_back(std::move(task));
}

void Scene::stopTasks(const Behaviour& owner) {
    for (const auto& task : tasks_)
        if (task->owner_.get() == &owner)
            task->stop();
}

// The caller's count must not exceed tasks_.size(). Tasks scheduled during the pass land behind it
// and wait for a later one.
void Scene::runTasks(float seconds, float realSeconds, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        Task& task = *tasks_[i];
        // Every owner is a behaviour (schedule).
        if (!task.running() || !runsNow(static_cast<const Behaviour&>(*task.owner_)))
            continue;
        // Still false after the call if advance() threw; such a task is stopped rather than
        // advanced again.
        bool survived = false;
        guarded([&] {
            task.advance(seconds, realSeconds);
            survived = true;
        });
        if (!survived)
            task.stop();
    }
    std::erase_if(tasks_, [](const auto& task) { return !task->running(); });
}

void Scene::forEachActive(const std::function<void(Behaviour&)>& visit) const {
    std::vector<Behaviour*> behaviours;
    for (const auto& root : roots_)
        collect(*root, behaviours);
    for (Behaviour* behaviour : behaviours)
        if (behaviour->activeAndEnabled())
            guarded([&] { visit(*behaviour); });
}

void Scene::destroyRoots(bool persistentToo) {
    // roots() returns a copy, so destroy() may change roots_ during the loop.
    for (Node* root : roots())
        if (persistentToo || !root->persistent_)
            root->destroy();
}

void Scene::freeDestroyed() {
    if (destroyed_.empty())
        return;
    // By index: a destruction callback may destroy more.
    for (std::size_t i = 0; i < destroyed_.size(); ++i) {
        std::vector<Behaviour*> behaviours;
        collect(*destroyed_[i], behaviours);
        for (Behaviour* behaviour : behaviours)
            if (behaviour->created_)
                guarded([&] { behaviour->onDestroy(); });
    }
    // These lists hold raw pointers, so they must be purged while the nodes still exist. Clearing
    // destroyed_ comes last.
    const auto gone = [](Behaviour* behaviour) { return !behaviour->alive(); };
    std::erase_if(unstarted_, gone);
    for (auto& list : listeners_)
        std::erase_if(list, gone);
    std::erase_if(tasks_, [](const auto& task) { return !task->running(); });
    destroyed_.clear();
}

} // namespace engine
