#pragma once

#include "core/prelude.h"
#include "engine/device/date_time.h"

namespace platform {

using namespace prelude;

// What an identity number says of its holder.
struct IdentityCheck {
    int result = -1;      // 1 adult, 0 minor, -1 not a valid number, -2 no name
    std::string birthday; // eight digits, year, month, day, once the number has the right length
    int age = 0;          // for 1 and 0
};

// An 18-character number holds the birth date from its 7th character on, a 15-character one the date
// without its century, which is 19. The age is the difference of the calendar years, except in the year
// of the 18th birthday, where it is 18 from the birthday on and 17 before it.
IdentityCheck checkIdentity(std::string_view name, std::string_view id, const engine::DateTime& today);

// The real-name check: a name and an identity number, confirmed by the verification service. An adult goes
// on to the lobby, a minor is told that the game may not be played. A request runs for at most 7 seconds.
class DialogRealName : public Behaviour {
public:
    static constexpr const char* kPath = "UI/DialogRealName";
    static constexpr const char* kPath_ = "/api/rn/check/mivo";

    // 1 adult, 0 minor, -1 invalid number, -2 empty name.
    int GetIDIsAudlt(const std::string& strID) const;
    static std::string Md5Sum(const std::string& text);
    // Shows the outcome: 1 verified adult, 0 verified minor, -1 refused, -2 no answer.
    void AuthenticationRealname(int nResultType);
    bool waiting() const { return cor_realName.running(); }

    void onCreate() override;

private:
    void ReturnToStartPage();
    void ToAuthentication();
    void End_InputContent0(const std::string& text);
    void End_InputContent1(const std::string& text);
    Routine SendRealnameInfo(std::string diviceID, std::string name, std::string idCard);
    Routine WiteForRealNameTimeOut();
    void showWaiting(bool waiting);
    void prompt(const std::string& text, int fontSize = 55, bool exit = false);

    std::string str_name, str_id;
    Job cor_realName, cor_askRealNameTimeOut;
};

} // namespace platform
