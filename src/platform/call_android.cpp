/*
 * Carries calls from the game to its host and messages from the host back into game state.
 * Outgoing methods end in callHost; incoming text arrives in onMessage, which checks it and picks
 * what to do. A video request leaves its continuation here until the host reports the video as
 * watched, and a reported payment goes to the open shop or, without one, straight to the diamond
 * balance.
 */
#include "platform/call_android.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/loading_scene.h"
#include "engine/base/strings.h"

namespace platform {
namespace {

using core::game;
using core::myLoadingScene;

// Without a host the call does nothing, so callers needn't ask whether one is there.
void callHost(const std::string& method, const std::vector<engine::Host::Argument>& arguments = {}) {
    if (engine::Host* host = Engine::current().host)
        engine::guarded([&] { host->call(settings().text("bridge.class"), method, arguments); });
}

std::string productId(int packIndex) {
    return fmt::format("com.mivo.zuan{}", packIndex);
}

constexpr int kOldestAge = 150;
constexpr std::size_t kLongestAccountId = 128;

// The account id becomes part of stored keys: printable, without blanks, and not too long.
bool isAccountId(std::string_view text) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative and count as
    // blanks.
    return !text.empty() && text.size() <= kLongestAccountId &&
           std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

// Reads the pack from the last character, the counterpart of productId: an ID ending in 3 gives
// pack 3. A last character of 7 gives nothing, since the packs run from 0 to 5.
std::optional<int> packOf(std::string_view product) {
    const int index = product.empty() ? -1 : product.back() - '0';
    return index >= 0 && index < int(kPackDiamonds.size()) ? std::optional(index) : std::nullopt;
}

} // namespace

std::string missedOrderPrompt(int diamonds) {
    return core::tr("online.missedOrder", diamonds);
}

void CallAndroid::onCreate() {
    if (!instance)
        instance = this;
}

void CallAndroid::Call_Login() {
    log::debug("Call_Login is go");
    callHost("showPrivicePrompt");
}

void CallAndroid::Call_AppQuit() {
    log::debug("安卓点击返回按钮");
    callHost("exitGame");
}

void CallAndroid::callAndroideshowcomment() {
    callHost("showcomment");
}

void CallAndroid::showVideoForAndroid(Action callBack, int nRewardType) {
    androidVideoCallback = nullptr;
    androidVideoCallback = std::move(callBack);
    m_nRewardType = nRewardType;
    // The continuation is stored before the host is called, so a report that comes back at once
    // already finds it.
    callHost("showVideo");
}

void CallAndroid::payForDiamond(int nIndex, int nDiamondCount, int nCostRmb) {
    callHost("googlepayCode", {productId(nIndex), nDiamondCount, nCostRmb});
}

void CallAndroid::payForDiamond(int nIndex, int nDiamondCount, int nCostRmb, const std::string& str_orderID) {
    callHost("orderPayCode", {productId(nIndex), nDiamondCount, nCostRmb, str_orderID});
}

// Any other message, and one whose text is malformed, is accepted and ignored: it changes nothing.
void CallAndroid::onMessage(const std::string& method, const std::string& text) {
    // An empty optional compares less than any number, so `number >= 0` also turns away text that
    // isn't a number; `number <= kOldestAge` alone would let it through. An age of 18 passes, 151
    // doesn't.
    const auto number = engine::parseNumber<int>(engine::trimmed(text));
    const auto pack = packOf(text);
    if (method == "setMyAge" && number >= 0 && number <= kOldestAge) {
        setMyAge(*number);
    } else if (method == "getPlatformID" && number >= 0) {
        game().m_strPlatformID = std::to_string(*number);
    } else if (method == "getPlayerAccount" && isAccountId(text)) {
        game().m_strAccountID = text;
        log::debug("strMyAccountID get is {0}, m_strAccountID is {0}", text);
        game().m_bIsChannelLogin = true;
    } else if (method == "getHighGradeAccount") {
        game().g_bIsHighLevel = true;
    } else if (method == "SetPayPlatIndex" && number) {
        game().m_nPayPlatformIndex = *number;
    } else if (method == "SetPayUpMsgToQVService") {
        game().m_bNeedupPayMsgToQVService = true;
    } else if (method == "SetNeedShowVideoAd" && number == 0) {
        // Zero switches the video offers off; other numbers change nothing.
        game().g_bIsNeedVideoAd = false;
    } else if (method == "huaweiCanTouchLogin" && myLoadingScene::instance) {
        myLoadingScene::instance->SetHuaweiCanTouchLogin();
    } else if (method == "watchVideoComplete") {
        watchVideoComplete();
    } else if (method == "getBillingGold" && pack) {
        getBillingGold(*pack);
    } else if (method == "getQueryGold" && pack) {
        getQueryGold(*pack);
    }
}

void CallAndroid::setMyAge(int age) {
    game().UserAge = age;
    log::debug("setMyAge is go");
    if (myLoadingScene::instance)
        myLoadingScene::instance->AndroidShowHallScene();
}

// One video, one reward: a repeated report finds nothing pending. Taken out first, since the continuation
// may ask for another video.
void CallAndroid::watchVideoComplete() {
    if (const Action continuation = std::exchange(androidVideoCallback, nullptr))
        continuation();
}

void CallAndroid::getBillingGold(int packIndex) {
    if (till.shop)
        till.credit(packIndex);
    else
        getQueryGold(packIndex);
}

// The index must have passed packOf, which keeps it inside the table: pack 2 adds 300 diamonds.
// The balance changes before the signal, so listeners already see the new amount.
void CallAndroid::getQueryGold(int packIndex) {
    const int diamonds = kPackDiamonds[std::size_t(packIndex)];
    game().myDiamond += diamonds;
    missedOrderCredited.emit(diamonds);
}

void AndroidBackClick::onUpdate() {
    if (!engine::input().backPressed())
        return;
    log::debug("---调用返回方法---");
    CallAndroid::Call_AppQuit();
}

} // namespace platform
