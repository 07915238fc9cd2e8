#pragma once

#include "core/prelude.h"

#include <map>

namespace platform {

using namespace prelude;

// The maker's SDK talks to this node. Its reports on the online parameters become events, which the facade
// below hears; its other messages (an advert gift, the rating tip's answers, the big picture opening and
// closing, feedback sent, a review status) ask nothing of this game and are let pass.
class QVTools : public Behaviour {
public:
    Signal<const std::string&> kOnGetParamBack, kOnGetParamError;

    void onMessage(const std::string& method, const std::string& text) override;
    // Coming back to the foreground tells the SDK.
    void onPause(bool paused) override;
};

// The game's side of the maker's SDK: whether the online parameters arrived, and a few switches.
class ADSDK : public Behaviour {
public:
    static inline Ref<ADSDK> instance;

    Ref<QVTools> qVTools;
    bool isInit = false;
    bool GetParam = false;
    bool outLimit_Android = false;
    // The screen may turn to either landscape side, never to portrait.
    bool portraitAllowed = false;

    void OnGetParamSuccess(const std::string& text);
    void OnGetParamError(const std::string& text);

    void onCreate() override;
    void onMessage(const std::string& method, const std::string& text) override;
};

// The online parameters, fetched from the parameter server when asked for.
class MacGetParam : public Behaviour {
public:
    static inline Ref<MacGetParam> instance;

    std::map<std::string, std::string> paramDict;
    // 32 lower-case hexadecimal digits; empty or malformed, no request is sent.
    std::string macQvKey;

    void Init();
    // Empty when there is no such parameter.
    std::string getParamOf(const std::string& key) const;
    // Takes the server's answer into the table: only a readable one with code 0 replaces it.
    void takeAnswer(const std::string& body);

    void onCreate() override;

private:
    Routine request(std::string url);
};

// A watch companion, which this game does not have.
struct AppleWatchSupport {
    static bool IsSupported() { return false; }
};

} // namespace platform
