/*
 * Prepares the game's start: the settings at their defaults, the place of the data folder, and the
 * wiring of the game into an engine. The first two need no engine, so they can be had before one
 * exists; startGame takes one that is already built. Nothing is kept here between calls.
 */
#include "app/game.h"

#include "core/install.h"
#include "core/prelude.h"
#include "lobby/install.h"
#include "match/install.h"
#include "platform/install.h"
#include "room/install.h"
#include "shop/install.h"
#include "table/install.h"

namespace app {

engine::Settings defaultSettings() {
    using enum engine::Settings::Kind;
    // A row is the setting's name, kind, default and help text, followed by the list of values
    // where the choice is closed. Defaults are written as text whatever the kind, and the empty
    // default of device.language is itself in its list.
    return engine::Settings({
        {"developer", Flag, "false", "shows the layout editor and the tuning tools"},
        {"layouts.folder", Text, "", "where Challenge.txt and LuckyTarget.txt are, if not with the game's data"},
        {"device.language",
         Text,
         "",
         "the device's language, the system's if empty",
         {"", "ChineseSimplified", "ChineseTraditional", "English", "Other"}},
        {"host.replies", Text, "ask", "how the host answers logins, videos and payments", {"ask", "auto", "none"}},
        {"host.platform", Integer, "0", "platform id: 5 offers a log-off, 7 and 8 need the real-name check"},
        {"host.age", Integer, "18", "the player's age as reported at login"},
        {"host.account", Text, "desktop", "the account id reported at login"},
        {"host.highGrade", Flag, "false", "reports a high-grade account"},
        {"host.videos", Flag, "true", "whether rewarded videos are offered"},
        {"host.orders", Flag, "false", "creates an order with the payment server before each payment"},
        {"host.payChannel", Integer, "7", "the payment channel sent with an order"},
        {"services.payment", Address, "", "the payment server: orders and exchange codes"},
        {"services.realname", Address, "", "the real-name verification service"},
        {"services.parameters", Address, "", "the online parameter server"},
        {"services.appKey", Text, "", "the application key for the online parameters"},
        {"services.caFile", Text, "", "certificate authorities to trust in place of the system's"},
        {"links.privacy", Address, "", "the site of the service terms and the privacy policy"},
        {"links.filing", Address, "", "the government filing site"},
        {"bridge.class", Text, "GameBridge", "the host's bridge class"},
        {"bridge.object", Text, "Bridge", "the object that gets the host's messages"},
        {"sdk.class", Text, "MakerSdk", "the entry class of the maker's SDK"},
        {"sdk.object", Text, "Sdk", "the object that gets the SDK's messages"},
    });
}

// Goes up two steps from the program file, so /opt/game/bin/play gives /opt/game/share/eightball
// whatever the working directory is. /proc is Linux's; read_symlink throws if the link can't be
// read.
std::filesystem::path findPackage() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "eightball";
}

void startGame(engine::Engine& engine) {
    // Core comes first and room last, and all have run before the loading scene is asked for, so
    // that scene opens on a fully wired engine.
    for (const auto install : {core::install, platform::install, table::install, match::install, lobby::install,
                               shop::install, room::install})
        install(engine);
    engine.loadScene(core::kLoadingScene);
    engine.finishFrame();
}

} // namespace app
