/*
 * Lays out baked pictures on one PNG sheet, each with a caption. A first pass over the index picks
 * the matching lines, shrinks each picture to its cell and places the cells in rows. Drawing is a
 * second pass, because the sheet's height is known only once the last row is filled. The list of
 * cells carries sizes and positions from one pass to the other.
 */
#include "bake/pictures.h"

#include <cairo.h>
#include <fstream>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <regex>
#include <sstream>

namespace bake {
namespace {

constexpr int kSheetWidth = 1920, kGap = 10, kCaption = 18;

struct Cell {
    std::string path, file;
    int width = 0, height = 0, x = 0, y = 0;
};

void paintPicture(cairo_t* canvas, const std::filesystem::path& file, const Cell& cell) {
    GdkPixbuf* loaded = gdk_pixbuf_new_from_file_at_scale(file.c_str(), cell.width, cell.height, false, nullptr);
    if (!loaded)
        throw std::runtime_error("can't read " + file.string());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cell.width, cell.height);
    auto* target = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int channels = gdk_pixbuf_get_n_channels(loaded);
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) {
            // Rows in the loaded picture may be padded, so each is found by its rowstride and not
            // by width times channels.
            const guchar* p = gdk_pixbuf_get_pixels(loaded) + y * gdk_pixbuf_get_rowstride(loaded) + x * channels;
            // Cairo's ARGB32 holds colours already multiplied by alpha: 200 at alpha 128 is stored
            // as 200 * 128 / 255 = 100.
            const unsigned a = channels == 4 ? p[3] : 255;
            *target++ = a << 24 | p[0] * a / 255 << 16 | p[1] * a / 255 << 8 | p[2] * a / 255;
        }
    cairo_surface_mark_dirty(surface);
    cairo_set_source_surface(canvas, surface, cell.x, cell.y);
    cairo_paint(canvas);
    cairo_surface_destroy(surface);
    g_object_unref(loaded);
}

} // namespace

void writeContactSheet(const std::filesystem::path& baked, const std::string& pattern, int cellWidth,
                       const std::filesystem::path& file) {
    const std::regex wanted(pattern);
    std::vector<Cell> cells;
    std::ifstream index(baked / "pictures.tsv");
    int x = kGap, y = kGap, bottom = 0;
    for (std::string line; std::getline(index, line);) {
        Cell cell;
        std::istringstream fields(line);
        std::getline(fields, cell.path, '\t') >> cell.file >> cell.width >> cell.height;
        if (cell.path.empty() || !std::regex_search(cell.path, wanted))
            continue;
        // Pictures only ever get smaller: with a cell of 300, 1200 by 600 becomes 300 by 150,
        // while 40 by 20 keeps its size.
        const double shrink = std::min(1.0, double(cellWidth) / std::max(cell.width, cell.height));
        cell.width = std::max(1, int(cell.width * shrink));
        cell.height = std::max(1, int(cell.height * shrink));
        if (x + cell.width > kSheetWidth) {
            x = kGap;
            y = bottom;
        }
        cell.x = x;
        cell.y = y;
        // A narrow picture still takes 130 pixels, which leaves room for its caption.
        x += std::max(cell.width, 130) + kGap;
        bottom = std::max(bottom, y + cell.height + kCaption + kGap);
        cells.push_back(cell);
    }
    if (cells.empty())
        throw std::runtime_error("no picture matches " + pattern);

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, bottom);
    cairo_t* canvas = cairo_create(sheet);
    cairo_set_source_rgb(canvas, 0.19, 0.14, 0.32);
    cairo_paint(canvas);
    cairo_set_font_size(canvas, 13);
    for (const Cell& cell : cells) {
        paintPicture(canvas, baked / cell.file, cell);
        // paintPicture leaves its picture as the canvas's source, so the text colour is set again
        // for each caption.
        cairo_set_source_rgb(canvas, 0.73, 0.66, 0.83);
        cairo_move_to(canvas, cell.x, cell.y + cell.height + kCaption - 4);
        // Without a slash rfind gives npos, which wraps to 0 here, so the whole path is shown.
        cairo_show_text(canvas, cell.path.substr(cell.path.rfind('/') + 1).c_str());
    }
    const bool written = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(canvas);
    cairo_surface_destroy(sheet);
    if (!written)
        throw std::runtime_error("can't write " + file.string());
}

} // namespace bake
