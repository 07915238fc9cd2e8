#pragma once

#include "core/singleton.h"

#include <deque>

namespace core {

// Loads templates and pictures, parks disposed nodes for reuse by name, and shows the toast.
class PoolManager : public Singleton_<PoolManager> {
public:
    static constexpr std::size_t maxSize = 90;

    // A parked node named like the path's last part, or a new one, fitted to `parent`, which is itself reset
    // and shown. Null when there is no such template.
    Node* LoadPrefab(Node& parent, const std::string& path);
    // The billiard room's notice; unless `tips` is empty it takes that name and is filled through `tipsLoaded`.
    Node* LoadPrefabTips(Node& parent, const std::string& tips, int stage, const std::string& index);
    void Dispose(Node& obj);
    // Parks every child, then trims the pool to its size, oldest first.
    void DisposeChildren(Node& tr);
    void ClearPool();

    static void DestroyGameObj(Node& obj);
    static void AllDestroyGameObj(Node& obj);
    static engine::PictureRef LoadSprite(const std::string& spritePath);
    static void SetImageNativeSize(const std::string& imagePath, Image& image);
    static Node* FindChildRecursively(const Node& parent, std::string_view name) { return parent.findDeep(name); }
    static void clearChessItemHide(Node& obj);
    // The toast.
    static void TipsLife(Node& obj, const std::string& str);
    // Centres the node in its parent at scale 1.
    static void SetLocalScale(Node& obj);

private:
    Node* take(const std::string& path, const std::string& goName, Node& parent);

    std::deque<Ref<Node>> objectPool;
};

// What the pool and the effect behaviour tell the billiard room.
struct RoomEvents {
    // The notice, and the kind, parent, stage and number that it was asked for.
    Signal<Node&, const std::string&, Node&, int, const std::string&> tipsLoaded;
    // The highlight of a picture or the companion's level-up effect has ended.
    Signal<> upgradeEffectEnded;
};

inline RoomEvents& roomEvents() {
    return Engine::current().shared<RoomEvents>();
}

// Makes a template under `parent`, named by its whole path. Null when there is no such template.
inline Node* LoadPrefebs(const std::string& name, Node& parent) {
    return instantiate(name, &parent, name);
}

// Makes "UI/" + name under `parent`, named `name`.
inline Node* GetUI(const std::string& name, Node& parent) {
    return instantiate("UI/" + name, &parent, name);
}

} // namespace core
