/*
 * Checks node pooling and child lookup in PoolManager, the short-lived toast and particle effect,
 * and the prompt dialog with its ranked loss and account switch. The Pool fixture starts a game,
 * adds a root node to work under and holds the manager current at that moment; park() makes a node
 * and hands it to the pool. Where nodes are destroyed, the tests advance a frame or wait before
 * looking at the tree.
 */
#include "core/age_gate.h"
#include "core/dialog_prompt.h"
#include "core/json_manager.h"
#include "core/pool_manager.h"
#include "core/profile.h"
#include "core/small_behaviours.h"
#include "engine/anim/particles.h"
#include "support/test_game.h"

namespace {

using core::PoolManager;
using engine::Image;
using engine::Node;
using engine::scene;
using engine::Vec3;
using support::TestGame;

// Members are initialised in the order written: the game comes first because the scene and the
// manager belong to it. The pool reference is bound once and does not follow a manager made later.
struct Pool {
    TestGame game{{.settings = {"host.replies=none"}}};
    Node& screen = scene().addRoot("Screen");
    PoolManager& pool = *PoolManager::Ins();

    // The mark goes into the node's tag, which tells apart parked nodes of the same name. The
    // returned reference holds as long as the pool keeps the node.
    Node& park(const std::string& name, const std::string& mark = {}) {
        Node& node = screen.addChild(name);
        node.tag = mark;
        pool.Dispose(node);
        return node;
    }
};

TEST(Pool, TakesTheOldestParkedNodeOfTheNameAsItWasLeft) {
    Pool fixture;
    Node& first = fixture.park("Panel", "first");
    fixture.park("Other");
    fixture.park("Panel", "second");
    // Changed while parked: taking the node must put the scale back to 1 but leave the tag alone.
    first.setScale(3);
    first.tag = "as parked";
    Node& parent = fixture.screen.addChild("parent");
    parent.setScale(2);
    // The last part of the path is the name looked up. "Other", parked between the two panels,
    // must not be taken.
    Node* taken = fixture.pool.LoadPrefab(parent, "UI/Some/Panel");
    ASSERT_EQ(taken, &first);
    EXPECT_EQ(taken->tag, "as parked");
    EXPECT_EQ(taken->parent(), &parent);
    EXPECT_TRUE(taken->activeInHierarchy());
    EXPECT_EQ(taken->scale, Vec3(1));
    EXPECT_EQ(parent.scale, Vec3(1)) << "the parent is reset too";
    // The first panel has left the pool, so the second request gets the next oldest.
    EXPECT_EQ(fixture.pool.LoadPrefab(parent, "Panel")->tag, "second") << "a path without a folder is the name";
}

TEST(Pool, ParkingChildrenTrimsTheOldest) {
    Pool fixture;
    for (int i = 0; i < 60; ++i)
        fixture.park(fmt::format("single{}", i));
    Node& box = fixture.screen.addChild("box");
    for (int i = 0; i < 40; ++i)
        box.addChild(fmt::format("child{}", i));
    fixture.pool.DisposeChildren(box);
    // Lets the removal of trimmed nodes take effect; the alive() test below skips those still
    // listed.
    fixture.game.frame();
    const Node& parked = PoolManager::Ins()->node();
    std::vector<std::string> names;
    for (const Node* each : parked.children())
        if (each->alive())
            names.push_back(each->name);
    ASSERT_EQ(names.size(), PoolManager::maxSize);
    // 60 single nodes and 40 children make 100 parked. The ten oldest, single0 to single9, have
    // gone; the children just parked all stay.
    EXPECT_EQ(names.front(), "single10");
    EXPECT_EQ(names.back(), "child39");
}

TEST(Pool, FindsADirectChildFirstThenTheEarliestSubtree) {
    Pool fixture;
    Node& root = fixture.screen.addChild("root");
    Node& a = root.addChild("a");
    Node& deepInA = a.addChild("b").addChild("x");
    root.addChild("c").addChild("x");
    // The x under a lies three levels down and the one under c two, yet the first wins: a's whole
    // subtree is searched before c.
    EXPECT_EQ(PoolManager::FindChildRecursively(root, "x"), &deepInA);
    Node& direct = root.addChild("x");
    // A direct child wins even when it was added last.
    EXPECT_EQ(PoolManager::FindChildRecursively(root, "x"), &direct);
    // A name with slashes is followed as a path from the root, which reaches the deep node in
    // spite of the direct x.
    EXPECT_EQ(PoolManager::FindChildRecursively(root, "a/b/x"), &deepInA);
    EXPECT_EQ(PoolManager::FindChildRecursively(root, "none"), nullptr);
}

TEST(Pool, DestroyingTheLastChildHidesItsParent) {
    Pool fixture;
    Node& parent = fixture.screen.addChild("parent");
    Node& one = parent.addChild("one");
    Node& two = parent.addChild("two");
    PoolManager::DestroyGameObj(one);
    fixture.game.frame();
    // One child is left, so the parent stays active. Once the second has gone it is switched off,
    // not destroyed.
    EXPECT_TRUE(parent.activeSelf());
    PoolManager::DestroyGameObj(two);
    fixture.game.frame();
    EXPECT_FALSE(parent.activeSelf());
}

TEST(Pool, AToastGoesBeforeItsFadeEnds) {
    Pool fixture;
    PoolManager::TipsLife(fixture.screen, "Not enough gold");
    EXPECT_EQ(fixture.game.text("text_toast"), "Not enough gold");
    // The toast must still show at 1.05 s and be gone at 1.15 s. Its alpha above 0.05 at the first
    // look shows that removal comes before the fade has run out.
    fixture.game.wait(1.05);
    EXPECT_TRUE(fixture.game.shows("text_toast"));
    const float alpha = fixture.game.node("TipLifeprefab/obj").need<Image>().color.a;
    EXPECT_GT(alpha, 0.05f) << "still fading";
    fixture.game.wait(0.1);
    EXPECT_FALSE(fixture.game.shows("text_toast"));
}

TEST(Pool, TheLastManagerMadeIsTheOne) {
    Pool fixture;
    const PoolManager* first = PoolManager::Ins().get();
    Node& other = *engine::instantiate("Services/Managers", nullptr, "OtherManagers");
    // Ins() now gives the newer manager, so a pointer kept from an earlier call can refer to
    // another one.
    EXPECT_NE(PoolManager::Ins().get(), first);
    EXPECT_EQ(PoolManager::Ins().get(), other.get<PoolManager>());
}

// An effect whose particles sit two levels down: each branch goes when its particles have ended.
TEST(Pool, AnEffectEndsItsBranchesWithTheirParticles) {
    Pool fixture;
    Node& effect = fixture.screen.addChild("effect");
    for (const char* branch : {"short", "long"}) {
        auto& particles = effect.addChild(branch).addChild("sparks").add<engine::Particles>();
        // Both ends of the life range are equal, which fixes it at 0.5 s or 1.5 s. The doubled
        // braces come out of fmt as single ones.
        particles.configure(engine::Data::parse(fmt::format("{{picture: Kit/glow, burst: 5, life: [{0}, {0}]}}",
                                                            branch == std::string("short") ? 0.5 : 1.5),
                                                "effect"));
    }
    effect.add<core::Animation>();
    // After 1 s the 0.5 s particles have ended and the 1.5 s ones have not; after 2 s both have.
    fixture.game.wait(1);
    EXPECT_FALSE(fixture.game.shows("effect/short"));
    EXPECT_TRUE(fixture.game.shows("effect/long"));
    fixture.game.wait(1);
    EXPECT_FALSE(fixture.game.shows("effect/long"));
    EXPECT_TRUE(effect.alive()) << "the top node stays";
}

TEST(Prompt, LeavingARankedGameCostsStars) {
    struct Case {
        core::Rank before, after;
    };
    // Stars that cannot be paid pull the rank down a level: 25 with 2 stars becomes 24 with 4, and
    // 5 with none becomes 4 with 1. At level 30 the loss is three stars, 5 to 2. Level 0 without
    // stars has nothing to lose and stays.
    for (const Case& each :
         {Case{{10, 0}, {9, 2}}, Case{{20, 1}, {19, 4}}, Case{{25, 2}, {24, 4}}, Case{{5, 0}, {4, 1}},
          Case{{0, 0}, {0, 0}}, Case{{14, 0}, {13, 4}}, Case{{30, 5}, {30, 2}}}) {
        const core::Rank after = core::afterLoss(each.before);
        EXPECT_EQ(std::pair(after.level, after.stars), std::pair(each.after.level, each.after.stars))
            << each.before.level << " " << each.before.stars;
    }
}

TEST(Prompt, TheExitVariantWinsOverOneButton) {
    Pool fixture;
    // The first true asks for one button, the last for the exit variant. With both set, the exit
    // and return buttons show and the single confirm button does not.
    core::showPrompt(fixture.screen, "Too young", true, 55, true);
    EXPECT_TRUE(fixture.game.shows("btn_exitGame"));
    EXPECT_TRUE(fixture.game.shows("btn_returnGame"));
    EXPECT_FALSE(fixture.game.shows("btn_sure"));
    EXPECT_FALSE(fixture.game.shows("btn_close"));
}

TEST(Prompt, ARestartWithoutAnActionDoesNothing) {
    Pool fixture;
    core::DialogPrompt& prompt = core::DialogPrompt::open(fixture.screen);
    prompt.SetSureRestart("", "Again?", "", "", nullptr);
    fixture.game.wait(0.5); // the buttons settle into their row
    fixture.game.tapAndWait("btn_restart");
    EXPECT_TRUE(fixture.game.shows("DialogPrompt/frame")) << "still open";
    bool restarted = false;
    // The same open dialog is set up again, now with an action; the tap then runs it and closes
    // the prompt.
    prompt.SetSureRestart("", "Again?", "", "", [&] { restarted = true; });
    fixture.game.tapAndWait("btn_restart");
    EXPECT_TRUE(restarted);
    EXPECT_FALSE(fixture.game.shows("btn_restart"));
}

TEST(Prompt, SwitchingAccountInTheLobbyStartsAFreshProfile) {
    TestGame game;
    game.reachLobby();
    auto room = core::readRoom(core::DefineData::BallRoomFile);
    room.Level = 4;
    // If the level were not saved, finding 1 at the end would prove nothing.
    ASSERT_TRUE(core::JsonManager::SaveJsonBall({room}, core::DefineData::BallRoomFile));
    game.setGold(999);
    int told = 0;
    core::events().accountChanged.connect([&] { ++told; });
    core::showPrompt(*scene().find("Hall"), core::underAgeNotice(), true, 55, true);
    game.wait(0.5);
    game.tapAndWait("btn_returnGame");
    // The switch stays in the lobby, reports the change once, and puts gold and both room files
    // back to their first values, while the privacy agreement still holds.
    EXPECT_EQ(scene().name(), "myHall");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(game.gold(), "50000");
    EXPECT_TRUE(core::privacyAgreed);
    EXPECT_EQ(core::readRoom(core::DefineData::BallRoomFile).Level, 1);
    EXPECT_EQ(core::readRoom(core::DefineData::HallFileFile).Level, 1);
}

} // namespace
