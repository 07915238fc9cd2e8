#pragma once

#include "core/prelude.h"

namespace lobby {

using namespace prelude;

// The ranked panel: checks the fee, which the matching takes once the rival is found.
class RankWait : public Behaviour {
public:
    static constexpr int m_nPlayCost = 5000;

    void OnMatchPlayer();
    // A completed entry video has paid the fee: the entry runs again.
    void VideoSuccessBack(int nNeedSth);
    void OnClose() { destroyNode(); }
    void OnBuyGoldClick();
    void OnShopClick();
    void OnSettingClick();
    void OnCueBagClick();
    void OnDecorateBagClick();
    void OnGuideClick();

    void onCreate() override;
};

// Waits a random while, invents the rival, takes the entry gold and hands over to the versus splash.
class NowMatching : public Behaviour {
public:
    // Seconds of waiting for a draw from 0 to 999.
    static float matchingWait(int draw);
    // The rival's rank level around the player's, for a draw from 0 to 8.
    static int rivalRank(int myRank, int draw);
    // The matched rival, each draw from the game's random source: any of the ten avatars; a four-digit name
    // from 0100 to 9999 that is not the player's own; and, for a ranked game, a rank around the player's
    // with the opponent's level that follows from it.
    static void drawRivalHead();
    static void drawRivalNick();
    static void drawRivalRank();

    void OnClickClose();
    void ShowVsAnimation();

    void onCreate() override;
    void onUpdate() override;

private:
    Routine StartMatching();

    Job toShowVsAnimation;
    bool m_bNeedPlayMatchingSound = true;
    float fTimePass = 0;
};

// The two avatars face each other; the table loads 1.5 s later.
class VsPlayerAnimation : public Behaviour {
public:
    void GoGameStart();

    void onCreate() override;
};

} // namespace lobby
