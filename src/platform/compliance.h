#pragma once

#include "core/prelude.h"

namespace platform {

using namespace prelude;

// Asks the player to accept the service terms and the privacy policy. The box must be ticked first; both
// documents open in the browser; refusing leaves the game.
class DialogPrivace : public Behaviour {
public:
    static constexpr const char* kPath = "UI/DialogPrivace";
    static constexpr const char* m_strService = "/mivo/services.html";
    static constexpr const char* m_strPrivacy = "/mivo/privacy.html";

    bool m_bAgreePrivacy = false;

    void showPrompt(const std::string& text, bool bOnlyOneBtn, int nPromptFontSize, bool bNeedExit);
    void onCreate() override;

private:
    void AgreePrivacy();
    void ShowService();
    void ShowPrivacy();
    void RefusePrivacy();
    void SurePrivacy();
};

// The account log-off notice of the settings. It only informs.
class DialogLogOff : public Behaviour {
public:
    static constexpr const char* kPath = "UI/DialogLogOff";
    void onCreate() override;
};

// The start button's age gate in the lobby, on the platforms that need the real-name check (7 and 8): true
// when the player may play. Otherwise a minor is told so, or the real-name check opens over `lobby`.
bool passLobbyAgeGate(Node& lobby);

} // namespace platform
