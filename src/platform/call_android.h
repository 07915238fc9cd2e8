#pragma once

#include "core/prelude.h"

namespace platform {

using namespace prelude;

// What the screens say when a payment reported with no shop open has been credited.
std::string missedOrderPrompt(int diamonds);

// Diamonds by pack index.
inline constexpr std::array<int, 6> kPackDiamonds{10, 60, 300, 600, 1280, 3280};

// The game's side of its host: login, rewarded videos, payments, the review page and the exit dialog.
class CallAndroid : public Behaviour {
public:
    static inline Ref<CallAndroid> instance;

    // Set by the open shop: credits a paid pack. With no shop the payment takes the missed-order road.
    struct Till {
        Ref<Behaviour> shop;
        std::function<void(int packIndex)> credit;
    } till;
    // Diamonds of a missed order were added; the screens show it.
    Signal<int> missedOrderCredited;

    static void Call_Login();
    static void Call_AppQuit();
    static void callAndroideshowcomment();
    // `callBack` runs once, when the host reports the video as watched to the end; a later request replaces
    // it. Its screen may be gone by then, so it captures values and Refs, never `this`.
    void showVideoForAndroid(Action callBack, int nRewardType = 0);
    void payForDiamond(int nIndex, int nDiamondCount, int nCostRmb);
    void payForDiamond(int nIndex, int nDiamondCount, int nCostRmb, const std::string& str_orderID);

    void onCreate() override;
    void onMessage(const std::string& method, const std::string& text) override;

private:
    void setMyAge(int age);
    void watchVideoComplete();
    void getBillingGold(int packIndex);
    void getQueryGold(int packIndex);

    Action androidVideoCallback;
    int m_nRewardType = 0;
};

// Sends the back key to the host's exit dialog.
class AndroidBackClick : public Behaviour {
public:
    void onUpdate() override;
};

// Plays a rewarded video and, once it has been watched to the end, calls `method` on `owner` if that still
// lives: a screen closed meanwhile is skipped.
template <class T> void playVideoThen(T& owner, void (T::*method)()) {
    if (CallAndroid::instance)
        CallAndroid::instance->showVideoForAndroid(
            [self = Ref<T>(owner), method] {
                if (self)
                    (self.get()->*method)();
            },
            0);
}

} // namespace platform
