// The cues that the catalogue gives effects have them on the cards and on the table, exactly as many as it
// names, and their lights go on for as long as they are shown.
#include "engine/anim/particles.h"
#include "support/test_game.h"

namespace {

using support::TestGame;
using namespace prelude;

void collect(Node& node, std::vector<Ref<engine::Particles>>& emitters) {
    if (auto* particles = node.get<engine::Particles>())
        emitters.emplace_back(*particles);
    for (Node* child : node.children())
        collect(*child, emitters);
}

TEST(CueEffects, EveryCueHasTheEffectsTheCatalogueNamesAndTheyKeepPlaying) {
    TestGame game;
    game.reachLobby();
    const auto& templates = engine::Engine::current().templates;
    Node& canvas = engine::scene().addRoot("canvas");
    // Sized like the cue's picture on a shop card.
    canvas.setSize({1000, 32});
    std::vector<Ref<engine::Particles>> emitters;
    int effects = 0;
    for (const auto& cue : core::game().listCueAttribute) {
        const std::string table = "animationCue/daochu/" + cue.strCueIndex + "/effect_0";
        EXPECT_EQ(templates.exists(table), cue.nHaveSpecial > 0) << table;
        // One past the last must not exist: a card would not show it.
        for (int k = 0; k <= cue.nHaveSpecial; ++k) {
            const std::string card = fmt::format("animationCue/useForUI/{}/effect_{}", cue.strCueIndex, k);
            EXPECT_EQ(templates.exists(card), k < cue.nHaveSpecial) << card;
        }
        std::vector<std::string> paths;
        if (cue.nHaveSpecial > 0)
            paths.push_back(table);
        for (int k = 0; k < cue.nHaveSpecial; ++k)
            paths.push_back(fmt::format("animationCue/useForUI/{}/effect_{}", cue.strCueIndex, k));
        for (const auto& path : paths) {
            Node* effect = engine::instantiate(path, &canvas);
            ASSERT_NE(effect, nullptr) << path;
            ++effects;
            collect(*effect, emitters);
        }
    }
    EXPECT_EQ(effects, 11 + 18);
    ASSERT_FALSE(emitters.empty());
    // Long after any burst would have ended, the drifting lights still flow.
    game.wait(6);
    for (const auto& emitter : emitters)
        EXPECT_TRUE(emitter->playing()) << emitter->node().path();
}

} // namespace
