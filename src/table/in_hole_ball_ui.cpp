/*
 * Keeps the lists of balls still to pot in step with two rows of icons. The icons are collected on
 * creation and their slots noted at the start; once the groups are known the sides may be
 * exchanged, and each pot then shortens a list and its row together. Lists belong to players but
 * rows to groups, so after an exchange player 1's list goes with the stripes' row. An icon is
 * found by its ball's position in the list, so both must keep the same order.
 */
#include "table/in_hole_ball_ui.h"

#include "core/game_manager.h"
#include "table/ui_manager.h"

namespace table {
namespace {

using core::game;
using core::GameMode;

constexpr int kBlack = 8;
constexpr std::size_t kIconsPerRow = 7;

} // namespace

// From {3, 5}, taking 5 returns 1 and leaves {3}; taking 3 next returns 0 and leaves {8}. A
// repeated call finds nothing and changes nothing.
std::optional<std::size_t> takeOffList(std::vector<int>& list, int ball) {
    const auto found = std::ranges::find(list, ball);
    if (found == list.end())
        return std::nullopt;
    const auto position = std::size_t(found - list.begin());
    list.erase(found);
    if (list.empty())
        list = {kBlack};
    return position;
}

void InHoleBallUIController::configure(const Data& values) {
    values.allowKeys({"spr_textureFor8"});
    spr_textureFor8 = values["spr_textureFor8"].text(spr_textureFor8);
}

void InHoleBallUIController::onCreate() {
    obj_myFrameInfo = &child("obj_myFrameInfo");
    obj_rivalFrameInfo = &child("obj_rivalFrameInfo");
    for (std::size_t k = 0; k < kIconsPerRow; ++k) {
        ballPosLeft.emplace_back(&child("ball" + std::to_string(k + 1)));
        ballPosRight.emplace_back(&child("ball" + std::to_string(k + 9)));
    }
}

void InHoleBallUIController::onStart() {
    left_targetBallPos.clear();
    right_targetBallPos.clear();
    for (std::size_t k = 0; k < kIconsPerRow; ++k) {
        left_targetBallPos.push_back(ballPosLeft[k]->localPosition());
        right_targetBallPos.push_back(ballPosRight[k]->localPosition());
    }
    m_bIsShowBall = false;
}

void InHoleBallUIController::showAllTargetBall() {
    m_bIsShowBall = true;
    const core::GameManager& state = game();
    const bool playerOneTookStripes =
        state.g_nPlayer1OwnSolid == 2 || (state.g_nPlayer1OwnSolid == 0 && state.g_nNowShootPlayerID == 1);
    if (const auto& root = UIManager::Instance())
        root->ShowPlayerTurnInfo(0, 2, playerOneTookStripes ? 1 : 0);
    // The exchange happens at most once, since a second one would swap the lists back. It needs
    // the slots recorded by onStart.
    if (playerOneTookStripes && !swapped_) {
        swapped_ = true;
        std::swap(onTableBallIndexLeft, onTableBallIndexRight);
        for (std::size_t k = 0; k < ballPosLeft.size(); ++k) {
            ballPosLeft[k]->setParent(obj_rivalFrameInfo.get());
            ballPosLeft[k]->setLocalPosition(right_targetBallPos.at(k));
        }
        for (std::size_t k = 0; k < ballPosRight.size(); ++k) {
            ballPosRight[k]->setParent(obj_myFrameInfo.get());
            ballPosRight[k]->setLocalPosition(left_targetBallPos.at(k));
        }
    }
    for (const auto* row : {&ballPosLeft, &ballPosRight})
        for (const Ref<Node>& icon : *row)
            icon->setActive(true);
}

void InHoleBallUIController::hideInHoleBall(int i) {
    const core::GameManager& state = game();
    if (state.inMode({GameMode::Practice, GameMode::Editor}) || i == kBlack || i < 1 || i > 15)
        return;
    const bool solid = i < kBlack;
    const bool stripesOnLeft = state.g_nPlayer1OwnSolid == 2;
    // With player 1 on stripes, ball 3 is looked up in the right list, yet its icon is still in
    // ballPosLeft, the solids' row.
    std::vector<int>& list = solid == stripesOnLeft ? onTableBallIndexRight : onTableBallIndexLeft;
    std::vector<Ref<Node>>& row = solid ? ballPosLeft : ballPosRight;
    const std::optional<std::size_t> k = takeOffList(list, i);
    if (!k)
        return;
    // A list of just the 8 means the group's last ball has gone.
    if (list != std::vector<int>{kBlack} && *k < row.size()) {
        row[*k]->destroy();
        row.erase(row.begin() + std::ptrdiff_t(*k));
    } else if (row.empty()) {
        log::debug("Error!");
    } else {
        // The group is down: the last icon turns into the black ball instead of going.
        row.front()->setPicture(spr_textureFor8);
    }
    layOut();
}

// Closes the gap a removed icon leaves: the remaining ones move up to the first slots of the side
// their row is on.
void InHoleBallUIController::layOut() {
    const bool swapped = m_bIsShowBall && swapped_;
    const auto place = [](std::vector<Ref<Node>>& row, const std::vector<Vec3>& slots) {
        for (std::size_t k = 0; k < row.size() && k < slots.size(); ++k)
            row[k]->setLocalPosition(slots[k]);
    };
    place(ballPosLeft, swapped ? right_targetBallPos : left_targetBallPos);
    place(ballPosRight, swapped ? left_targetBallPos : right_targetBallPos);
}

} // namespace table
