#pragma once

#include "core/audio_manager.h"
#include "support/test_game.h"
#include "table/cue_ball_controller.h"
#include "table/cue_degree_rotate.h"
#include "table/in_hole_ball_ui.h"
#include "table/power_slider.h"
#include "table/spin_picker.h"
#include "table/ui_manager.h"

#include <nlohmann/json.hpp>

namespace support {

// The table screen opened in a game mode, with the pieces of it that the tests reach.
struct TableScreen {
    TestGame game;

    explicit TableScreen(int mode, drive::Options options = {}) : game(std::move(options)) {
        game.expectProblem("UserHead/"); // the avatars are drawn elsewhere
        game.run(fmt::format("start {}", mode));
    }

    core::GameManager& state() { return core::game(); }
    table::UIManager& root() { return *table::UIManager::Instance(); }
    table::MyShootSide& picker() { return *root().m_myShotSideControl; }
    table::myNewSlider& slider() { return *root().slider(); }
    table::InHoleBallUIController& bars() {
        return scene().need("obj_PotedBallsGUI").need<table::InHoleBallUIController>();
    }

    // Gives the slider a cue ball with a cue aimed along +x, and the player the cue.
    table::CueBallController& holdCue(int cuePower) {
        Node& cueBall = scene().need("CueBall");
        auto& controller = cueBall.need<table::CueBallController>();
        Node& cue = *controller.obj_cue;
        cue.setWorldPosition({-3.5f, 0.2f, -0.5f});
        controller.lastShotDirection = controller.vec3_shotDirection = {1, 0, 0};
        slider().m_myCueControllerScript = &controller;
        state().m_nCuePower = cuePower;
        slider().TestForSetMaxCue();
        state().hasCueInMyHand = true;
        return controller;
    }
};

} // namespace support
