#pragma once

#include "core/prelude.h"

namespace core {

// The start-up scene: prepares the room files and the catalogue, fills the bar and asks the host to log in.
// The host's age report leads on to the lobby.
class myLoadingScene : public Behaviour {
public:
    static inline Ref<myLoadingScene> instance;

    struct Requests {
        Signal<> login;
    };
    static Requests& requests() { return Engine::current().shared<Requests>(); }

    void AndroidShowHallScene();
    void SetHuaweiCanTouchLogin();
    void androidRealNameSuccess();
    void showPrompt(const std::string& strShowInfo, bool bOnlyOneBtn, int nPromptFontSize, bool bNeedExit);
    void GoHallScene();
    // The loading bar's fill, 0 to 1.
    void updataLoading(float value);

    void onCreate() override;
    void onStart() override;

private:
    void fitBackground();
    Routine SaveAndCopyJson();
    Routine BeginLoadResource();
    Routine tell(std::string message);
    void ShowRealName();
    void allowLogin(bool allowed);
    void ClickForLogin();
    void ClickAgeNotice();
    void ClickCloseSuitAge();
    void JumpToFilings();

    bool m_bCanTouchToLogin = false;
};

// Sets the game state's screen class from the screen's shape.
void classifyScreen();

// Opens the address that a setting holds, followed by `path`, in the browser. When none is set, or the
// browser can't be started, a toast over `screen` says so.
void openLink(Node& screen, std::string_view setting, std::string_view path = {});

} // namespace core
