#pragma once

#include "core/events.h"
#include "core/match_state.h"
#include "core/profile.h"

namespace core {

// The one game state of a run: the stored profile, the catalogue, the match record, and the values below.
struct GameManager : Profile, Catalogue, MatchState {
    static GameManager& Instance() { return Engine::current().shared<GameManager>(); }

    // Between screens.
    bool g_bNeedShowLevelUp = false;
    int m_nWillChangeLanguage = 0;
    int m_nRefureshShopIndex = 0, m_nRefureshShopPage = 0;
    bool g_bBagShowAll = true;
    bool g_bCanEnterGame = false; // false while the age notice is open

    // The screen's shape.
    bool g_bIsPad = false, g_bIsLongScreen = false;
    static constexpr float fWinsizeDesign = 0.51f;
    static constexpr Vec3 g_vec3LongScreenScale{0.8f};
    bool g_bIsSetWindowSuit = false; // the lobby has fitted itself to the screen in this run

    // Reported by the host.
    std::string m_strPlatformID = "0";
    int m_nPayPlatformIndex = 7;
    bool m_bNeedupPayMsgToQVService = false;
    std::string m_strAccountID, m_strRandAccountID;
    bool m_bIsChannelLogin = false, g_bIsHighLevel = false;
    bool g_bIsNeedVideoAd = true;
    bool g_bIsForCheckApk = true; // a few items show their "_check" pictures

    const CueAttribute& cueInUse() const { return listCueAttribute.at(std::size_t(m_nUseCueIndex.get())); }
};

inline GameManager& game() {
    return GameManager::Instance();
}

// Dialogs and panels shrink on a long screen.
inline void fitLongScreen(Node& node) {
    if (game().g_bIsLongScreen)
        node.scale = GameManager::g_vec3LongScreenScale;
}

} // namespace core
