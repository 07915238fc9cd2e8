/*
 * Registers the match module's behaviours with the engine's templates, each under a text name, so
 * that they can be created by that name.
 */
#include "match/install.h"

#include "core/prelude.h"
#include "match/ai_player.h"
#include "match/challenge.h"
#include "match/developer_tools.h"
#include "match/layout_editor.h"
#include "match/lucky_target.h"
#include "match/rank_panels.h"
#include "match/result_panels.h"

namespace match {

// Each name repeats its class letter for letter, odd spellings such as "DialogLuckyTraget" and
// "failedLose" included. The text is the key, so renaming a class alone leaves it valid, while
// changing the text also means changing whatever asks for it. A new behaviour needs its own line
// here to be found by name.
void install(engine::Engine& engine) {
    engine.templates.add<AIPlayer>("AIPlayer");
    engine.templates.add<MatchScreens>("MatchScreens");
    engine.templates.add<LuckyTargetTop>("LuckyTargetTop");
    engine.templates.add<DialogLuckyTraget>("DialogLuckyTraget");
    engine.templates.add<ChallengeTopInfo>("ChallengeTopInfo");
    engine.templates.add<DialogCanRelive>("DialogCanRelive");
    engine.templates.add<DeveloperButtons>("DeveloperButtons");
    engine.templates.add<LayoutEditor>("LayoutEditor");
    engine.templates.add<MyTestSet>("MyTestSet");
    engine.templates.add<CongratulationWin>("CongratulationWin");
    engine.templates.add<failedLose>("failedLose");
    engine.templates.add<LocalDoubleResult>("LocalDoubleResult");
    engine.templates.add<RankModeWin>("RankModeWin");
    engine.templates.add<RankModeLose>("RankModeLose");
    engine.templates.add<RankLevelUp>("RankLevelUp");
    engine.templates.add<RankStars>("RankStars");
    engine.templates.add<RankPlate>("RankPlate");
}

} // namespace match
