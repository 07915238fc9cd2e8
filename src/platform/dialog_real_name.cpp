/*
 * Checks a typed name and identity number on the device, has a remote service confirm them, and
 * lets the player on or turns them away. A press runs the local check first; if that passes, one
 * routine sends the request and a second one limits the wait. The outcome of a request goes
 * through AuthenticationRealname, which ends both routines and either closes the dialog or leaves
 * it open for another try. Birth date, age and verified state enter the shared game state only
 * between the service's confirmation and that last step.
 */
#include "platform/dialog_real_name.h"

#include "core/age_gate.h"
#include "core/dialog_prompt.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "engine/base/strings.h"
#include "engine/ui/input_field.h"
#include "platform/services.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using core::game;
using core::myLoadingScene;

constexpr int kAdultAge = 18, kOldestAge = 120;
constexpr float kRequestSeconds = 3, kWatchdogSeconds = 7;

// The cast to unsigned char matters: std::toupper is undefined for negative values, which bytes of
// non-ASCII text can be.
std::string upperCased(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// The service's verdict: refused, or accepted with a status. Nothing when the answer can't be read.
struct Verdict {
    bool refused = false;
    int status = 0;
};

std::optional<Verdict> verdictOf(const std::string& body) {
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("errcode") || !answer["errcode"].is_number_integer())
        return std::nullopt;
    // Read as 64 bits, because 4294967296 cut down to an int would be 0 and pass for success.
    if (answer["errcode"].get<std::int64_t>() != 0)
        return Verdict{.refused = true};
    const nlohmann::json* status = &answer;
    // Walks down to data.result.status. Each level is tested before it is entered, since
    // operator[] on a const object must not be given a missing key.
    for (const char* key : {"data", "result", "status"}) {
        if (!status->is_object() || !status->contains(key))
            return std::nullopt;
        status = &(*status)[key];
    }
    // The range is tested before narrowing: 4294967297 would otherwise turn into status 1.
    if (!status->is_number_integer() || status->get<std::int64_t>() < INT_MIN ||
        status->get<std::int64_t>() > INT_MAX)
        return std::nullopt;
    return Verdict{.status = status->get<int>()};
}

} // namespace

IdentityCheck checkIdentity(std::string_view name, std::string_view id, const engine::DateTime& today) {
    if (name.empty())
        return {.result = -2, .birthday = {}};
    IdentityCheck check;
    // Both lengths end in the same eight-digit form: "19900307" is taken as it stands, "900307"
    // gets its century in front. Any other length leaves result at -1 and the birthday empty.
    if (id.size() == 18)
        check.birthday = id.substr(6, 8);
    else if (id.size() == 15)
        check.birthday = "19" + std::string(id.substr(6, 6));
    else
        return check;
    if (!engine::isDigits(check.birthday))
        return check;
    const int year = *engine::parseNumber<int>(check.birthday.substr(0, 4));
    // With today in 2024, birth years 1904 to 2024 pass; others keep result -1, though the
    // birthday is already filled in.
    if (year < today.year() - kOldestAge || year > today.year())
        return check;
    const bool adult = core::GetIDIsAudlt(check.birthday, today) == core::Age::Adult;
    check.result = adult ? 1 : 0;
    // Born 2006-06-01 and asked on 2024-05-01, the years differ by 18 but the holder is still a
    // minor, so the age is 17; from 1 June on it is 18.
    check.age = today.year() - year == kAdultAge ? (adult ? kAdultAge : kAdultAge - 1) : today.year() - year;
    return check;
}

void DialogRealName::onCreate() {
    onClick("btn_close", &DialogRealName::ReturnToStartPage);
    onClick("btn_toAuthentication", &DialogRealName::ToAuthentication);
    child<engine::InputField>("input_name").editingEnded.connect(*this, [this](const std::string& text) {
        End_InputContent0(text);
    });
    child<engine::InputField>("input_id").editingEnded.connect(*this, [this](const std::string& text) {
        End_InputContent1(text);
    });
    showWaiting(false);
    core::fitLongScreen(child("frame"));
}

// The waiting indicator takes the button's place.
void DialogRealName::showWaiting(bool waiting) {
    child("obj_waiting").setActive(waiting);
    child("btn_toAuthentication").setActive(!waiting);
}

// The texts are a name and an identity number, which the log never holds.
void DialogRealName::End_InputContent0(const std::string& text) {
    log::debug("文本内容: ({} bytes)", text.size());
    str_name = text;
}

void DialogRealName::End_InputContent1(const std::string& text) {
    log::debug("文本内容: ({} bytes)", text.size());
    str_id = text;
}

int DialogRealName::GetIDIsAudlt(const std::string& strID) const {
    return checkIdentity(str_name, strID, engine::now()).result;
}

std::string DialogRealName::Md5Sum(const std::string& text) {
    return engine::md5Hex(text);
}

void DialogRealName::ReturnToStartPage() {
    destroyNode();
}

void DialogRealName::ToAuthentication() {
    if (waiting())
        return;
    const int result = GetIDIsAudlt(str_id);
    if (result == -1 || result == -2) {
        prompt(core::tr(result == -1 ? "online.realName.badId" : "online.realName.noName"));
        return;
    }
    showWaiting(true);
    // The routine takes its texts by value, so edits made while it waits don't change what is sent
    // or stored. The watchdog is started only if the request is still running afterwards.
    cor_realName = startRoutine(SendRealnameInfo(Md5Sum(Engine::current().device.uniqueId()), str_name, str_id));
    if (cor_realName.running())
        cor_askRealNameTimeOut = startRoutine(WiteForRealNameTimeOut());
}

// The birth date and the age are stored only once the service has confirmed the number.
Routine DialogRealName::SendRealnameInfo(std::string diviceID, std::string name, std::string idCard) {
    log::debug("SendRealnameInfo is go");
    idCard = upperCased(std::move(idCard));
    // The url stays empty here because sendToService builds it from the setting and the path.
    const auto call =
        sendToService("services.realname", kPath_,
                      {.url = {},
                       .post = true,
                       .body = engine::formEncode({{"ai", diviceID}, {"name", name}, {"idNum", idCard}}),
                       .timeoutSeconds = kRequestSeconds});
    const engine::HttpCall* const pending = call.get();
    co_await until([pending] { return pending->done; });
    if (!call->succeeded()) {
        log::warning("the real-name check failed: {}", failureOf(*call));
        AuthenticationRealname(-2);
        co_return;
    }
    const auto verdict = verdictOf(call->body);
    // No outcome is reported here, so the waiting indicator stays until the watchdog ends the wait
    // with -2. A status other than 0, 1 or 2 ends the same way.
    if (!verdict) {
        log::warning("the real-name service's answer can't be read");
        co_return;
    }
    if (verdict->refused) {
        AuthenticationRealname(-1);
        co_return;
    }
    log::debug("status:{}", verdict->status);
    if (verdict->status == 2) {
        AuthenticationRealname(-1);
    } else if (verdict->status == 0 || verdict->status == 1) {
        // Computed again from the values that were sent, not from the input fields, which may have
        // changed during the wait.
        const IdentityCheck check = checkIdentity(name, idCard, engine::now());
        if (check.result != 0 && check.result != 1) {
            AuthenticationRealname(-1);
            co_return;
        }
        core::playerBirthday = check.birthday;
        game().UserAge = check.age;
        core::realNamePassed = true;
        core::verifiedAge = check.result == 1 ? core::kVerifiedAdult : core::kVerifiedMinor;
        AuthenticationRealname(check.result);
    }
}

Routine DialogRealName::WiteForRealNameTimeOut() {
    co_await seconds(kWatchdogSeconds);
    cor_realName.stop();
    AuthenticationRealname(-2);
}

// The prompt goes to the loading scene or to the dialog's parent, never to the dialog itself, so
// it can outlast destroyNode. With neither present nothing is shown.
void DialogRealName::prompt(const std::string& text, int fontSize, bool exit) {
    if (myLoadingScene::instance)
        myLoadingScene::instance->showPrompt(text, true, fontSize, exit);
    else if (Node* screen = node().parent())
        core::showPrompt(*screen, text, true, fontSize, exit);
}

// Stopping both routines first keeps a late answer or the watchdog from reporting a second
// outcome. Results 0 and 1 close the dialog; -2 and the rest bring the button back for another
// try.
void DialogRealName::AuthenticationRealname(int nResultType) {
    cor_askRealNameTimeOut.stop();
    cor_realName.stop();
    showWaiting(false);
    if (nResultType == 0) {
        prompt(core::tr("online.realName.minor"), 50, true);
        destroyNode();
    } else if (nResultType == 1) {
        if (myLoadingScene::instance) {
            myLoadingScene::instance->androidRealNameSuccess();
        } else {
            onlineEvents().verifiedInLobby.emit();
            prompt(core::tr("online.realName.adult"));
        }
        destroyNode();
    } else if (nResultType == -2) {
        prompt(core::tr("online.noAnswer"));
    } else {
        prompt(core::tr("online.realName.refused"));
    }
}

} // namespace platform
