/*
 * Checks the preference store on every update and, at the first trouble it finds, opens a prompt
 * with the reason. The flag is shared through the engine, so told() called from another screen
 * silences this notice too.
 */
#include "core/save_notice.h"

#include "core/dialog_prompt.h"
#include "core/language_manager.h"

namespace core {
namespace {

// Beneath the host's own sheets, above every screen.
constexpr int kCanvasOrder = 900;

struct Told {
    bool told = false;
};

} // namespace

void SaveNotice::attach(Engine& engine) {
    Node& canvas = engine.scene.addRoot("SaveNotice");
    canvas.order = kCanvasOrder;
    canvas.keepAcrossScenes();
    canvas.add<SaveNotice>();
}

void SaveNotice::told() {
    Engine::current().shared<Told>().told = true;
}

void SaveNotice::onUpdate() {
    const std::string why = whyUnsaved();
    // An empty reason ends the test before the exchange, so updates without trouble don't use up
    // the one notice.
    if (why.empty() || std::exchange(Engine::current().shared<Told>().told, true))
        return;
    showPrompt(node(), tr("save.cantSave", why), true, kSaveNoticeFontSize);
}

std::string whyUnsaved() {
    using Trouble = engine::Preferences::Trouble;
    switch (prefs().trouble()) {
    case Trouble::None: return {};
    case Trouble::DiskFull: return tr("save.why.full");
    case Trouble::ReadOnly: return tr("save.why.readOnly");
    case Trouble::Failed: break;
    }
    return tr("save.why.failed");
}

} // namespace core
