#pragma once

#include "core/prelude.h"

namespace desktop {

using namespace prelude;

// Stands in for the phone app around the game. It lives on a canvas above the game's own, where it shows
// its sheets; with the setting host.replies at "auto" it answers without them, and at "none" not at all.
class DesktopHost : public Behaviour, public engine::Host {
public:
    static DesktopHost& attach(Engine& engine);

    // The method and arguments of every call, as it arrives.
    Signal<const std::string&, const std::vector<Argument>&> called;

    void call(const std::string& className, const std::string& method,
              const std::vector<Argument>& arguments) override;
    void onDestroy() override { Engine::current().host = nullptr; }

private:
    bool asks() const { return settings().text("host.replies") == "ask"; }
    void send(const std::string& method, const std::string& text = {});
    // A sheet whose button "btn_yes" runs `accepted` and whose "btn_close" runs `declined`; either closes it.
    Node& openSheet(const std::string& name, Action accepted, Action declined = nullptr);
    Routine logIn();
    Routine playVideo();
    void takePayment(const std::string& product, int diamonds, int yuan);
    void showReviewPage();
    void askToExit();

    Job login_, video_;
};

} // namespace desktop
