#pragma once

#include "core/prelude.h"

namespace core {

// The one generic dialog. A setter is called once, right after it is opened; an empty text keeps the
// template's own.
class DialogPrompt : public Behaviour {
public:
    static DialogPrompt& open(Node& parent);

    // Asks whether to leave the game; leaving a ranked one costs stars.
    void SetSureExit(const std::string& strTitle, const std::string& strShowInfo, const std::string& strSure,
                     const std::string& strCancle);
    void SetSureRestart(const std::string& strTitle, const std::string& strShowInfo, const std::string& strSure,
                        const std::string& strCancle, Action act_Sure);
    // With bNeedExit it is the under-age notice, which offers only to quit or to switch account.
    void setPromptInfo(const std::string& strShow, bool bOnlyOneBtn, int nPromptFontSize, bool bNeedExit);
    // Alignment 3 sets the message flush left.
    void setPromptInfo(const std::string& strTitle, const std::string& strShow, bool bOnlyOneBtn,
                       int nPromptFontSize, int alignment);

    void onCreate() override;

private:
    void setTexts(std::initializer_list<std::pair<const char*, std::string>> texts);
    void setShown(std::initializer_list<const char*> buttons, bool shown);
    void rebind(const char* button, void (DialogPrompt::*handler)());
    void OnReturnClick();
    void OnExitGameClick();
    void OnSureAction();
    void ExitGame();
    void ChangeAccount();

    Action sureAction;
};

// Opens a prompt under `parent` and fills it unless the text is empty.
DialogPrompt& showPrompt(Node& parent, const std::string& strShowInfo, bool bOnlyOneBtn = true,
                         int nPromptFontSize = 55, bool bNeedExit = false);

} // namespace core
