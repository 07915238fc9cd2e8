#include "desktop/desktop_host.h"

#include "core/age_gate.h"
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "core/pool_manager.h"
#include "core/save_notice.h"
#include "platform/compliance.h"

namespace desktop {
namespace {

using core::tr;

constexpr int kCanvasOrder = 1000;
constexpr float kAutoReplySeconds = 0.25f;
constexpr float kVideoSeconds = 5;
constexpr int kAdultAge = 18;

// The phone's back key cancels the dialog that the phone shows over the game.
class BackCancels : public Behaviour {
public:
    void onUpdate() override {
        if (engine::input().backPressed())
            node().child<engine::Button>("btn_close").clicked.emit();
    }
};

} // namespace

DesktopHost& DesktopHost::attach(Engine& engine) {
    Node& canvas = engine.scene.addRoot("Host");
    canvas.order = kCanvasOrder;
    canvas.keepAcrossScenes();
    auto& host = canvas.add<DesktopHost>();
    engine.host = &host;
    return host;
}

void DesktopHost::send(const std::string& method, const std::string& text) {
    Engine::current().postMessage(settings().text("bridge.object"), method, text);
}

void DesktopHost::call(const std::string& className, const std::string& method,
                       const std::vector<Argument>& arguments) {
    called.emit(method, arguments);
    if (className == settings().text("sdk.class") && method == "OnResume")
        return;
    if (className != settings().text("bridge.class"))
        throw std::runtime_error("the host has no class " + className);
    if (settings().text("host.replies") == "none")
        return;
    if (method == "showPrivicePrompt") {
        if (!login_.running())
            login_ = startRoutine(logIn());
    } else if (method == "showVideo") {
        if (!video_.running())
            video_ = startRoutine(playVideo());
    } else if (method == "googlepayCode" || method == "orderPayCode") {
        takePayment(std::get<std::string>(arguments.at(0)), std::get<int>(arguments.at(1)),
                    std::get<int>(arguments.at(2)));
    } else if (method == "showcomment") {
        showReviewPage();
    } else if (method == "exitGame") {
        askToExit();
    } else {
        throw std::runtime_error("the host has no method " + method);
    }
}

Node& DesktopHost::openSheet(const std::string& name, Action accepted, Action declined) {
    const Ref<Node> sheet = instantiate("Host/" + name, &node());
    for (const auto& [button, action] : {std::pair("btn_yes", accepted), std::pair("btn_close", declined)})
        onClick(sheet->child(button), [sheet, action] {
            sheet->destroy();
            if (action)
                action();
        });
    return *sheet;
}

// The phone's privacy prompt comes once, until it is accepted; declining it leaves the game. The sign-in
// sheet comes at every login; cancelling it lets the player try again from the loading screen.
Routine DesktopHost::logIn() {
    if (asks()) {
        if (!core::privacyAgreed) {
            // The game's own consent dialog: it stores the consent, and refusing it leaves the game.
            const Ref<Node> consent = instantiate(platform::DialogPrivace::kPath, &node(), "Privacy");
            while (consent)
                co_await nextFrame();
            if (!core::privacyAgreed)
                co_return;
        }
        std::optional<bool> signedIn;
        Node& sheet = openSheet(
            "Login", [&signedIn] { signedIn = true; }, [&signedIn] { signedIn = false; });
        sheet.child("text_info").setText(tr("host.login.info"));
        sheet.child("text_account").setText(settings().text("host.account"));
        const Ref<Node> open = &sheet;
        while (open && !signedIn)
            co_await nextFrame();
        if (signedIn != true) {
            send("huaweiCanTouchLogin");
            co_return;
        }
    }
    co_await realSeconds(kAutoReplySeconds);
    send("getPlatformID", settings().text("host.platform"));
    send("getPlayerAccount", settings().text("host.account"));
    if (settings().flag("host.highGrade"))
        send("getHighGradeAccount");
    send("SetPayPlatIndex", settings().text("host.payChannel"));
    if (settings().flag("host.orders"))
        send("SetPayUpMsgToQVService");
    send("SetNeedShowVideoAd", settings().flag("host.videos") ? "1" : "0");
    // Someone who closes the real-name check can start over from the login button.
    send("huaweiCanTouchLogin");
    if (settings().integer("host.age") < kAdultAge)
        send("playerIsUnderAge");
    send("setMyAge", settings().text("host.age"));
}

Routine DesktopHost::playVideo() {
    if (!asks()) {
        co_await realSeconds(kAutoReplySeconds);
        send("watchVideoComplete");
        co_return;
    }
    const Ref<Node> sheet = openSheet("Video", nullptr);
    for (float left = kVideoSeconds; sheet && left > 0; left -= engine::kFrameSeconds) {
        sheet->child("text_info").setText(tr("host.video.left", int(std::ceil(left))));
        sheet->child<Image>("progress").fillAmount = 1 - left / kVideoSeconds;
        co_await nextFrame();
    }
    if (sheet) {
        sheet->destroy();
        send("watchVideoComplete");
    }
}

void DesktopHost::takePayment(const std::string& product, int diamonds, int yuan) {
    const Action paid = [this, product] {
        send("PayResultFromAndroid", "0");
        send("getBillingGold", product);
    };
    if (!asks()) {
        after(kAutoReplySeconds, paid);
        return;
    }
    Node& sheet = openSheet("Payment", paid, [this] { send("CallBackCancelPay"); });
    sheet.child("text_order").setText(tr("host.payment.order", diamonds, yuan));
}

// To the game, a visit to the review page is time spent away from it.
void DesktopHost::showReviewPage() {
    const auto tellScene = [](bool away) { Engine::current().announcePause(away); };
    tellScene(true);
    if (asks())
        openSheet(
            "Review",
            [=, this] {
                tellScene(false);
                send("CommentSuccess");
            },
            [=] { tellScene(false); });
    else
        after(kAutoReplySeconds, [=, this] {
            tellScene(false);
            send("CommentSuccess");
        });
}

// As the phone's exit dialog does, the sheet stops the game behind it until it is answered: a match left
// for it is there again, as it was, when the player stays.
void DesktopHost::askToExit() {
    if (node().find("Exit"))
        return;
    Node& sheet = openSheet(
        "Exit", [] { Engine::current().quit(); }, [this] { send("closeGameEndFrame"); });
    sheet.add<BackCancels>();
    Engine::current().holdFor(sheet);
    // What could not be written is tried once more on the way out, and may still be lost.
    if (const std::string why = core::whyUnsaved(); !why.empty())
        sheet.child("text_info").setText(tr("host.exit.unsaved", why));
}

} // namespace desktop
