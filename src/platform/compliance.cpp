/*
 * Handles consent and age checks: a privacy dialog that records the player's agreement, an account
 * notice that just closes, and the age gate of the start button. The dialogs bind their buttons in
 * onCreate and remove themselves when done, while the gate answers at once and, when it says no,
 * leaves a prompt or the real-name dialog in the lobby.
 */
#include "platform/compliance.h"

#include "core/age_gate.h"
#include "core/dialog_prompt.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "core/pool_manager.h"
#include "engine/base/strings.h"
#include "platform/dialog_real_name.h"

namespace platform {

void DialogPrivace::onCreate() {
    m_bAgreePrivacy = false;
    child("spr_agree").setActive(false);
    onClick("btn_agree", &DialogPrivace::AgreePrivacy);
    onClick("btn_service", &DialogPrivace::ShowService);
    onClick("btn_privacy", &DialogPrivace::ShowPrivacy);
    onClick("btn_cancle", &DialogPrivace::RefusePrivacy);
    onClick("btn_sure", &DialogPrivace::SurePrivacy);
    core::fitLongScreen(child("frame"));
}

void DialogPrivace::showPrompt(const std::string& text, bool bOnlyOneBtn, int nPromptFontSize, bool bNeedExit) {
    // The prompt hangs under the parent, so it isn't removed together with this dialog.
    if (Node* parent = node().parent())
        core::showPrompt(*parent, text, bOnlyOneBtn, nPromptFontSize, bNeedExit);
}

void DialogPrivace::AgreePrivacy() {
    m_bAgreePrivacy = !m_bAgreePrivacy;
    child("spr_agree").setActive(m_bAgreePrivacy);
}

void DialogPrivace::ShowService() {
    core::openLink(node(), "links.privacy", m_strService);
}

void DialogPrivace::ShowPrivacy() {
    core::openLink(node(), "links.privacy", m_strPrivacy);
}

void DialogPrivace::RefusePrivacy() {
    Engine::current().quit();
}

void DialogPrivace::SurePrivacy() {
    // Agreement is recorded for a ticked box alone; otherwise the dialog stays open.
    if (!m_bAgreePrivacy) {
        showPrompt(core::tr("online.privacy.tickFirst"), true, 55, false);
        return;
    }
    core::privacyAgreed = true;
    destroyNode();
}

void DialogLogOff::onCreate() {
    onClick("btn_close", [this] { destroyNode(); });
    onClick("btn_sure", [this] { destroyNode(); });
    core::fitLongScreen(child("frame"));
}

bool passLobbyAgeGate(Node& lobby) {
    const auto platform = engine::parseNumber<int>(core::game().m_strPlatformID);
    // An ID that isn't a number differs from both values too, so it counts as another platform.
    if (platform != 7 && platform != 8)
        return true;
    const core::Age age = core::checkStoredAge();
    if (age == core::Age::Adult)
        return true;
    // A repeated press finds the open real-name dialog and doesn't load a second one.
    if (age == core::Age::Minor)
        core::showPrompt(lobby, core::underAgeNotice(), true, 55, true);
    else if (!lobby.find(DialogRealName::kPath))
        core::LoadPrefebs(DialogRealName::kPath, lobby);
    return false;
}

} // namespace platform
