#pragma once

#include "engine/widgets.h"

// The engine's everyday names, for every folder of the game: each says `using namespace prelude`.
namespace prelude {

namespace log = engine::log;

using engine::Action, engine::Behaviour, engine::Job, engine::Node, engine::Ref, engine::Routine, engine::Signal;
using engine::Button, engine::Image, engine::Text;
using engine::Color, engine::Data, engine::Ease, engine::Engine, engine::Vec2, engine::Vec3;
using engine::gameTime, engine::instantiate, engine::loadScene, engine::prefs, engine::rng, engine::scene,
    engine::screenSize, engine::settings;
using engine::nextFrame, engine::realSeconds, engine::seconds, engine::until;

} // namespace prelude

namespace core {

using namespace prelude;

inline constexpr const char* kLoadingScene = "myLoadingScene";
inline constexpr const char* kHallScene = "myHall";
inline constexpr const char* kTableScene = "myGamePlayScene";

} // namespace core
