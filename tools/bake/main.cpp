/*
 * Bakes sounds and then pictures into one shared Output, clears out what is left over and, if a
 * pattern is given, draws a contact sheet from the result.
 */
#include "bake/pictures.h"
#include "bake/sounds.h"

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app("Bakes the game's pictures and sounds from their sources.");
    std::string art = EIGHTBALL_ART, baked = EIGHTBALL_BAKED, cache, pattern, sheet = "sheet.png";
    int cell = 300;
    app.add_option("--art", art, "The folder of sources");
    app.add_option("--baked", baked, "The folder to bake into");
    app.add_option("--cache", cache, "A folder of baked files shared by several checkouts")
        ->envname("EIGHTBALL_BAKE_CACHE");
    app.add_option("--sheet", pattern, "Also lay out the pictures whose path matches this regular expression");
    // The upper limit lets the widest cell fit beside the sheet's left gap: 10 + 1900 is within
    // 1920.
    app.add_option("--cell", cell, "The largest side of a picture on the sheet")->check(CLI::Range(16, 1900));
    app.add_option("--out", sheet, "The sheet's file");
    CLI11_PARSE(app, argc, argv);

    try {
        bake::Output output(baked, cache);
        bake::bakeSounds(art, output);
        bake::bakePictures(art, output);
        // Must follow both bakes, as it deletes whatever no index has named. A bake that throws
        // skips it, so nothing is removed then.
        output.sweep();
        if (!pattern.empty())
            bake::writeContactSheet(baked, pattern, cell, sheet);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
