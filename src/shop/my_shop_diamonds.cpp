// Diamonds: the packs, a minor's spending limits and the payment order sent before the host pays.
#include "shop/my_shop.h"

#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/stored.h"
#include "lobby/get_reward.h"
#include "lobby/hall_ui_manager.h"
#include "platform/call_android.h"
#include "platform/services.h"
#include "shop/cards.h"

#include <nlohmann/json.hpp>

namespace shop {
namespace {

using core::game;
using core::tr;

std::string bandText(int perPurchase, int perPeriod, int remaining) {
    return tr("shop.topUp.overLimit", perPurchase, perPeriod, remaining);
}

// Joining the account ID into the key gives accounts on the same device separate totals.
std::string totalKey() {
    return game().m_strAccountID + "consumeNum";
}

} // namespace

// Returns the text to show when the purchase is refused, or nothing when it may go ahead.
// periodOver is more than a question: BuyDiamond passes a callback that may start a new period, so
// it must be called only when its answer decides the outcome.
std::optional<std::string> topUpRefusal(int age, int price, int total, const std::function<bool()>& periodOver) {
    if (age <= 7)
        return tr("shop.topUp.under8");
    if (age >= 18)
        return std::nullopt;
    // Ages 8 to 15 get 50 per purchase and 200 per period, ages 16 and 17 get 100 and 400.
    // Reaching a limit exactly is allowed: at age 12, a price of 50 on a total of 150 makes 200
    // and passes.
    const int perPurchase = age <= 15 ? 50 : 100, perPeriod = age <= 15 ? 200 : 400;
    // The order of these tests matters: a price over the single limit is refused without asking
    // periodOver, so it can't renew the period. At age 12, a price of 30 on a total of 180 makes
    // 210, so periodOver is asked; if it says no, the text reports 20 left.
    if (price > perPurchase || (price + total > perPeriod && !periodOver()))
        // A total already past the limit (the player's age band was lowered since) leaves nothing, not less.
        return bandText(perPurchase, perPeriod, std::max(perPeriod - total, 0));
    return std::nullopt;
}

// Diamonds. A minor's purchases are held to the limits of their age band, counted per account over a
// spending period that renews only when a purchase over the period's limit finds it older than 30 days.
void MyShop::BuyDiamond(int nIndex) {
    // A running order blocks another purchase, because SendPaySuccessMsg reads sendMsgIndex after
    // its wait and a second purchase would overwrite it.
    if (nIndex < 0 || nIndex >= int(list_buyDiamondCostRMB.size()) || order_.running())
        return;
    const int price = list_buyDiamondCostRMB[std::size_t(nIndex)];
    int total = prefs().getInt(totalKey(), 0);
    // A damaged total reads as the nearest that purchases could have made.
    if (constexpr int kMostSpent = 1'000'000'000; total < 0 || total > kMostSpent) {
        prefs().reportMalformed(totalKey());
        // The cap also leaves room for price + total below the int maximum of 2,147,483,647.
        total = std::clamp(total, 0, kMostSpent);
    }
    const int age = game().UserAge;
    // The start has to exist before the limits are tested, since TopUpLimits takes a missing start
    // as a finished period.
    if (age <= 17 && !prefs().has(kPeriodStartKey))
        core::storeTime(kPeriodStartKey, engine::now());
    bool renewed = false;
    // The callback keeps its answer in renewed, because topUpRefusal itself returns nothing that
    // tells a renewal from an ordinary pass.
    if (const auto refusal = topUpRefusal(age, price, total, [&] { return renewed = TopUpLimits(); })) {
        if (lobby::hall())
            lobby::hall()->showPrompt(*refusal, true, 32, false);
        return;
    }
    // After a renewal the new period counts from this purchase: an old total of 180 and a price of
    // 30 store 30, not 210.
    if (renewed)
        total = 0;
    prefs().setInt(totalKey(), price + total);
    game().m_nRefureshShopIndex = nNowIndex;
    game().m_nRefureshShopPage = 0;
    if (game().m_bNeedupPayMsgToQVService)
        uploadPayInfo(nIndex);
    else if (platform::CallAndroid::instance)
        platform::CallAndroid::instance->payForDiamond(nIndex, list_buyDiamondGet[std::size_t(nIndex)], price);
}

// Returns true after starting a new period and false while the current one goes on. The caller
// must then drop the old total, which this method doesn't touch.
bool MyShop::TopUpLimits() {
    if (prefs().has(kPeriodStartKey)) {
        const auto start = core::storedTime(kPeriodStartKey);
        if (!start) {
            // A start that can't be read back counts as one made now; the total stands.
            core::storeTime(kPeriodStartKey, engine::now());
            return false;
        }
        // The absolute value treats a start ahead of the clock like one behind it, so a start 40
        // days in the future ends the period too.
        const auto days = std::abs(engine::now().secondsSince(*start)) / 86400;
        log::debug("距离上次充值过了{}天", days);
        if (days <= 30)
            return false;
    }
    core::storeTime(kPeriodStartKey, engine::now());
    return true;
}

void MyShop::uploadPayInfo(int nIndex) {
    sendMsgIndex = nIndex;
    const nlohmann::ordered_json body = {{"goodsID", "com.mivo.zuan" + std::to_string(nIndex)},
                                         {"buyCnt", 1},
                                         {"isPackage", 0},
                                         {"payType", 6},
                                         {"packageChannel", game().m_nPayPlatformIndex},
                                         {"productCode", "1010"}};
    // Holding the routine in order_ is what makes the running check in BuyDiamond work.
    order_ = startRoutine(SendPaySuccessMsg(ChangedInfo(body)));
}

// Asks the payment service for an order, waits for the reply and passes the order's ID to the host
// with the pack. The body is taken by value so that the coroutine owns it.
Routine MyShop::SendPaySuccessMsg(std::string body) {
    const auto call = platform::sendToService(
        "services.payment", kOrderPath,
        {.url = {}, .post = true, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)});
    // The plain pointer stays valid during the wait because call lives in the coroutine's frame
    // until the routine ends.
    const engine::HttpCall* const pending = call.get();
    co_await until([pending] { return pending->done; });
    if (!call->error.empty() || call->status < 200 || call->status >= 300) {
        log::error("the order was not created: {}", platform::failureOf(*call));
        co_return;
    }
    std::optional<std::string> orderId;
    // With exceptions turned off, malformed JSON gives a discarded value that isn't an object, so
    // it ends at the same prompt as a reply without an ID.
    const auto reply = nlohmann::json::parse(call->body, nullptr, false);
    if (reply.is_object() && reply.contains("code")) {
        const auto& code = reply["code"];
        // The code may arrive as the number 0 or the text "0". Each type is checked before get,
        // which throws on a mismatch.
        const bool zero = (code.is_number_integer() && code.get<long long>() == 0) ||
                          (code.is_string() && code.get<std::string>() == "0");
        const auto* data = reply.contains("data") && reply["data"].is_object() ? &reply["data"] : nullptr;
        if (zero && data && data->contains("orderID")) {
            const auto& id = (*data)["orderID"];
            if (id.is_string() && !id.get<std::string>().empty())
                orderId = id.get<std::string>();
            else if (id.is_number_integer())
                orderId = std::to_string(id.get<long long>());
        }
    }
    if (!orderId) {
        if (lobby::hall())
            lobby::hall()->showPrompt(tr("shop.topUp.noAnswer"), false, 55, false);
        co_return;
    }
    // BuyDiamond checked this index against the price list, so the list of diamonds must have an
    // entry for each price.
    const std::size_t p = std::size_t(sendMsgIndex);
    if (platform::CallAndroid::instance)
        platform::CallAndroid::instance->payForDiamond(sendMsgIndex, list_buyDiamondGet[p],
                                                       list_buyDiamondCostRMB[p], *orderId);
}

// Credits a pack to the balance. An index outside the list changes nothing, and the balance is
// raised before the reward is announced and the views are refreshed.
void MyShop::GetRecharge(int nIndex) {
    log::debug("packs {} index {}", list_buyDiamondCostRMB.size(), nIndex);
    if (nIndex < 0 || nIndex >= int(list_buyDiamondGet.size()))
        return;
    const int diamonds = list_buyDiamondGet[std::size_t(nIndex)];
    game().myDiamond += diamonds;
    announce(lobby::RewardDiamond, diamonds);
    refreshAll();
}

} // namespace shop
