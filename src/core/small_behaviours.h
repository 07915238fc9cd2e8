#pragma once

#include "core/prelude.h"

namespace core {

// A button that clicks audibly.
class myButton : public Button {
public:
    void onTap() override;
};

// Press, release and click callbacks for any node, each given that node.
class EventTriggerListener : public engine::PointerHandler {
public:
    using VoidDelegate = std::function<void(Node&)>;

    // The node's listener, added when it has none.
    static EventTriggerListener& Get(Node& go);

    VoidDelegate onClick, onPress, DesPress;

private:
    void onPointerDown(Vec2) override { call(onPress); }
    void onPointerUp(Vec2) override { call(DesPress); }
    void onTap() override { call(onClick); }
    void call(VoidDelegate callback);
};

// Grows a pop-up from nothing; its child "Panel" appears when it has arrived.
class PopupScaleEnter : public Behaviour {
public:
    void configure(const Data& values) override;
    void onCreate() override;
    // It has grown to its size and shown its panel.
    bool arrived() const { return arrived_; }

private:
    void DelayToScaleEnd();

    float fScaleEnd = 1;
    Ref<Node> obj_panel;
    bool arrived_ = false;
};

class DontDestroy : public Behaviour {
public:
    void onCreate() override { node().keepAcrossScenes(); }
};

class DelayDeleteMyself : public Behaviour {
public:
    void setDelayDeleteTime(float fWaitTime) {
        after(fWaitTime, [this] { DeleteMyself(); });
    }
    void DeleteMyself() { destroyNode(); }
};

class AutoDeleteMyself : public DelayDeleteMyself {
public:
    void onCreate() override { setDelayDeleteTime(1.5f); }
};

// The toast fades, and goes before the fade is over.
class Tipslife : public Behaviour {
public:
    void onStart() override;
};

// Removes an effect when its clip or its particles have ended.
class Animation : public Behaviour {
public:
    void onStart() override;

private:
    void evnetFunction(const std::string& clip);
    Routine CheckAndDestroyAfterParticles(Ref<Node> parent);
};

} // namespace core
