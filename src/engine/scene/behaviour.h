#pragma once

#include "engine/anim/tween.h"
#include "engine/base/data.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/task.h"

namespace engine {

struct Contact;

// Code attached to a node. Its routines, tweens, delayed calls and signal connections go on while the node
// is hidden and end when it is destroyed.
class Behaviour : public Object {
public:
    // While false, the behaviour gets no frames, steps or pointer events, and draws nothing.
    bool enabled = true;

    Node& node() const { return *node_; }
    bool activeAndEnabled() const { return enabled && node_->activeInHierarchy(); }

    // Reads the values written under the behaviour's name in a template. The node's children don't exist yet.
    virtual void configure(const Data& values) { values.allowKeys({}); }
    // The node is active for the first time. Parents come before children, and all before the call that
    // made or showed the node returns.
    virtual void onCreate() {}
    // Before the first frame, and before the node is first drawn.
    virtual void onStart() {}
    virtual void onUpdate() { wants_ &= ~kUpdate; }
    // Before each physics step.
    virtual void onFixedUpdate() { wants_ &= ~kFixedUpdate; }
    // After the frame's updates and tasks.
    virtual void onLateUpdate() { wants_ &= ~kLateUpdate; }
    // At the end of the frame in which the node was destroyed, if the behaviour had been created.
    virtual void onDestroy() {}
    // After the physics step in which a collider of this node began or stopped touching another, or a
    // trigger volume; on both nodes, once each per touch. See Physics.
    virtual void onContactBegin(const Contact& /*contact*/) {}
    virtual void onContactEnd(const Contact& /*contact*/) {}
    virtual void onTriggerEnter(const Contact& /*contact*/) {}
    virtual void onTriggerExit(const Contact& /*contact*/) {}
    // The program left the foreground (true) or returned to it (false).
    virtual void onPause(bool /*paused*/) {}
    // A message from the host to this node.
    virtual void onMessage(const std::string& /*method*/, const std::string& /*text*/) {}

    // Runs the routine up to its first wait before returning.
    Job startRoutine(Routine routine);
    Job after(float seconds, Action action);
    // First after `interval`, then again at that interval.
    Job every(float interval, Action action);
    Tween& tween(float seconds);
    // Stops all routines, tweens and delayed calls of this behaviour.
    void stopTasks();

    // A node under this behaviour's own, at any depth, which must exist.
    Node& child(std::string_view path) const { return node_->child(path); }
    template <class T> T& child(std::string_view path) const { return node_->child<T>(path); }
    // The nodes `prefix` + 0, 1, 2 ... for as long as they exist.
    std::vector<Ref<Node>> numbered(std::string_view prefix) const;

    // Adds a listener to a button, for as long as this behaviour lives.
    void onClick(Node& button, Action action);
    void onClick(std::string_view path, Action action) { onClick(child(path), std::move(action)); }
    template <class Where, class T> void onClick(Where&& button, void (T::*method)()) {
        onClick(std::forward<Where>(button), [this, method] { (static_cast<T*>(this)->*method)(); });
    }

    void destroyNode() { node_->destroy(); }

private:
    friend class Node;
    friend class Scene;
    // The empty per-frame callbacks take themselves off the scene's lists the first time they run.
    static constexpr unsigned kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4;

    Node* node_ = nullptr;
    unsigned wants_ = kUpdate | kFixedUpdate | kLateUpdate;
    bool created_ = false, started_ = false;
};

} // namespace engine
