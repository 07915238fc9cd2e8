/*
 * Plays a tour of the game by taps and fails the running test for the problems its screens bring.
 * start() builds the game for the Look under test; the tap helpers and see() then work on that one
 * game, and TearDown() reports what came after the last look. problemsSeen_ links them: it is the
 * index of the first problem not yet told. With the shots folder set, see() also writes pictures,
 * and a global test environment lays them out on sheets after the last test.
 */
#include "journeys/tour.h"

#include <cairo.h>

namespace journeys {

namespace fs = std::filesystem;

namespace {

// An empty variable counts as unset, so an empty path is never taken for a folder.
std::optional<fs::path> shotFolder() {
    const char* folder = std::getenv("EIGHTBALL_TOUR_SHOTS");
    if (!folder || !*folder)
        return std::nullopt;
    return fs::path(folder);
}

} // namespace

std::string lookName(const Look& look) {
    return fmt::format("{}-{}x{}", look.language, look.size.x, look.size.y);
}

void PrintTo(const Look& look, std::ostream* out) {
    *out << lookName(look);
}

// GoogleTest puts the parameter after a slash: "Shop/3" gives "Shop". Without a slash find() gives
// npos and the whole name is kept. Needs a running test, as current_test_info() is null outside
// one.
std::string Tour::journey() const {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    return name.substr(0, name.find('/'));
}

support::TestGame& Tour::start(std::vector<std::string> settings) {
    settings.push_back("device.language=" + GetParam().language);
    game_ = std::make_unique<support::TestGame>(
        drive::Options{.settings = std::move(settings), .size = GetParam().size});
    // The tour tells of each problem under the screen that brought it.
    game_->expectProblem("");
    // The index belongs to the problem list of the game just made. shots_ is left alone, so
    // pictures keep counting if a test starts a second game.
    problemsSeen_ = 0;
    return *game_;
}

// Popups can follow one another, so each pass waits, closes one at most and looks again. It
// returns at the first pass that finds none of the three; four passes are the limit, so a popup
// that stays open cannot hang the test.
void Tour::closeStartUpPopups() {
    for (int i = 0; i < 4; ++i) {
        game_->wait(1);
        if (game_->shows("btn_normalReward"))
            game_->tap("btn_normalReward");
        else if (game_->shows("tapArea"))
            game_->tap("tapArea");
        else if (game_->shows("panel_dailySign"))
            game_->tap("panel_dailySign/frame/btn_close");
        else
            return;
    }
}

void Tour::signIn() {
    game_->waitUntil([this] { return game_->shows("Privacy/frame/btn_agree"); });
    tap("Privacy/frame/btn_agree", 0.2);
    tap("Privacy/frame/buttons/btn_sure");
    game_->waitUntil([this] { return game_->shows("Login/sheet/buttons/btn_yes"); });
    tap("Login/sheet/buttons/btn_yes", 1);
}

void Tour::see(const std::string& screen, double settle) {
    // Settling comes first, so that problems raised while the screen opens are told under its
    // name.
    game_->wait(settle);
    const std::vector<std::string>& problems = game_->problems();
    // With two problems told and five in the list, this tells indices 2 to 4 and then stores 5.
    // ADD_FAILURE does not end the test, so the picture is still taken and the tour goes on.
    for (std::size_t i = problemsSeen_; i < problems.size(); ++i)
        ADD_FAILURE() << lookName(GetParam()) << " " << screen << ": " << problems[i];
    problemsSeen_ = problems.size();
    if (const auto folder = shotFolder()) {
        const fs::path dir = *folder / lookName(GetParam());
        fs::create_directories(dir);
        // The padded number makes names sort in the order of the tour, up to 99 shots, which the
        // contact sheets rely on.
        game_->screenshot(dir / fmt::format("{}-{:02}-{}.png", journey(), ++shots_, screen));
    }
}

void Tour::tap(std::string_view name, double seconds) {
    try {
        game_->tap(name);
    } catch (const drive::CommandError& error) {
        // Say what could have been tapped instead.
        std::string buttons;
        for (Node* node : game_->activeNodes())
            if (node->get<Button>() && game_->tapPoint(*node))
                buttons += " " + node->path();
        throw drive::CommandError(fmt::format("{}; tappable:{}", error.what(), buttons));
    }
    game_->wait(seconds);
}

void Tour::tapTo(std::string_view name, const std::string& screen, double settle) {
    // No wait here: see() does the settling.
    tap(name, 0);
    see(screen, settle);
}

void Tour::TearDown() {
    // GoogleTest tears down even when the body failed early, so the game may never have been
    // started.
    if (!game_)
        return;
    const std::vector<std::string>& problems = game_->problems();
    for (std::size_t i = problemsSeen_; i < problems.size(); ++i)
        ADD_FAILURE() << lookName(GetParam()) << " at the end: " << problems[i];
    game_.reset();
}

namespace {

// Lays the shots out four to a row, captioned with their names, into `out`.
void writeSheet(const std::vector<fs::path>& shots, const fs::path& out) {
    constexpr int kColumns = 4, kThumbWidth = 480, kCaption = 28, kGap = 12;
    cairo_surface_t* first = cairo_image_surface_create_from_png(shots.front().c_str());
    // The first shot sets the thumb height for the whole sheet, so `shots` must not be empty and
    // its pictures should share one shape: 1280x720 gives 480 * 0.5625 = 270.
    const double aspect = double(cairo_image_surface_get_height(first)) / cairo_image_surface_get_width(first);
    cairo_surface_destroy(first);
    const int thumbHeight = int(kThumbWidth * aspect);
    // Rounds up: 5 shots give (5 + 3) / 4 = 2 rows.
    const int rows = int(shots.size() + kColumns - 1) / kColumns;
    const int cellHeight = thumbHeight + kCaption + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * (kThumbWidth + kGap) + kGap,
                                                        rows * cellHeight + kGap);
    cairo_t* canvas = cairo_create(sheet);
    cairo_set_source_rgb(canvas, 0.12, 0.12, 0.14);
    cairo_paint(canvas);
    cairo_select_font_face(canvas, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(canvas, 16);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const double x = kGap + double(i % kColumns) * (kThumbWidth + kGap);
        const double y = kGap + double(i / kColumns) * cellHeight;
        cairo_surface_t* shot = cairo_image_surface_create_from_png(shots[i].c_str());
        // A picture that cannot be read leaves its cell blank, with the caption still under it.
        if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
            const double scale = double(kThumbWidth) / cairo_image_surface_get_width(shot);
            // Save and restore keep this shot's offset and scale from adding up into the next one
            // and its caption.
            cairo_save(canvas);
            cairo_translate(canvas, x, y);
            cairo_scale(canvas, scale, scale);
            cairo_set_source_surface(canvas, shot, 0, 0);
            cairo_paint(canvas);
            cairo_restore(canvas);
        }
        cairo_surface_destroy(shot);
        cairo_set_source_rgb(canvas, 0.9, 0.9, 0.9);
        cairo_move_to(canvas, x, y + thumbHeight + 20);
        cairo_show_text(canvas, shots[i].stem().c_str());
    }
    cairo_destroy(canvas);
    cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
}

} // namespace

void writeContactSheets(const fs::path& folder) {
    constexpr std::size_t kPerSheet = 16;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_directory())
            continue;
        std::vector<fs::path> shots;
        for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
            if (file.path().extension() == ".png")
                shots.push_back(file.path());
        // A directory iterator gives no set order.
        std::ranges::sort(shots);
        // Twenty shots give page 1 with 0 to 15 and page 2 with 16 to 19. A folder without shots
        // gives no page, so writeSheet() never gets an empty list.
        for (std::size_t from = 0, page = 1; from < shots.size(); from += kPerSheet, ++page) {
            const std::vector<fs::path> some(shots.begin() + long(from),
                                             shots.begin() + long(std::min(shots.size(), from + kPerSheet)));
            writeSheet(some, folder / fmt::format("{}-{}.png", entry.path().filename().string(), page));
        }
    }
}

namespace {

// With shots asked for, the contact sheets are laid out once every journey has run.
struct ContactSheets : testing::Environment {
    void TearDown() override {
        // The folder is made by the first picture; if none was taken it may not exist, and
        // iterating it would throw.
        if (const auto folder = shotFolder(); folder && fs::exists(*folder))
            writeContactSheets(*folder);
    }
};

// Registered during static initialization, before the tests run. GoogleTest owns the environment
// and deletes it.
[[maybe_unused]] testing::Environment* const contactSheets = testing::AddGlobalTestEnvironment(new ContactSheets);

} // namespace

} // namespace journeys
