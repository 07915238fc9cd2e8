#pragma once

#include "engine/render/resources.h"
#include "engine/scene/behaviour.h"

#include <array>

namespace engine {

// Looks straight down on the world.
struct Camera {
    Vec2 center{0}; // x and z
    float halfHeight = 5;
};

// The tree of nodes and the order in which their behaviours and tasks run.
class Scene {
public:
    explicit Scene(Vec2 screenSize) : screenSize_(screenSize) {}

    Camera camera;

    const std::string& name() const { return name_; }
    Vec2 screenSize() const { return screenSize_; }
    // From world x and z to screen pixels.
    Affine worldToScreen() const;
    Vec2 screenPoint(Vec3 worldPoint) const { return worldToScreen()({worldPoint.x, worldPoint.z}); }
    Vec3 worldPoint(Vec2 screenPoint, float height) const;

    // World roots first, then the canvases from back to front.
    std::vector<Node*> roots() const;
    Node& addRoot(std::string nodeName);
    // The first node of that name or path anywhere, hidden ones too.
    Node* find(std::string_view path) const;
    // find() for a node that must exist; throws otherwise.
    Node& need(std::string_view path) const;

    Task& schedule(Behaviour& owner, std::shared_ptr<Task> task);

    // Pictures that will be wanted soon: the display reads them ahead, in the background, so that the screen
    // that shows them opens without waiting for its files.
    void prefetch(std::vector<PictureRef> pictures);
    std::vector<PictureRef> takePrefetched() const { return std::exchange(prefetched_, {}); }
    void stopTasks(const Behaviour& owner);

    // While the game waits (Engine::holdFor), the node under which things still run; null otherwise.
    const Node* awake() const { return awake_; }
    // Whether the behaviour's frames, tasks and pointer events run in this frame.
    bool runsNow(const Behaviour& behaviour) const { return !awake_ || behaviour.node().isUnder(*awake_); }

private:
    friend class Engine;
    friend class Node;
    friend class Templates;
    enum Phase { Update, FixedUpdate, LateUpdate };

    // A node that sleeps until wake(), so that a whole template stands before any of it is created.
    Node& makeNode(std::string nodeName, Node* parent);
    void wake(Node& node);
    void wakeRoots();
    void create(Behaviour& behaviour);
    void startPending();
    void run(Phase phase);
    void runTasks(float seconds, float realSeconds, std::size_t count);
    void forEachActive(const std::function<void(Behaviour&)>& visit) const;
    void destroyRoots(bool persistentToo);
    void freeDestroyed();

    std::string name_;
    Vec2 screenSize_;
    std::vector<std::unique_ptr<Node>> roots_, destroyed_;
    std::vector<Behaviour*> unstarted_;
    std::array<std::vector<Behaviour*>, 3> listeners_;
    std::vector<std::shared_ptr<Task>> tasks_;
    const Node* awake_ = nullptr;
    mutable std::vector<PictureRef> prefetched_; // handed on to the display as it draws
};

} // namespace engine
