/*
 * Builds the reward popup, in a plain form that closes on a tap and a form that offers a video.
 * Callers get it from openReward and then fill it with one of the two setRewardInfo forms, which
 * also remember the type and count that a video would repeat. A finished video grants that reward,
 * destroys the popup and opens a plain one in its place. Closing the plain form runs the caller's
 * callback and tells the lobby, and in lucky-target mode restarts the table.
 */
#include "lobby/get_reward.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "lobby/hall_ui_manager.h"
#include "lobby/lobby_events.h"
#include "platform/call_android.h"
#include "table/ui_manager.h"

namespace lobby {
namespace {

using core::game;

constexpr float kSideSlot = 75, kFarSlot = 150;
// The item kinds of the four-slot form.
constexpr int kCueKind = 6, kShotKind = 7, kInHoleKind = 8, kTableKind = 9;

constexpr const char* kCuePictures = "Hall/CueIcon/";
constexpr const char* kShotPictures = "Shop/ShootSpecial/spr_shootSketch";
constexpr const char* kInHolePictures = "Shop/InholeSpecial/spr_inholeSketch";
constexpr const char* kTablePictures = "Shop/Table/btn_tableSmall_";

void placeX(Node& slot, float x) {
    slot.setLocalPosition(x, slot.localPosition().y);
}

} // namespace

// Null when the popup could not be loaded, so callers test the result before filling it in.
GetReward* openReward(Node& parent, bool videoVariant) {
    const bool video = videoVariant && game().g_bIsNeedVideoAd;
    Node* popup = core::LoadPrefebs(video ? kRewardVideoPopup : kRewardPopup, parent);
    return popup ? &popup->need<GetReward>() : nullptr;
}

void GetReward::onCreate() {
    core::playSound(core::Sound::GetReward);
    // Both layouts share this class, and the video button tells them apart. Only the plain one
    // listens for a tap to close.
    if (Node* video = node().findDeep("btn_videoReward")) {
        bHasVideo = true;
        onClick(*video, &GetReward::ShowVideo);
        onClick("btn_normalReward", &GetReward::GetRewardNormal);
    } else {
        onClick("tapArea", &GetReward::ClickForClose);
    }
}

void GetReward::onUpdate() {
    // A layout without the hint can be closed from the first update; with it, taps are ignored
    // until the hint is fully opaque.
    if (!bCanClose)
        if (Node* hint = node().findDeep("spr_showClickClose"); !hint || hint->alpha >= 1)
            bCanClose = true;
}

// Maps a reward code to its picture: 0 to 5 are the RewardType values, and cues start at 10, shot
// effects at 1000, in-hole effects at 2000 and tables at 3000, each followed by the index in its
// list. Code 16 is thus the cue at index 6. A code in a gap or past the end of a list gives an
// empty path, and showCurrency then keeps the layout's picture.
std::string GetReward::pictureOf(int code) {
    const auto& g = game();
    if (code >= 0 && code <= RewardEnergy)
        return (code == RewardTicket || code == RewardExp)
                   ? core::LanguageManager::GetLanguageImagePath("spr_property_" + std::to_string(code))
                   : "Hall/spr_property_" + std::to_string(code);
    if (code >= 10 && code < 10 + int(g.listCueAttribute.size()))
        return kCuePictures + g.listCueAttribute[std::size_t(code - 10)].strCueIndex;
    if (code >= 1000 && code < 1000 + int(g.listShootSpecial.size()))
        return kShotPictures + g.listShootSpecial[std::size_t(code - 1000)].strIndex;
    if (code >= 2000 && code < 2000 + int(g.listInHoleSpecial.size()))
        return kInHolePictures + g.listInHoleSpecial[std::size_t(code - 2000)].strIndex;
    if (code >= 3000 && code < 3000 + int(g.listTableAttribute.size()))
        return kTablePictures + g.listTableAttribute[std::size_t(code - 3000)].strTableIndex;
    return {};
}

void GetReward::showCurrency(Node& slot, int code) {
    if (const std::string picture = pictureOf(code); !picture.empty())
        slot.child("spr_reward").setPicture(picture);
}

void GetReward::setRewardInfo(int nRewardType, int nRewardCount) {
    const auto slots = numbered("obj_reward");
    // This form shows a single reward, so only slot 0 stays and is centred.
    for (std::size_t i = 1; i < slots.size(); ++i)
        slots[i]->setActive(false);
    m_nRewardType = nRewardType;
    m_nRewardCount = nRewardCount;
    Node& slot = *slots.at(0);
    placeX(slot, 0);
    slot.child("txt_reward").setText(std::to_string(nRewardCount));
    showCurrency(slot, nRewardType);
    if (nRewardType == RewardGold)
        bIsPlusGold = true;
}

void GetReward::setRewardInfo(int nRewardGold, int nRewardType, int nRewardCount, int nRewardTicket,
                              const std::string& nRewardProp, int nPropType) {
    // Only this type and count are kept for a video to repeat; the gold, the tickets and the item
    // are not.
    m_nRewardType = nRewardType;
    m_nRewardCount = nRewardCount;
    const auto slots = numbered("obj_reward");
    Node &gold = *slots.at(0), &currency = *slots.at(1), &tickets = *slots.at(2), &item = *slots.at(3);
    bIsPlusGold = nRewardGold != 0;
    gold.setActive(nRewardGold != 0);
    currency.setActive(nRewardCount != 0);
    tickets.setActive(nRewardTicket != 0);
    // Counts the empty slots among gold, currency and tickets; it decides where the others stand
    // when there is no item.
    const int hidden = (nRewardGold == 0) + (nRewardCount == 0) + (nRewardTicket == 0);
    gold.child("txt_reward").setText(std::to_string(nRewardGold));
    currency.child("txt_reward").setText(std::to_string(nRewardCount));
    tickets.child("txt_reward").setText(std::to_string(nRewardTicket));
    item.child("txt_reward").setText(nRewardProp);
    if (nRewardProp.empty()) {
        item.setActive(false);
        if (hidden == 1) {
            if (nRewardGold == 0)
                placeX(currency, -kSideSlot), placeX(tickets, kSideSlot);
            else if (nRewardCount == 0)
                placeX(gold, -kSideSlot), placeX(tickets, kSideSlot);
        } else if (hidden == 2) {
            // Only one of the three is visible, so all can be centred without finding out which.
            placeX(gold, 0), placeX(currency, 0), placeX(tickets, 0);
        } else if (hidden == 0) {
            // All three are shown: the currency at -150, the gold in the middle and the tickets at
            // 150.
            placeX(gold, 0), placeX(currency, -kFarSlot), placeX(tickets, kFarSlot);
        }
    } else {
        item.setActive(true);
        // Below 6 the kind is a currency code and nRewardProp is the text shown beside it. From 6
        // to 9 nRewardProp ends the picture's path and the count is 1: kind 7 with "3" gives
        // "Shop/ShootSpecial/spr_shootSketch3".
        if (nPropType < kCueKind) {
            showCurrency(item, nPropType);
        } else if (nPropType <= kTableKind) {
            item.child("txt_reward").setText("1");
            static constexpr const char* prefixes[] = {kCuePictures, kShotPictures, kInHolePictures,
                                                       kTablePictures};
            item.child("spr_reward").setPicture(prefixes[nPropType - kCueKind] + nRewardProp);
        }
    }
    // Diamonds keep the picture that the layout has in this slot.
    if (nRewardType != RewardDiamond)
        showCurrency(currency, nRewardType);
}

void GetReward::ShowVideo() {
    if (!platform::CallAndroid::instance)
        return;
    platform::CallAndroid::instance->showVideoForAndroid([popup = Ref<GetReward>(this)] {
        // Once: a later report of the same video finds the popup gone.
        if (popup)
            popup->GetVideoReward();
    });
}

void GetReward::GetVideoReward() {
    // Copied, as the parent is below, before the node is destroyed, because the plain popup needs
    // them afterwards.
    const int type = m_nRewardType, count = m_nRewardCount;
    if (type == RewardTicket)
        game().myTicket += count;
    else if (type == RewardDiamond)
        game().myDiamond += count;
    else if (type == RewardGold)
        game().myGold(count, true);
    Node* parent = node().parent();
    destroyNode();
    // With the lobby open the new popup goes under its node; otherwise it takes the parent of this
    // one.
    if (HallUIManager* lobby = hall()) {
        lobby->updateProperty();
        parent = &lobby->node();
    }
    if (GetReward* plain = parent ? openReward(*parent, false) : nullptr)
        plain->setRewardInfo(type, count);
}

void GetReward::ClickForClose() {
    if (bHasVideo || !bCanClose)
        return;
    // Set only when the reward includes gold, so other rewards close without the coin sound.
    if (bIsPlusGold) {
        bIsPlusGold = false;
        core::playSound(core::Sound::GetGold);
    }
    // The callback runs while the popup still exists, and from a copy, so it may clear or replace
    // act_afterClose.
    if (const Action after = act_afterClose)
        after();
    destroyNode();
    // An open shop shows what was just granted; a lucky-target prize leads to the next shot.
    lobbyEvents().rewardClosed.emit();
    if (table::UIManager* root = table::UIManager::Instance().get();
        root && game().nGameMode == core::GameMode::LuckyTarget)
        root->restartGame();
}

} // namespace lobby
