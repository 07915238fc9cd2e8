/*
 * Gives scene nodes small reactions: audible or forwarded taps, a pop-up that grows, and toasts
 * and effects that remove themselves. The timed ones begin when created or started and go on by
 * tween, timer or routine. Certain effects also emit upgradeEffectEnded on the way out, which lets
 * listeners continue from there.
 */
#include "core/small_behaviours.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/particles.h"

namespace core {
namespace {

constexpr float kPopupSeconds = 0.15f;
constexpr float kToastFadeSeconds = 2, kToastSeconds = 1.1f;

void destroyIfPresent(std::string_view name) {
    if (Node* node = scene().find(name))
        node->destroy();
}

} // namespace

void myButton::onTap() {
    // A disabled button stays silent, yet the base class still gets the tap.
    if (interactable())
        playSound(Sound::BtnClick);
    Button::onTap();
}

EventTriggerListener& EventTriggerListener::Get(Node& go) {
    auto* listener = go.get<EventTriggerListener>();
    return listener ? *listener : go.add<EventTriggerListener>();
}

void EventTriggerListener::call(VoidDelegate callback) {
    if (callback)
        callback(node());
}

void PopupScaleEnter::configure(const Data& values) {
    values.allowKeys({"fScaleEnd"});
    fScaleEnd = values["fScaleEnd"].number(fScaleEnd);
}

void PopupScaleEnter::onCreate() {
    obj_panel = node().find("Panel");
    if (obj_panel)
        obj_panel->setActive(false);
    node().setScale(0);
    // Must precede the tween, which takes fScaleEnd as its target.
    if (game().g_bIsLongScreen)
        fScaleEnd = GameManager::g_vec3LongScreenScale.x;
    tween(kPopupSeconds).scaleTo(node(), fScaleEnd).ease(Ease::OutBack).then([this] { DelayToScaleEnd(); });
}

void PopupScaleEnter::DelayToScaleEnd() {
    arrived_ = true;
    if (obj_panel)
        obj_panel->setActive(true);
}

void Tipslife::onStart() {
    auto& background = node().childAt(0).need<Image>();
    tween(kToastFadeSeconds).colorTo(background, background.color.withAlpha(0));
    after(kToastSeconds, [this] {
        destroyNode();
        destroyIfPresent("TipNewObject");
    });
}

void Animation::onStart() {
    auto* animator = node().get<engine::Animator>();
    if (!animator) {
        startRoutine(CheckAndDestroyAfterParticles(node()));
        return;
    }
    animator->ended.connect(*this, [this](const std::string& clip) { evnetFunction(clip); });
    animator->play(animator->clipName());
}

// The clip "bianlianganim" takes the parent node with it and reports the end; any other clip
// removes this node alone.
void Animation::evnetFunction(const std::string& clip) {
    if (clip != "bianlianganim")
        return destroyNode();
    node().parent()->destroy();
    roomEvents().upgradeEffectEnded.emit();
}

// Waits for the first child with particles, then destroys `parent` and all in it. A child that
// only has children is first handled as a parent of its own: with a group A before particles B, A
// goes when its particles stop, and the whole when B stops.
Routine Animation::CheckAndDestroyAfterParticles(Ref<Node> parent) {
    const std::vector<Node*> snapshot = parent->children();
    // Works on Refs to a copied list, since children may be destroyed during the waits; their Refs
    // then test false.
    for (const Ref<Node>& each : std::vector<Ref<Node>>(snapshot.begin(), snapshot.end())) {
        const Ref<engine::Particles> particles = each ? each->get<engine::Particles>() : nullptr;
        if (!particles) {
            if (each && each->childCount() > 0)
                co_await CheckAndDestroyAfterParticles(each);
            continue;
        }
        while (particles && particles->playing())
            co_await nextFrame();
        if (!parent)
            co_return;
        const bool companionEffect = parent->name == "renshengji";
        parent->destroy();
        if (companionEffect) {
            destroyIfPresent("RoleBlinpre");
            roomEvents().upgradeEffectEnded.emit();
        }
        co_return;
    }
}

} // namespace core
