#pragma once

#include "core/prelude.h"

namespace platform {

using namespace prelude;

// What an accepted code grants, by currency; other item types are left out.
struct Grant {
    int diamonds = 0, gold = 0, bills = 0;
    bool operator==(const Grant&) const = default;
};

// The exchange server's answer: its code and, for code 0, the item types and counts in the order given.
// Nothing when the answer can't be read, holds a negative count, or one larger than its currency takes.
struct ExchangeAnswer {
    int code = 0;
    std::vector<int> types, counts;
};
std::optional<ExchangeAnswer> readExchangeAnswer(const std::string& body);

// The sentence that names what was credited, in the player's language: "获得20钻石，5万金币，5千钞票".
// Nothing credited is named by all three at 0.
std::string grantText(const Grant& grant);

// Redeems a gift code with the payment server, which answers with what it grants. A request runs for at
// most 7 seconds; a second press meanwhile is ignored.
class DialogChangeCode : public Behaviour {
public:
    static constexpr const char* kName = "DialogChangeCode";
    static constexpr const char* kPath = "/cdk/exchange/single";

    void SureExchangeCode();
    // 0 success, 1 used, 3 wrong, -2 no answer, anything else the server's failure.
    void ExchangeResult(int n_result, const std::vector<int>& types, const std::vector<int>& counts);
    bool waiting() const { return cor_exchange.running(); }

    void onCreate() override;

private:
    void CloseDialog();
    void End_InputContent(const std::string& text);
    Routine SendExchangeInfo(std::string body);
    Routine WiteForExchangeTimeOut();
    void showWaiting(bool waiting);

    std::string str_exchangeCode;
    Job cor_exchange, cor_askExchangeTimeOut;
};

} // namespace platform
