/*
 * Checks what the table's interface displays: the rows of remaining balls, banners, pocket
 * effects, target markers, turn clock, titles, settings and the cue's glow. The tests open a table
 * or a whole game in a chosen mode, change the match state or call the interface directly, then
 * read the scene's nodes back by name, picture path, position and active flag. Match state and
 * interface are shared within one table, so the order of calls inside a test matters: groups are
 * set before the bars are refreshed, for instance. Waits let the game run its frames, so that
 * timed banners, clocks and strokes move on between a call and its check.
 */
#include "table/banners.h"
#include "table_screen.h"

namespace {

using namespace prelude;

using support::TableScreen;
using List = std::vector<int>;

// Gives an empty string both for a node without an image and for an image without a picture, so a
// comparison with an expected path fails plainly instead of dereferencing null.
std::string pictureOf(const Node& node) {
    const auto* image = node.get<Image>();
    return image && image->picture() ? image->picture()->path : "";
}

// The balls whose icons a frame shows, left to right.
List iconsIn(const Node& frame) {
    std::vector<std::pair<float, int>> icons;
    // The ball number is read from the picture's path, from the digits after its last "ball": a
    // path ending in "ball12" gives 12. Hidden icons stay children of the frame, so they are
    // skipped before their path is parsed. An active icon whose path does not follow this pattern
    // cannot be read here.
    for (const Node* icon : frame.children())
        if (icon->activeSelf())
            icons.emplace_back(icon->localPosition().x,
                               std::stoi(pictureOf(*icon).substr(pictureOf(*icon).rfind("ball") + 4)));
    // Pairs compare by x first, so the order on the screen decides and not the order of the
    // children. The ball number matters only when two icons share the same x.
    std::ranges::sort(icons);
    List balls;
    for (const auto& [x, ball] : icons)
        balls.push_back(ball);
    return balls;
}

TEST(BallBars, WhenPlayerOneTakesTheStripesTheListsAndTheRowsChangeSides) {
    TableScreen table(0);
    table::InHoleBallUIController& bars = table.bars();
    // The 10 goes down before the groups are known. It has to be missing from the stripes after
    // they move to the left list, which shows that the swap carries over what was already potted
    // and does not deal out full groups again.
    bars.hideInHoleBall(10); // on the open table
    // 2 gives player 1 the stripes and 1 the solids. The bars read it from the match state, so it
    // is set before showAllTargetBall.
    table.state().g_nPlayer1OwnSolid = 2;
    bars.showAllTargetBall();
    EXPECT_EQ(bars.onTableBallIndexLeft, (List{9, 11, 12, 13, 14, 15}));
    EXPECT_EQ(bars.onTableBallIndexRight, (List{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(iconsIn(*bars.obj_myFrameInfo), (List{9, 11, 12, 13, 14, 15}));
    EXPECT_EQ(iconsIn(*bars.obj_rivalFrameInfo), (List{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(table.game.shows("GameAnimations/daochu/kaiqiu")) << "the groups banner";

    // The 3 is a solid, and the solids now belong to the right list, so the removal must follow
    // the swapped sides.
    bars.hideInHoleBall(3);
    table.game.wait(0.1);
    EXPECT_EQ(bars.onTableBallIndexRight, (List{1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(iconsIn(*bars.obj_rivalFrameInfo), (List{1, 2, 4, 5, 6, 7}));
    // The solids close up from the first slot of player 2's row.
    EXPECT_EQ(bars.ballPosLeft[2]->localPosition(), bars.right_targetBallPos[2]);
    // The "Left" in ballPosLeft stays with the solids and not with a side of the screen: after the
    // swap its entries hang under the rival's frame and use the right row's slots.
    EXPECT_EQ(bars.ballPosLeft[2]->parent(), bars.obj_rivalFrameInfo.get());
}

TEST(BallBars, TheLastBallOfAGroupLeavesTheBlackBallInItsPlace) {
    TableScreen table(3);
    table::InHoleBallUIController& bars = table.bars();
    table.state().g_nPlayer1OwnSolid = 1;
    bars.showAllTargetBall();
    // Six of the seven solids go, out of order, so the 5 that remains has to travel from the fifth
    // slot to the first.
    for (int ball : {4, 1, 7, 2, 6, 3})
        bars.hideInHoleBall(ball);
    table.game.wait(0.1);
    EXPECT_EQ(bars.onTableBallIndexLeft, (List{5}));
    EXPECT_EQ(iconsIn(*bars.obj_myFrameInfo), (List{5}));
    EXPECT_EQ(bars.ballPosLeft[0]->localPosition(), bars.left_targetBallPos[0]);
    // With the 5 gone the left list would be empty, and the 8 takes its place. The repeated report
    // must neither remove that 8 nor touch the stripes on the right.
    bars.hideInHoleBall(5);
    bars.hideInHoleBall(5); // a second report of the same ball changes nothing
    table.game.wait(0.1);
    EXPECT_EQ(bars.onTableBallIndexLeft, (List{8}));
    EXPECT_EQ(iconsIn(*bars.obj_myFrameInfo), (List{8}));
    EXPECT_EQ(bars.onTableBallIndexRight, (List{9, 10, 11, 12, 13, 14, 15}));
}

TEST(BallBars, PracticeNeverChangesTheLists) {
    TableScreen table(2);
    // One ball from either group, so that both lists are shown to stay full.
    table.bars().hideInHoleBall(3);
    table.bars().hideInHoleBall(12);
    EXPECT_EQ(table.bars().onTableBallIndexLeft, (List{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(table.bars().onTableBallIndexRight, (List{9, 10, 11, 12, 13, 14, 15}));
}

TEST(Banners, TheTurnBannerNamesItsPictures) {
    struct Case {
        int player, action, type;
        table::TurnBannerPictures pictures;
    };
    // The rows pin how the names are put together. For player 0, action 2, type 1 the player's
    // picture joins action and player (20), the action's picture joins action and type (21), and
    // the total names all three. Action 7 has no pictures of its own: it gets the bare prefixes
    // and an empty total.
    const Case cases[] = {
        {1, 0, 0, {"spr_player1", "spr_action0", "spr_player1_action0"}},
        {1, 1, 0, {"spr_player11", "spr_action11", "spr_player1_action1"}},
        {0, 2, 1, {"spr_player20", "spr_action21", "spr_player0_action21"}},
        {0, 7, 0, {"spr_player", "spr_action", ""}},
    };
    for (const Case& each : cases) {
        const table::TurnBannerPictures got = table::turnBannerPictures(each.player, each.action, each.type);
        // Tying the three names compares them field by field, without asking the struct for an
        // equality operator.
        EXPECT_EQ(std::tie(got.player, got.action, got.total),
                  std::tie(each.pictures.player, each.pictures.action, each.pictures.total));
    }
}

TEST(Banners, ARunOfPotsShowsItsNumberFromTwoOn) {
    TableScreen table(0);
    table::UIManager& root = table.root();
    root.ShowConnectingCount(1);
    EXPECT_FALSE(table.game.shows("liangan"));
    root.ShowConnectingCount(4);
    Node& small = table.game.node("GameAnimations/daochu/liangan2-4");
    EXPECT_EQ(pictureOf(small.child("spr_numsInfo")), "GameAnimations/liangan2-4/spr_num4");
    // A count of one digit uses only spr_numsInfo; the node for the tens stays hidden.
    EXPECT_FALSE(small.child("spr_numsInfo0").activeSelf());
    // 12 is split into its digits: the 1 goes to spr_numsInfo0 and the 2 to spr_numsInfo. The
    // large banner also serves counts beyond the 5-8 in its name.
    root.ShowConnectingCount(12);
    Node& large = table.game.node("GameAnimations/daochu/liangan5-8");
    EXPECT_EQ(pictureOf(large.child("spr_numsInfo0")), "GameAnimations/liangan5-8/spr_num1");
    EXPECT_EQ(pictureOf(large.child("spr_numsInfo")), "GameAnimations/liangan5-8/spr_num2");
    EXPECT_TRUE(large.child("spr_numsInfo0").activeSelf());
    table.game.wait(2.6);
    EXPECT_FALSE(table.game.shows("liangan"));
}

TEST(Banners, TheFirstBreakPotRatingOfATableIsSkippedAndOneRatingShowsPerShot) {
    TableScreen table(0);
    table::UIManager& root = table.root();
    // The first call for rating 0 is swallowed and opens nothing; the same call repeated does open
    // the banner.
    root.ShowHighRate(0);
    EXPECT_FALSE(table::HighRate::Instance());
    root.ShowHighRate(0);
    ASSERT_TRUE(table::HighRate::Instance());
    // Kept so that the next check compares the banner object itself: a replacement showing the
    // same thing would not pass.
    const Ref<table::HighRate> first = table::HighRate::Instance();
    root.ShowHighRate(1); // the same shot
    EXPECT_EQ(table::HighRate::Instance(), first);
    table.game.wait(2.1);
    EXPECT_FALSE(table::HighRate::Instance());
    // The banner has already closed by itself, but the flag still marks the shot as rated. It has
    // to be cleared before another rating can open.
    root.m_bIsShowHightRate = false; // the next shot
    root.ShowHighRate(1);
    ASSERT_TRUE(table::HighRate::Instance());
    EXPECT_NE(pictureOf(*table::HighRate::Instance()->spr_mainImg).find("spr_highRate1"), std::string::npos);
}

TEST(Banners, APocketRatingStandsOverItsPocket) {
    TableScreen table(0);
    table::UIManager& root = table.root();
    // Only two pockets are listed, so index 1 is the last valid one. The rating stands 100 above
    // its pocket: {0, 320} gives a y of 420.
    root.g_listHolePosInScreen = {{-600, 300}, {0, 320}};
    root.ShowHoleRate(1, 2);
    Node& rating = table.game.node("GameAnimations/daochu/daikoupingjia");
    EXPECT_EQ(rating.localPosition(), Vec3(0, 420, 0));
    EXPECT_NE(pictureOf(rating.child("spr_effectImg")).find("spr_great2"), std::string::npos);
    root.ShowHoleRate(6, 0); // no such pocket: nothing opens
    Node& layer = *rating.parent();
    // The one rating counted is that of the valid call; the call with index 6 must not have added
    // a second.
    EXPECT_EQ(
        std::ranges::count_if(layer.children(),
                              [](const Node* each) { return each->name == "GameAnimations/daochu/daikoupingjia"; }),
        1);
    // Ratings and banners pass beneath the spin picker and the dialogs, which come later in the UI root.
    const auto& ui = root.node().children();
    EXPECT_LT(std::ranges::find(ui, &layer), std::ranges::find(ui, root.panel_showSelectSide.get()));
}

TEST(Pockets, TheEquippedPocketEffectShowsAtThePocketTheBallDropsInto) {
    TableScreen table(2); // practice
    // The equipped index is part of the effect's name: 1 leads to InHoleSpecial1, which is looked
    // for below.
    table.state().m_nUseInHoleSpecialIndex = 1;
    // A ball rolled into the +x corner of the +z side, then one into the middle of the -z side.
    const std::pair<int, Vec3> pots[] = {{1, {5.2f, 0, 1.95f}}, {2, {0, 0, -2.9f}}};
    for (const auto& [n, start] : pots) {
        Node& ball = *table.state().list_objBalls[std::size_t(n)];
        const Node& hole = scene().need(n == 1 ? "Hole1" : "Hole5");
        auto& body = ball.need<engine::RigidBody>();
        // The ball keeps its own height, and only x and z come from the table of starts.
        body.setPosition({start.x, ball.worldPosition().y, start.z});
        const Vec3 towards = hole.worldPosition() - ball.worldPosition();
        // The height difference between ball and pocket is dropped before normalizing, so the ball
        // rolls level at a speed of 3 whatever height the pocket node has.
        body.setVelocity(glm::normalize(Vec3{towards.x, 0, towards.z}) * 3.f);
        const Node* effect = nullptr;
        // Looks after every frame and stops at the first one that has the effect, so an effect
        // that lasts only briefly is not missed. If none appears within 120 frames the assertion
        // below fails with the ball's number.
        for (int frame = 0; frame < 120 && !effect; ++frame) {
            table.game.frame();
            // The search starts at the pocket's own node, so an effect hung under another pocket
            // is not found.
            effect = hole.find("GameAnimations/UseForGame/InHoleSpecial1");
        }
        ASSERT_TRUE(effect) << n;
        EXPECT_NEAR(effect->worldPosition().x, hole.worldPosition().x, 1e-3f) << n;
        EXPECT_NEAR(effect->worldPosition().z, hole.worldPosition().z, 1e-3f) << n;
    }
}

TEST(Markers, TheMarkersStandOverTheBallsTheShooterMayPlayUntilTheNextOnes) {
    TableScreen table(0);
    const auto& registry = table.state().list_objBalls;
    // The index in the registry is the ball's number, with the cue ball at 0. The helper below
    // indexes up to 15, so a shorter list has to end the test here.
    ASSERT_EQ(registry.size(), 16u);
    // The balls under markers, which stand half a unit above them in the table's world.
    Node& world = *registry[1]->parent();
    // Finds the marked balls by position alone: a marker counts for a ball when it stands within
    // 1e-4 of the point half a unit above it. A marker that stands over no ball adds nothing to
    // the list, and two over the same ball add it twice.
    const auto markers = [&] {
        std::vector<int> over;
        for (std::size_t i = 0; i < world.childCount(); ++i)
            if (const Node& marker = world.childAt(i); marker.name == "GameAnimations/daochu/targetBall")
                for (int n = 0; n < 16; ++n)
                    if (glm::distance(marker.worldPosition(),
                                      registry[std::size_t(n)]->worldPosition() + Vec3{0, 0.5f, 0}) < 1e-4f)
                        over.push_back(n);
        return over;
    };
    table.root().showTargetMarkers({9, 12});
    EXPECT_THAT(markers(), testing::UnorderedElementsAre(9, 12));
    // A marker rings its ball; neither its ring nor its glow may spread over the table.
    const Node* marker = nullptr;
    for (std::size_t i = 0; i < world.childCount() && !marker; ++i)
        if (world.childAt(i).name == "GameAnimations/daochu/targetBall")
            marker = &world.childAt(i);
    ASSERT_TRUE(marker);
    // The bounds are relative to the ball's width on the screen, so they hold at any resolution:
    // wider than one ball, narrower than three.
    const float ballWidth = registry[9]->screenRect().size().x;
    for (const char* part : {"ring", "glow"}) {
        ASSERT_TRUE(marker->find(part)) << part;
        EXPECT_GT(marker->find(part)->screenRect().size().x, ballWidth) << part;
        EXPECT_LT(marker->find(part)->screenRect().size().x, 3 * ballWidth) << part;
    }
    // A new list replaces the old one, so the markers of 9 and 12 must be gone and not merely
    // joined by the 8. An empty list clears them all.
    table.root().showTargetMarkers({8});
    table.game.wait(0.1);
    EXPECT_THAT(markers(), testing::ElementsAre(8));
    table.root().showTargetMarkers({});
    table.game.wait(0.1);
    EXPECT_THAT(markers(), testing::IsEmpty());
}

TEST(Clock, TheCountdownBadgeShowsEachSecondAndHidesAtRest) {
    TableScreen table(0);
    table::UIManager& root = table.root();
    EXPECT_FALSE(root.spr_leftTimeLimit->activeSelf());
    root.showLeftTimeLimit(10);
    EXPECT_TRUE(root.spr_leftTimeLimit->activeSelf());
    EXPECT_EQ(root.txt_leftTimeLimit->text(), "10");
    // Hiding also puts the text back to 30, so the badge does not keep the last second it showed.
    root.hideLeftTimeLimit();
    EXPECT_FALSE(root.spr_leftTimeLimit->activeSelf());
    EXPECT_EQ(root.txt_leftTimeLimit->text(), "30");
    root.showRightTimeLimit(3);
    EXPECT_EQ(root.txt_rightTimeLimit->text(), "3");
    EXPECT_FALSE(root.spr_leftTimeLimit->activeSelf());
}

TEST(Title, EachModeHasItsTitle) {
    struct Case {
        std::string command;
        std::string title;
    };
    const Case cases[] = {{"start 0 5", "Master"}, {"start 1 7", "World Cup"}, {"start 4", "Ranked"}};
    for (const Case& each : cases) {
        support::TestGame game;
        game.expectProblem("UserHead/");
        game.run(each.command);
        EXPECT_EQ(game.text("text_scoreShow"), each.title);
        // Only a ranked game wears the rank badges, and their pictures exist.
        EXPECT_EQ(game.shows("spr_myRankLevel") && game.shows("spr_rivalRankLevel"), each.title == "Ranked");
    }
    // Practice has the table to itself: no title and no opponent.
    {
        // The inner block ends the practice table before the next one is opened.
        TableScreen practice(2);
        EXPECT_FALSE(practice.game.shows("text_scoreShow"));
        EXPECT_FALSE(practice.game.shows("obj_rivalGameInfo"));
        EXPECT_FALSE(practice.game.shows("obj_myFrameInfo")) << "nor the remaining-ball trays";
    }
    TableScreen challenge(5);
    EXPECT_FALSE(challenge.root().text_scoreShow->node().activeInHierarchy());
    EXPECT_FALSE(challenge.root().obj_PotedBallsGUI->activeSelf());
}

// At the table the settings panel offers the way back to the lobby in place of the language and log-off.
TEST(Settings, AtTheTableThePanelOffersTheLobbyInPlaceOfTheLanguage) {
    support::TestGame game;
    game.expectProblem("UserHead/");
    game.run("start 2");
    game.tapAndWait("btn_setting", 0.5);
    ASSERT_TRUE(game.shows("panel_setting"));
    EXPECT_TRUE(game.shows("btn_goHall"));
    EXPECT_TRUE(game.shows("btn_restart"));
    EXPECT_FALSE(game.shows("btn_selectLanguage"));
    EXPECT_FALSE(game.shows("btn_logOff"));
}

// Asked to leave or to replay from the settings, the player who keeps playing gets the cue's glow back, and
// so does every cue shown after it.
TEST(Settings, KeepingOnPlayingGivesTheCueItsGlowBack) {
    constexpr int kGlowingCue = 25;
    struct Case {
        const char* start;
        const char* button;
    };
    // The two cases cover both questions, leaving and replaying, since either hides the glow and
    // has to give it back when the player returns.
    for (const Case& c : {Case{"start 0", "btn_goHall"}, Case{"start 5", "matchButtons/btn_restart"}}) {
        SCOPED_TRACE(c.button);
        support::TestGame game;
        game.expectProblem("UserHead/");
        game.reachLobby();
        core::game().m_bGetCueIndexHas(kGlowingCue, 2);
        // The cue is chosen in the lobby, before the start command, so that the match begins with
        // it. Its glow is the cue node's first child, which the assertions below make sure of
        // before anything is hidden.
        core::game().m_nUseCueIndex = kGlowingCue;
        game.run(c.start);
        game.wait(3);
        const auto& controller = *core::game().m_cueBallController;
        const Node& cue = *controller.obj_cue;
        ASSERT_GT(cue.childCount(), 0u);
        ASSERT_TRUE(cue.childAt(0).activeSelf());
        game.tapAndWait("Canvas/btn_setting", 0.5);
        EXPECT_FALSE(cue.childAt(0).activeSelf()) << "hidden while the settings are open";
        game.tapAndWait(c.button, 0.5);
        ASSERT_TRUE(game.shows("DialogPrompt"));
        EXPECT_FALSE(cue.childAt(0).activeSelf()) << "hidden while the question is asked";
        game.tapAndWait("DialogPrompt/frame/buttons/btn_returnGame", 0.5);
        EXPECT_FALSE(game.shows("DialogPrompt"));
        EXPECT_TRUE(cue.childAt(0).activeSelf());
        // The child's active flag covers only the cue now on the table; this flag is what decides
        // for cues shown later.
        EXPECT_TRUE(table::UIManager::Instance()->m_bIsShowCueSpecial) << "the next cue shown glows too";
    }
}

} // namespace

namespace {

// The match controller fills the plates and runs the clock on them; the turn banner comes through its hooks.
TEST(MatchDisplay, TheTurnClockShowsOnThePlatesAndATimeOutCallsOffAStrokeInItsAnimation) {
    TableScreen table(0);
    table::UIManager& root = table.root();
    EXPECT_EQ(table.game.text("playerNickName"), "Player 1234");
    EXPECT_EQ(table.game.text("rivalNickName"), "Computer");
    table.game.wait(0.1);
    EXPECT_TRUE(table.game.shows("playerTimeClock0")) << "the breaker's clock";
    EXPECT_FALSE(table.game.shows("playerTimeClock1"));
    table.game.wait(1.3);
    EXPECT_TRUE(table.game.shows("GameAnimations/daochu/kaiqiu")) << "the break banner";
    table.game.wait(10);
    EXPECT_EQ(root.txt_leftTimeLimit->text(), "9");
    EXPECT_TRUE(root.spr_leftTimeLimit->activeSelf());

    table::CueBallController& controller = table.holdCue(500);
    table::myNewSlider& slider = table.slider();
    // With 9 on the badge, another 8.5 s brings the turn to its last moments. The stroke released
    // now is still in its animation when the clock runs out, and the wait of 1 s covers both.
    table.game.wait(8.5);
    // The slider's zero line on the screen. Pressing 200 below it gives the pull some power,
    // without which the release would start no stroke.
    const Vec2 top{slider.node().screenPosition().x, slider.m_fDragZeroToScreen};
    table.game.press(top - Vec2{0, 200});
    table.game.release();
    ASSERT_TRUE(slider.strokePending());
    table.game.wait(1);
    EXPECT_FALSE(controller.m_bCanShoot) << "the time ran out before the stroke struck";
    EXPECT_EQ(table.state().g_nNowShootPlayerID, 2);
    EXPECT_TRUE(table.game.node("obj_rivalGameInfo/playerTimeClock1").activeSelf());
    EXPECT_FALSE(table.game.shows("playerTimeClock0"));
}

// A decided game stops the turn clock and takes its rings and countdown away from under the result panel,
// whether it ends during a turn (here by the developer's win button, with the clock in its last seconds) or
// after a shot.
TEST(MatchDisplay, ADecidedGameStopsAndHidesTheTurnClock) {
    for (const char* button : {"btn_win", "btn_lose"}) {
        SCOPED_TRACE(button);
        // The win and lose buttons are reached through the developer button, so the table is
        // opened with that setting on.
        TableScreen table(0, {.settings = {"developer=true"}});
        table.game.wait(12);
        ASSERT_TRUE(table.game.shows("playerTimeClock0"));
        ASSERT_TRUE(table.root().spr_leftTimeLimit->activeSelf()) << "the countdown runs";
        table.game.tapAndWait("btn_developer", 0.2);
        table.game.tapAndWait(button, 0.5);
        // Longer than what was left of the turn: the countdown is already in its last seconds
        // here, so a clock still running would time out within these 15 s and pass the turn to
        // player 2.
        table.game.wait(15);
        for (const char* ring :
             {"playerTimeClock0", "playerTimeClock0Bg", "playerTimeClock1", "playerTimeClock1Bg"})
            EXPECT_FALSE(table.game.shows(ring)) << ring;
        EXPECT_FALSE(table.root().spr_leftTimeLimit->activeSelf());
        EXPECT_FALSE(table.root().spr_righttTimeLimit->activeSelf());
        EXPECT_EQ(table.state().g_nNowShootPlayerID, 1) << "no time-out passed the turn";
    }
}

// The leave and restart prompts hide the cue's effect while they stand over the table; their return button
// gives it back.
TEST(CueEffect, APromptClosedOverTheTableGivesTheCueItsEffectBack) {
    TableScreen table(0);
    // Both prompts use the same table, one after the other, so the second also starts from the
    // state the first one gave back.
    for (const bool restart : {false, true}) {
        // The texts are left empty and the restart action does nothing, because the prompt is
        // closed by its return button and only the effect's flag is of interest.
        if (restart)
            table.root().showRestartGamePrompt("", "", "", "", [] {});
        else
            table.root().showExitGamePrompt("", "", "", "");
        table.game.wait(0.2);
        EXPECT_FALSE(table.root().m_bIsShowCueSpecial) << restart;
        table.game.tap("btn_returnGame");
        table.game.wait(0.2);
        EXPECT_FALSE(table.game.shows("DialogPrompt")) << restart;
        EXPECT_TRUE(table.root().m_bIsShowCueSpecial) << restart;
    }
}

} // namespace
