// Every shot and in-hole effect that the catalogue sells has its picture on the table, and plays out within
// the two seconds that the table gives it.
#include "engine/anim/particles.h"
#include "support/test_game.h"

namespace {

using support::TestGame;
using namespace prelude;

TEST(Effects, EachSoldEffectPlaysOutWithinTwoSeconds) {
    TestGame game;
    game.reachLobby();
    Node& canvas = engine::scene().addRoot("canvas");
    const auto& shots = core::game().listShootSpecial;
    const auto& pockets = core::game().listInHoleSpecial;
    ASSERT_EQ(shots.size(), 14u);
    ASSERT_EQ(pockets.size(), 14u);
    std::vector<Ref<engine::Particles>> emitters;
    // Effect 0 is "none": it has no picture.
    for (const auto& [kind, count] : {std::pair{"ShootSpecial", shots.size()}, {"InHoleSpecial", pockets.size()}})
        for (std::size_t i = 1; i < count; ++i) {
            Node* effect = engine::instantiate(fmt::format("GameAnimations/UseForGame/{}{}", kind, i), &canvas);
            ASSERT_NE(effect, nullptr) << kind << i;
            std::size_t found = 0;
            for (Node* emitter : effect->children())
                if (auto* particles = emitter->get<engine::Particles>())
                    emitters.emplace_back(*particles), ++found;
            EXPECT_GE(found, 2u) << kind << i << " should be more than one plain burst";
        }
    game.wait(0.5);
    EXPECT_TRUE(std::ranges::any_of(emitters, [](const auto& emitter) { return emitter->playing(); }));
    game.wait(1.5);
    for (const auto& emitter : emitters)
        EXPECT_FALSE(emitter->playing()) << emitter->node().path();
}

} // namespace
