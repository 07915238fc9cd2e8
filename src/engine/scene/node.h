#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Scene;

// Canvas units to one world unit where a UI node hangs under a world node.
inline constexpr float kCanvasUnitsPerWorldUnit = 125;

// An object of the scene: a name, a place under its parent, and behaviours.
//
// A UI node is a rectangle in the x-y plane, in canvas units; a root UI node is a canvas the size of the
// screen with its origin in the middle. A world node lies in the x-z plane (screen right +x, screen up +z,
// y is height) and is seen through the camera. A UI node under a world node is placed like a world node
// and drawn in canvas units, so one effect template serves on the table and in a panel.
class Node : public Object {
public:
    ~Node() override;

    std::string name;
    std::string tag;
    int layer = 0;

    Vec3 scale{1};
    float rotation = 0; // degrees, counter-clockwise on the screen
    float alpha = 1;    // fades the node and everything under it
    // Drawing order among canvases, and among all world nodes; children without one take their parent's.
    std::optional<int> order;
    bool world = false;
    bool clips = false;      // what lies under it is cut to its rectangle
    bool blocks = false;     // stops the pointer from reaching what is drawn before it
    bool fullScreen = false; // covers the screen whatever its parent's place and scale
    bool overhangs = false;  // stands over the edge of the framed picture it lies on, on purpose

    // The rectangle: its pivot lies `anchoredPosition` from the anchors, which are fractions of the parent's
    // rectangle, and it is `sizeDelta` larger than the space between them.
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    Vec2 anchoredPosition{0}, sizeDelta{0};

    // How a button shows its state. It changes the picture only, never the layout.
    struct Look {
        float scale = 1;
        float brightness = 1;
        bool grey = false;
    } look;

    // The pivot, measured from the parent's pivot.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    void setLocalPosition(float x, float y) { setLocalPosition({x, y, 0}); }
    void moveBy(float dx, float dy) { anchoredPosition += Vec2{dx, dy}; }
    // World units for what stands in the world; canvas units from the middle of the screen otherwise.
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);
    void setScale(float uniform) { scale = Vec3{uniform}; }
    Vec2 size() const;
    void setSize(Vec2 size);
    void setAnchors(Vec2 point) { anchorMin = anchorMax = point; }
    // The rectangle around the node's own pivot.
    Rect rect() const;
    // Into the parent's coordinates; for a root or full-screen node, to screen pixels.
    Affine toParent() const;
    // From the node's own coordinates to screen pixels, origin bottom left.
    Affine toScreen() const;
    Vec2 screenPosition() const { return toScreen().origin; }
    Rect screenRect() const { return toScreen().bounds(rect()); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Behaviours that become active for the first time are created before this returns.
    void setActive(bool active);

    Node* parent() const { return parent_; }
    // The node keeps its local layout and is drawn last among its new siblings. Null makes it a root.
    void setParent(Node* parent);
    std::size_t childCount() const { return children_.size(); }
    Node& childAt(std::size_t index) const { return *children_.at(index); }
    // A snapshot: the children may be destroyed or moved while it is gone through.
    std::vector<Node*> children() const;
    Node& addChild(std::string childName);
    // A direct child, or a path of them such as "btn_buy/text_cost".
    Node* find(std::string_view path) const;
    // find(), and failing that the same in each child in order, depth first.
    Node* findDeep(std::string_view path) const;
    // findDeep() for a node that must exist; throws otherwise.
    Node& child(std::string_view path) const;
    template <class T> T& child(std::string_view path) const { return child(path).need<T>(); }
    bool isUnder(const Node& ancestor) const;
    std::string path() const;

    // The node leaves the tree and nothing of it runs any more; its memory lasts until the frame ends.
    void destroy();
    void destroyChildren();
    // Lets a root node outlive scene loads.
    void keepAcrossScenes() { persistent_ = true; }
    bool keptAcrossScenes() const { return persistent_; }

    template <class T> T* get() const {
        for (const auto& behaviour : behaviours_)
            if (auto* match = dynamic_cast<T*>(behaviour.get()))
                return match;
        return nullptr;
    }
    template <class T> T& need() const {
        T* behaviour = get<T>();
        if (!behaviour)
            throwMissing(typeid(T));
        return *behaviour;
    }
    template <class T, class... Args> T& add(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Behaviour& attach(std::unique_ptr<Behaviour> behaviour);
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // Shorthands for the node's Text and Image.
    void setText(std::string text);
    void setPicture(std::string_view picturePath);

private:
    friend class Scene;
    friend class Templates;
    Node(Scene& scene, std::string nodeName);

    bool placedInWorld() const { return parent_ ? parent_->world : world; }
    bool isCanvas() const { return fullScreen || (!parent_ && !world); }
    bool inWorld() const { return world || (parent_ && !fullScreen && parent_->inWorld()); }
    Vec2 anchorPoint() const;
    Affine toPlane() const;
    Affine ownTransform() const;
    float height() const;
    std::vector<std::unique_ptr<Node>>& siblings() const;
    std::unique_ptr<Node> detach();
    void updateActiveFlags();
    void createBehaviours();
    void markTreeDestroyed();
    [[noreturn]] void throwMissing(const std::type_info& type) const;

    Scene& scene_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    float z_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
};

} // namespace engine
