/*
 * Shows which language is about to be set and settles the question. Sure stores the pending
 * setting and reloads from the loading scene, while close and cancel put the pending setting back
 * to the current one and remove the dialog.
 */
#include "core/dialog_switch_language.h"

#include "core/game_manager.h"
#include "core/language_manager.h"

namespace core {
namespace {

// Each language's own name, by its setting.
constexpr const char* kLanguageNames[] = {"100334", "100335", "100336"};

} // namespace

void DialogSwitchLanguage::onCreate() {
    onClick("btn_close", &DialogSwitchLanguage::onCancleClick);
    onClick("btn_cancle", &DialogSwitchLanguage::onCancleClick);
    onClick("btn_sure", &DialogSwitchLanguage::onSureClick);
    fitLongScreen(child("frame"));
    // A pending value outside 0 to 2 has no name in the table, so the message is left as it is.
    if (const int chosen = game().m_nWillChangeLanguage; chosen >= 0 && chosen <= 2)
        child("text_info").setText(tr("100330") + tr(kLanguageNames[chosen]));
}

void DialogSwitchLanguage::onSureClick() {
    game().m_nLanguage = game().m_nWillChangeLanguage;
    loadScene(kLoadingScene);
}

void DialogSwitchLanguage::onCancleClick() {
    game().m_nWillChangeLanguage = game().m_nLanguage;
    destroyNode();
}

} // namespace core
