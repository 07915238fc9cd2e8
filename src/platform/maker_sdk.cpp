/*
 * Receives the maker's SDK messages and fetches a table of named online parameters over HTTP. The
 * two paths are separate: QVTools turns SDK messages into signals from which ADSDK keeps only a
 * success flag, while MacGetParam sends its own request and fills the table that getParamOf reads.
 * ADSDK has to sit on the same node as QVTools to hear those signals.
 */
#include "platform/maker_sdk.h"

#include "engine/base/strings.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

constexpr std::string_view kParameterPath = "/QVGameServer/app/v1/gameParam/";
constexpr std::size_t kAppKeyLength = 32;
constexpr float kParameterTimeout = 30;

// Capitals are refused as well as a wrong length: a key with "A" in it fails, one with "a" may
// pass.
bool isAppKey(std::string_view key) {
    return key.size() == kAppKeyLength &&
           std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

void QVTools::onMessage(const std::string& method, const std::string& text) {
    // A GetParamBack without text is reported as an error, so listeners to kOnGetParamBack never
    // get an empty answer from here.
    if (method == "GetParamBack")
        (text.empty() ? kOnGetParamError : kOnGetParamBack).emit(text);
    else if (method == "GetParamError")
        kOnGetParamError.emit(text);
}

void QVTools::onPause(bool paused) {
    engine::Host* host = Engine::current().host;
    if (!paused && host)
        engine::guarded([&] { host->call(settings().text("sdk.class"), "OnResume", {}); });
}

// The first object created keeps the place; a later one returns before connecting anything.
void ADSDK::onCreate() {
    if (instance)
        return;
    instance = this;
    qVTools = node().get<QVTools>();
    // Without a QVTools the test stops before the exchange, so isInit stays false; with one, the
    // exchange lets the handlers be connected only once.
    if (!qVTools || std::exchange(isInit, true))
        return;
    qVTools->kOnGetParamBack.connect(*this, [this](const std::string& text) { OnGetParamSuccess(text); });
    qVTools->kOnGetParamError.connect(*this, [this](const std::string& text) { OnGetParamError(text); });
}

void ADSDK::OnGetParamSuccess(const std::string&) {
    GetParam = true;
}

void ADSDK::OnGetParamError(const std::string&) {
    log::debug("在线参数2解析失败");
    GetParam = false;
}

// The advert notifications would finish actions that the game never registers.
void ADSDK::onMessage(const std::string& method, const std::string& text) {
    if (method == "SetOutLimit_Android")
        outLimit_Android = text == "1";
    else if (method == "OnFeedBackClose")
        portraitAllowed = false;
    else if (method == "QvAd_KAdReceivedEvent")
        log::debug("获取{}广告成功", text);
}

void MacGetParam::onCreate() {
    instance = this;
    macQvKey = settings().text("services.appKey");
    if (!settings().text("services.parameters").empty())
        Init();
}

void MacGetParam::Init() {
    const std::string& server = settings().text("services.parameters");
    if (server.empty() || !isAppKey(macQvKey)) {
        log::warning("the online parameters need the server's address and a valid application key");
        return;
    }
    startRoutine(request(server + std::string(kParameterPath) + macQvKey));
}

// The url is taken by value because the routine goes on after Init has returned and its temporary
// string is gone.
Routine MacGetParam::request(std::string url) {
    // A server that never answers would otherwise hold the connection for the whole run.
    const auto call = Engine::current().http.send(
        {.url = std::move(url), .timeoutSeconds = kParameterTimeout, .caFile = settings().text("services.caFile")});
    // The routine's own pointer keeps the call; a copy in the condition would be released twice by GCC 12.
    const engine::HttpCall* const waiting = call.get();
    co_await until([waiting] { return waiting->done; });
    if (call->succeeded())
        takeAnswer(call->body);
    else
        log::warning("the online parameters did not arrive: {}",
                     call->error.empty() ? fmt::format("HTTP {}", call->status) : call->error);
}

// An answer that is refused at any of these tests leaves the earlier table in place.
void MacGetParam::takeAnswer(const std::string& body) {
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("code") || !answer["code"].is_number_integer() ||
        answer["code"].get<int>() != 0)
        return;
    if (!answer.contains("dataList") || !answer["dataList"].is_array())
        return;
    // Built aside and moved in whole, so old and new parameters never mix. Entries without a text
    // name and value are skipped, a repeated name keeps its last value, and an empty dataList
    // empties the table.
    std::map<std::string, std::string> table;
    for (const auto& entry : answer["dataList"])
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string() && entry.contains("value") &&
            entry["value"].is_string())
            table[entry["name"].get<std::string>()] = entry["value"].get<std::string>();
    paramDict = std::move(table);
}

// A parameter whose value is empty can't be told from one that doesn't exist.
std::string MacGetParam::getParamOf(const std::string& key) const {
    const auto found = paramDict.find(key);
    return found == paramDict.end() ? std::string() : found->second;
}

} // namespace platform
