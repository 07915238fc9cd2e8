/*
 * Trades a typed code for diamonds, gold and bills by asking the payment service. The button
 * starts two routines, the request and a watchdog, which report through ExchangeResult; that
 * method stops them, shows the outcome and credits the grant. The answer is checked in full before
 * anything is added. Result -2 stands for a failed request or one without an answer in time.
 */
#include "platform/dialog_change_code.h"

#include "core/dialog_prompt.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "engine/ui/input_field.h"
#include "platform/services.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using core::game;

constexpr int kGold = 0, kBills = 6, kDiamonds = 17;
// Gold changes by less than this at a time.
constexpr std::int64_t kGoldStep = 100'000'000;
constexpr float kWatchdogSeconds = 7;
constexpr int kFontSize = 55;

// The unsigned case comes first because a value above the signed 64-bit range would wrap in the
// signed read. 3000000000 and 5.0 both give nothing, the first for its size and the second because
// it is a floating-point number.
std::optional<int> integerOf(const nlohmann::json& value) {
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= INT_MAX ? std::optional(int(value.get<std::uint64_t>()))
                                                     : std::nullopt;
    const auto number = value.get<std::int64_t>();
    return number >= INT_MIN && number <= INT_MAX ? std::optional(int(number)) : std::nullopt;
}

// What the answer would add, or nothing when a currency can't take it.
std::optional<Grant> grantOf(const std::vector<int>& types, const std::vector<int>& counts) {
    // `counts` must be as long as `types`. Sums are kept in 64 bits, so two counts of 2000000000
    // bills add up to 4000000000 and are refused instead of overflowing. A negative count refuses
    // the whole answer, while a type outside the three adds nothing.
    std::int64_t diamonds = 0, gold = 0, bills = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (counts[i] < 0)
            return std::nullopt;
        if (types[i] == kGold)
            gold += counts[i];
        else if (types[i] == kBills)
            bills += counts[i];
        else if (types[i] == kDiamonds)
            diamonds += counts[i];
    }
    if (gold >= kGoldStep || bills > INT_MAX || diamonds > INT_MAX)
        return std::nullopt;
    return Grant{int(diamonds), int(gold), int(bills)};
}

// In Chinese "5万", "1.5万", "5千" or the plain digits; in English the digits in groups of three.
std::string amountText(int amount) {
    if (!core::LanguageManager::isChinese()) {
        std::string digits = std::to_string(amount);
        // Commas go in from the right, so the places still to come don't shift: 1234567 becomes
        // 1234,567 and then 1,234,567.
        for (int at = int(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(std::size_t(at), ",");
        return digits;
    }
    const auto shortForm = [](int whole, int unit, const char* word) {
        // Four decimals, with the closing zeros and a bare point cut off: 15000 in units of 10000
        // goes from 1.5000 to 1.5, and 50000 from 5.0000 to 5.
        std::string digits = fmt::format("{:.4f}", double(whole) / unit);
        while (digits.ends_with('0'))
            digits.pop_back();
        if (digits.ends_with('.'))
            digits.pop_back();
        return digits + core::tr(word);
    };
    // Larger units are tried first, and a unit is used when the short form stays exact. 105000000
    // isn't a multiple of 10000000, so it falls to ten thousands as 10500; 12345 stays in plain
    // digits.
    if (amount >= 100'000'000 && amount % 10'000'000 == 0)
        return shortForm(amount, 100'000'000, "online.unit.hundredMillion");
    if (amount >= 10'000 && amount % 1'000 == 0)
        return shortForm(amount, 10'000, "online.unit.tenThousand");
    if (amount >= 1'000 && amount % 1'000 == 0)
        return shortForm(amount, 1'000, "online.unit.thousand");
    return std::to_string(amount);
}

} // namespace

std::optional<ExchangeAnswer> readExchangeAnswer(const std::string& body) {
    // With exceptions off, malformed text gives a discarded value, which isn't an object and so
    // ends here.
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("code"))
        return std::nullopt;
    const auto code = integerOf(answer["code"]);
    if (!code)
        return std::nullopt;
    ExchangeAnswer read{.code = *code, .types = {}, .counts = {}};
    if (*code != 0)
        return read;
    if (!answer.contains("data") || !answer["data"].is_array())
        return std::nullopt;
    for (const auto& item : answer["data"]) {
        if (!item.is_object() || !item.contains("propType") || !item.contains("sendCnt"))
            return std::nullopt;
        const auto type = integerOf(item["propType"]), count = integerOf(item["sendCnt"]);
        if (!type || !count)
            return std::nullopt;
        read.types.push_back(*type);
        read.counts.push_back(*count);
    }
    // Just a test: the sums are worked out again in ExchangeResult.
    if (!grantOf(read.types, read.counts))
        return std::nullopt;
    return read;
}

std::string grantText(const Grant& grant) {
    std::vector<std::string> parts;
    // Currencies without an amount are left out, unless the grant is empty: 10 diamonds alone list
    // one part, while an empty grant lists all three as 0.
    for (const auto& [amount, key] : {std::pair(grant.diamonds, "online.code.diamonds"),
                                      {grant.gold, "online.code.gold"},
                                      {grant.bills, "online.code.bills"}})
        if (amount > 0 || grant == Grant{})
            parts.push_back(core::tr(key, amountText(amount)));
    return core::tr("online.code.granted", fmt::format("{}", fmt::join(parts, core::tr("online.code.separator"))));
}

void DialogChangeCode::onCreate() {
    onClick("btn_close", &DialogChangeCode::CloseDialog);
    onClick("btn_exchangeCode", &DialogChangeCode::SureExchangeCode);
    child<engine::InputField>("input_inputField").editingEnded.connect(*this, [this](const std::string& text) {
        End_InputContent(text);
    });
    showWaiting(false);
    core::fitLongScreen(child("frame"));
}

// The waiting indicator takes the button's place.
void DialogChangeCode::showWaiting(bool waiting) {
    child("obj_waiting").setActive(waiting);
    child("btn_exchangeCode").setActive(!waiting);
}

// A code is as good as the gift it stands for: the log never holds it.
void DialogChangeCode::End_InputContent(const std::string& text) {
    log::debug("文本内容: ({} bytes)", text.size());
    str_exchangeCode = text;
}

void DialogChangeCode::CloseDialog() {
    destroyNode();
}

void DialogChangeCode::SureExchangeCode() {
    if (waiting())
        return;
    if (str_exchangeCode.empty()) {
        core::showPrompt(*node().parent(), core::tr("online.code.empty"), true, kFontSize);
        return;
    }
    showWaiting(true);
    const nlohmann::ordered_json body = {{"userID", game().m_strRandAccountID},
                                         {"cdk", str_exchangeCode},
                                         {"productCode", "1010"},
                                         {"packageChannel", "8"}};
    // Bytes that aren't valid UTF-8 are replaced, where the default handler would throw on what
    // the player typed.
    cor_exchange =
        startRoutine(SendExchangeInfo(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    if (cor_exchange.running())
        cor_askExchangeTimeOut = startRoutine(WiteForExchangeTimeOut());
}

// The body is taken by value because the coroutine's frame must own it across the wait.
Routine DialogChangeCode::SendExchangeInfo(std::string body) {
    const auto call = sendToService("services.payment", kPath,
                                    {.url = {},
                                     .post = true,
                                     .headers = {{"Content-Type", "application/json;charset=utf-8"}},
                                     .body = std::move(body)});
    const engine::HttpCall* const pending = call.get();
    co_await until([pending] { return pending->done; });
    if (!call->error.empty() || call->status != 200) {
        log::warning("the exchange failed: {}", failureOf(*call));
        ExchangeResult(-2, {}, {});
        co_return;
    }
    const auto answer = readExchangeAnswer(call->body);
    if (!answer) {
        // Nothing is reported from here; the watchdog keeps running and ends the wait with -2.
        log::warning("the exchange server's answer can't be read");
        co_return;
    }
    ExchangeResult(answer->code, answer->types, answer->counts);
}

Routine DialogChangeCode::WiteForExchangeTimeOut() {
    co_await seconds(kWatchdogSeconds);
    // Stopped before the result is reported, so a late answer can't credit anything after the
    // player was told there was none.
    cor_exchange.stop();
    ExchangeResult(-2, {}, {});
}

void DialogChangeCode::ExchangeResult(int n_result, const std::vector<int>& types, const std::vector<int>& counts) {
    // The caller is one of these two routines; stopping both keeps the other from reporting a
    // second result.
    cor_askExchangeTimeOut.stop();
    cor_exchange.stop();
    showWaiting(false);
    Node& lobby = *node().parent();
    if (n_result == 0) {
        const std::optional<Grant> grant = grantOf(types, counts);
        // Tested in 64 bits before anything is credited: a balance of 2147483600 and a grant of 60
        // would pass INT_MAX, so the whole grant is refused.
        if (!grant || std::int64_t(game().myDiamond) + grant->diamonds > INT_MAX) {
            core::showPrompt(lobby, core::tr("online.noAnswer"), true, kFontSize);
            return;
        }
        core::DialogPrompt::open(lobby).setPromptInfo(core::tr("online.code.success"), grantText(*grant), true,
                                                      kFontSize, 0);
        if (grant->gold > 0)
            game().myGold(grant->gold, true);
        if (grant->bills > 0)
            game().myBill(grant->bills);
        game().myDiamond += grant->diamonds;
        // Sent after the balances have changed, so listeners see the new amounts. The dialog goes
        // last; the other results leave it open for another try.
        onlineEvents().exchangeCredited.emit();
        destroyNode();
    } else if (n_result == 1) {
        core::DialogPrompt::open(lobby).setPromptInfo(core::tr("online.code.failed"), core::tr("online.code.used"),
                                                      true, kFontSize, 0);
    } else if (n_result == 3) {
        core::DialogPrompt::open(lobby).setPromptInfo(core::tr("online.code.failed"), core::tr("online.code.wrong"),
                                                      true, kFontSize, 0);
    } else if (n_result == -2) {
        core::showPrompt(lobby, core::tr("online.noAnswer"), true, kFontSize);
    } else {
        core::showPrompt(lobby, core::tr("online.code.serverError"), true, kFontSize);
    }
}

} // namespace platform
