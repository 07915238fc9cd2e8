/*
 * Reuses nodes by name: Dispose hides a node and queues it under the pool's own node, and take
 * searches that queue before it makes a new one. LoadPrefab and LoadPrefabTips then fit the result
 * to its parent and show it. A queued reference may have gone empty, so it is tested before use.
 */
#include "core/pool_manager.h"

namespace core {

Node* PoolManager::take(const std::string& path, const std::string& goName, Node& parent) {
    const auto parked =
        std::ranges::find_if(objectPool, [&](const Ref<Node>& each) { return each && each->name == goName; });
    if (parked == objectPool.end())
        return instantiate(path, &parent, goName);
    Node* node = parked->get();
    // Leaves the queue before it is handed out, so one node can't serve two callers.
    objectPool.erase(parked);
    node->setParent(&parent);
    return node;
}

Node* PoolManager::LoadPrefab(Node& parent, const std::string& path) {
    parent.setScale(1);
    parent.setLocalPosition(0, 0);
    parent.setActive(true);
    // "UI/Shop" is looked up as "Shop". Without a slash, rfind gives npos, and adding 1 wraps to
    // 0, which keeps the whole path.
    Node* node = take(path, path.substr(path.rfind('/') + 1), parent);
    if (node) {
        SetLocalScale(*node);
        node->setActive(true);
    }
    return node;
}

Node* PoolManager::LoadPrefabTips(Node& parent, const std::string& tips, int stage, const std::string& index) {
    parent.setActive(true);
    Node* node = take("Prefabs/BallRoom/TipsPrefab", "TipsPrefab", parent);
    if (!node)
        return nullptr;
    if (!tips.empty()) {
        node->name = tips;
        // Emitted before the node is shown, so a reused notice, hidden since it was parked, is
        // filled first.
        roomEvents().tipsLoaded.emit(*node, tips, parent, stage, index);
    }
    SetLocalScale(*node);
    node->setActive(true);
    return node;
}

// Doesn't trim the queue; the limit is applied in DisposeChildren.
void PoolManager::Dispose(Node& obj) {
    obj.setActive(false);
    obj.setParent(&node());
    objectPool.emplace_back(obj);
}

void PoolManager::DisposeChildren(Node& tr) {
    for (Node* each : tr.children())
        Dispose(*each);
    // With 95 entries the five at the front leave the queue, and those still alive are destroyed.
    for (; objectPool.size() > maxSize; objectPool.pop_front())
        if (objectPool.front())
            objectPool.front()->destroy();
}

void PoolManager::ClearPool() {
    // The queue is emptied first, so the loop walks a list that nothing else can change.
    for (const Ref<Node>& parked : std::exchange(objectPool, {}))
        if (parked)
            parked->destroy();
}

void PoolManager::DestroyGameObj(Node& obj) {
    // Counted before the node goes: fewer than two children means that it is the last, and the
    // parent is hidden with it.
    if (obj.parent() && obj.parent()->childCount() < 2)
        obj.parent()->setActive(false);
    obj.destroy();
}

void PoolManager::AllDestroyGameObj(Node& obj) {
    if (obj.parent())
        obj.parent()->setActive(false);
    obj.destroy();
}

engine::PictureRef PoolManager::LoadSprite(const std::string& spritePath) {
    return Engine::current().resources.picture(spritePath);
}

void PoolManager::SetImageNativeSize(const std::string& imagePath, Image& image) {
    image.setPicture(LoadSprite(imagePath));
    image.setNativeSize();
}

void PoolManager::clearChessItemHide(Node& obj) {
    for (Node* each : obj.children())
        each->setActive(false);
}

void PoolManager::TipsLife(Node& obj, const std::string& str) {
    // The text sits in the first child of the first child, an order that the template has to keep.
    if (Node* toast = instantiate("prefabs/TipsLife/TipLifeprefab", &obj))
        toast->childAt(0).childAt(0).setText(str);
}

void PoolManager::SetLocalScale(Node& obj) {
    obj.anchoredPosition = Vec2{0};
    // A stretched node fills its parent; one of a fixed size keeps that size.
    if (obj.anchorMin != obj.anchorMax)
        obj.sizeDelta = Vec2{0};
    obj.setScale(1);
}

} // namespace core
