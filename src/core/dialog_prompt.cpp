/*
 * Runs the general-purpose message box. showPrompt opens it and may fill in a plain message; the
 * Set methods reshape the same box for leaving or restarting a game by changing texts, visible
 * buttons and click handlers. Handlers bound in onCreate are the defaults, and later setup
 * replaces some of them. Depending on the button, a click closes the box, leaves the table, runs
 * the caller's action, quits the program or starts a new profile.
 */
#include "core/dialog_prompt.h"

#include "core/age_gate.h"
#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"

namespace core {
namespace {

// The one alignment value that setPromptInfo acts on; any other keeps the alignment the text
// already has.
constexpr int kMiddleLeft = 3;

} // namespace

DialogPrompt& DialogPrompt::open(Node& parent) {
    return Ref<Node>(LoadPrefebs("UI/DialogPrompt", parent))->need<DialogPrompt>();
}

DialogPrompt& showPrompt(Node& parent, const std::string& strShowInfo, bool bOnlyOneBtn, int nPromptFontSize,
                         bool bNeedExit) {
    DialogPrompt& prompt = DialogPrompt::open(parent);
    // With an empty message the box comes back as it was opened, for the caller to set up through
    // the returned reference.
    if (!strShowInfo.empty())
        prompt.setPromptInfo(strShowInfo, bOnlyOneBtn, nPromptFontSize, bNeedExit);
    return prompt;
}

// btn_restart gets no handler here; SetSureRestart binds it when there is an action to run.
void DialogPrompt::onCreate() {
    for (const char* button : {"btn_close", "btn_returnGame", "btn_sure"})
        onClick(button, &DialogPrompt::OnReturnClick);
    onClick("btn_exitGame", &DialogPrompt::OnExitGameClick);
    fitLongScreen(child("frame"));
}

// An empty text leaves the label as it is, so callers pass "" for what they don't want to change.
void DialogPrompt::setTexts(std::initializer_list<std::pair<const char*, std::string>> texts) {
    for (const auto& [name, text] : texts)
        if (!text.empty())
            child(name).setText(text);
}

void DialogPrompt::setShown(std::initializer_list<const char*> buttons, bool shown) {
    for (const char* button : buttons)
        child(button).setActive(shown);
}

// Clears first, so that the default handler doesn't run beside the new one: a rebound btn_exitGame
// must quit without also taking a ranked loss in OnExitGameClick.
void DialogPrompt::rebind(const char* button, void (DialogPrompt::*handler)()) {
    child<Button>(button).clicked.clear();
    onClick(button, handler);
}

void DialogPrompt::SetSureExit(const std::string& strTitle, const std::string& strShowInfo,
                               const std::string& strSure, const std::string& strCancle) {
    setTexts({{"text_title", strTitle},
              {"text_info", strShowInfo},
              {"text_exitGame", strSure},
              {"text_returnGame", strCancle}});
    setShown({"btn_exitGame", "btn_returnGame"}, true);
    setShown({"btn_sure", "btn_close"}, false);
}

void DialogPrompt::SetSureRestart(const std::string& strTitle, const std::string& strShowInfo,
                                  const std::string& strSure, const std::string& strCancle, Action act_Sure) {
    setTexts({{"text_title", strTitle},
              {"text_info", strShowInfo},
              {"btn_restart/text_mode", strSure},
              {"text_returnGame", strCancle}});
    setShown({"btn_exitGame", "btn_sure", "btn_close"}, false);
    setShown({"btn_returnGame", "btn_restart"}, true);
    sureAction = std::move(act_Sure);
    // Without an action the button isn't bound to OnSureAction, which would otherwise call an
    // empty function.
    if (sureAction)
        rebind("btn_restart", &DialogPrompt::OnSureAction);
}

// bNeedExit outranks bOnlyOneBtn: if both are true, the inner call gets false and leaves the exit
// and return buttons alone. They then quit the program and change the account, and the close
// button is hidden so that the box can't simply be dismissed.
void DialogPrompt::setPromptInfo(const std::string& strShow, bool bOnlyOneBtn, int nPromptFontSize,
                                 bool bNeedExit) {
    setPromptInfo("", strShow, bOnlyOneBtn && !bNeedExit, nPromptFontSize, 0);
    if (!bNeedExit)
        return;
    rebind("btn_exitGame", &DialogPrompt::ExitGame);
    rebind("btn_returnGame", &DialogPrompt::ChangeAccount);
    setTexts({{"text_returnGame", tr("online.ageGate.changeAccount")}});
    setShown({"btn_close"}, false);
    events().exitPromptShown.emit();
}

// Only the one-button form touches the buttons. With bOnlyOneBtn false they stay as they were, so
// the result depends on earlier setup.
void DialogPrompt::setPromptInfo(const std::string& strTitle, const std::string& strShow, bool bOnlyOneBtn,
                                 int nPromptFontSize, int alignment) {
    setTexts({{"text_title", strTitle}, {"text_info", strShow}});
    Text::Style& style = child<Text>("text_info").style;
    style.size = float(nPromptFontSize);
    if (alignment == kMiddleLeft)
        style.align = {0, 0.5f};
    if (bOnlyOneBtn) {
        setShown({"btn_exitGame", "btn_returnGame"}, false);
        setShown({"btn_sure"}, true);
    }
}

void DialogPrompt::OnReturnClick() {
    events().promptDismissed.emit();
    game().g_bCanEnterGame = true;
    destroyNode();
}

void DialogPrompt::OnExitGameClick() {
    GameManager& state = game();
    // Walking out of a ranked game counts as a loss. The new rank comes from the level and
    // experience held now, and both are stored before the table is left.
    if (state.nGameMode == GameMode::Ranked) {
        const Rank rank = afterLoss({state.m_nMyRankLevel, state.m_nMyRankExp});
        state.m_nMyRankLevel = rank.level;
        state.m_nMyRankExp = rank.stars;
    }
    state.leaveTable();
}

// The action is a member of this box, so it runs before the box is destroyed.
void DialogPrompt::OnSureAction() {
    sureAction();
    destroyNode();
}

void DialogPrompt::ExitGame() {
    Engine::current().quit();
}

// Starts an empty profile without closing the program. The order matters: the agreement is set
// again after the wipe, which would otherwise erase it, and the room files go before
// prepareRoomFiles is asked to make them ready.
void DialogPrompt::ChangeAccount() {
    prefs().clear();
    privacyAgreed = true;
    // The new profile reaches the disk first: if the game ends now, the next start writes its rooms afresh.
    prefs().commit();
    JsonManager::DeleteJson(DefineData::BallRoomFile);
    JsonManager::DeleteJson(DefineData::HallFileFile);
    destroyNode();
    // The room files are prepared here only in the hall, as the test stops early in any other
    // scene. Elsewhere, or if the files can't be written, the loading scene takes over.
    if (scene().name() != kHallScene || prepareRoomFiles() == RoomFiles::Unwritable)
        loadScene(kLoadingScene);
    // Sent after the wipe, so listeners such as AudioManager read the new profile's values.
    events().accountChanged.emit();
}

} // namespace core
