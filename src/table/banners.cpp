/*
 * Shows the short-lived banners of a game: each component looks up its child pictures on creation
 * and starts a timer that destroys its node. A separate call then chooses the pictures through
 * those stored references, so creation has to come first, and the display time runs from creation
 * rather than from that call. For turns and runs, free functions turn the numbers into picture
 * names without touching a node. The high rating alone keeps a shared reference to its current
 * instance.
 */
#include "table/banners.h"

#include "core/audio_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"

namespace table {
namespace {

constexpr float kBannerSeconds = 2, kRunBannerSeconds = 2.5f;
constexpr int kSmallRunUpTo = 4;

void showLetteredOrNothing(Node& node, const std::string& name) {
    if (name.empty())
        node.need<Image>().setPicture("");
    else
        core::showLettered(node, name);
}

} // namespace

// The index digits are joined straight onto the names. Player 1, action 2, type 0 gives
// "spr_player21", "spr_action20" and "spr_player1_action20". The action picture depends on the
// player for action 1 but on the type for action 2.
TurnBannerPictures turnBannerPictures(int p, int a, int t) {
    const std::string player = std::to_string(p);
    switch (a) {
    case 0: return {"spr_player" + player, "spr_action0", "spr_player" + player + "_action0"};
    case 1: return {"spr_player1" + player, "spr_action1" + player, "spr_player" + player + "_action1"};
    case 2:
        return {"spr_player2" + player, "spr_action2" + std::to_string(t),
                "spr_player" + player + "_action2" + std::to_string(t)};
    default: return {"spr_player", "spr_action", ""};
    }
}

void PlayerTurnInfo::onCreate() {
    spr_playerInfo = &child("spr_playerInfo");
    spr_actionInfo = &child("spr_actionInfo");
    spr_totalInfo = &child("spr_totalInfo");
    after(kBannerSeconds, [this] { destroyNode(); });
}

void PlayerTurnInfo::SetShowType(int nPlayerIndex, int nActionIndex, int nType) {
    const TurnBannerPictures pictures = turnBannerPictures(nPlayerIndex, nActionIndex, nType);
    showLetteredOrNothing(*spr_actionInfo, pictures.action);
    showLetteredOrNothing(*spr_playerInfo, pictures.player);
    showLetteredOrNothing(*spr_totalInfo, pictures.total);
}

void HighRate::onCreate() {
    instance = this;
    spr_mainImg = &child("spr_mainImg");
    after(kBannerSeconds, [this] { destroyNode(); });
}

void HighRate::onDestroy() {
    // A newer banner may have taken over instance while this one was waiting for its timer;
    // without the test, the old one would clear the newer one's reference.
    if (instance.get() == this)
        instance = nullptr;
}

void HighRate::SetRateType(int nType) {
    core::showLettered(*spr_mainImg, "spr_highRate" + std::to_string(nType));
}

void HoleRate::onCreate() {
    spr_mainImg = &child("spr_mainImg");
    spr_effectImg = &child("spr_effectImg");
    after(kBannerSeconds, [this] { destroyNode(); });
}

void HoleRate::SetRateType(int nType) {
    const std::string picture = "spr_great" + std::to_string(nType);
    core::showLettered(*spr_mainImg, picture);
    // Type 0 leaves the effect picture as it was; higher types show the same picture on both
    // nodes.
    if (nType > 0)
        core::showLettered(*spr_effectImg, picture);
}

// Runs up to 4 have their own digit folder and words. From 10 on the number is split, so 12 gives
// the digits 1 and 2; two digits cover runs up to 99.
RunBannerPictures runBannerPictures(int n) {
    if (n <= kSmallRunUpTo)
        return {"", "GameAnimations/liangan2-4/spr_num" + std::to_string(n), "2liangan", "2liangan2-3"};
    const std::string digits = "GameAnimations/liangan5-8/spr_num";
    if (n <= 9)
        return {"", digits + std::to_string(n), "liangan", "liangan-2-3"};
    return {digits + std::to_string(n / 10), digits + std::to_string(n % 10), "liangan", "liangan-2-3"};
}

void ConnectingShow::onCreate() {
    spr_numsInfo0 = &child("spr_numsInfo0");
    spr_numsInfo = &child("spr_numsInfo");
    ImageAry = numbered("ImageAry");
    after(kRunBannerSeconds, [this] { destroyNode(); });
}

void ConnectingShow::SetShowType(int nNums) {
    const RunBannerPictures pictures = runBannerPictures(nNums);
    // With fewer than two word nodes the words are left out, but the number and the sound still
    // follow.
    if (ImageAry.size() >= 2) {
        core::showLettered(*ImageAry[0], pictures.firstWord);
        core::showLettered(*ImageAry[1], pictures.secondWord);
    }
    if (!pictures.tens.empty()) {
        spr_numsInfo0->setActive(true);
        core::PoolManager::SetImageNativeSize(pictures.tens, spr_numsInfo0->need<Image>());
    }
    core::PoolManager::SetImageNativeSize(pictures.units, spr_numsInfo->need<Image>());
    core::playSound(nNums == 2 ? core::Sound::ConnectCount2 : core::Sound::ConnectCount3);
}

} // namespace table
