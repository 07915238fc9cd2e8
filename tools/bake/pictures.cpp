/*
 * Draws the pictures named in the manifests as PNG or JPEG files and lists them in an index.
 * bakePictures first gathers one Entry per picture and language, manifest by manifest, then bakes
 * the entries in parallel. For each entry the stencil is filled into an SVG text, which is both
 * what librsvg draws and the base of the recipe that Output names the file by, so render runs just
 * for recipes not baked before. The entries must be complete before the parallel part, as its jobs
 * read them without a lock.
 */
#include "bake/pictures.h"

#include "bake/stencil.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

namespace bake {
namespace {

namespace fs = std::filesystem;

// The order is that of the texts under each path in lettering.yaml: index 1 there is the zh-TW
// wording.
constexpr const char* kLanguages[] = {"zh-CN", "zh-TW", "en-US"};

struct Entry {
    std::string path;
    fs::path source;
    int width, height;
    // `slice` is four borders, or one value that counts for all four sides; `variables` are what
    // the stencil sees.
    Value slice, variables;
    bool opaque;
    // Runs out at its edges on purpose: a background, a shade, a skin, a stick.
    bool cut;
};

// g_object_unref takes a void pointer, so one deleter type serves both the SVG handle and the
// image.
template <class T> using Owned = std::unique_ptr<T, void (*)(void*)>;

void check(GError* error) {
    if (error)
        throw std::runtime_error(error->message);
}

// Smooth sampling mixes clear pixels into an edge, so those next to it take the edge's colour.
void bleed(guchar* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            guchar* pixel = pixels + y * stride + x * 4;
            const guchar* strongest = pixel;
            // The nine steps visit the 3 by 3 block around the pixel: near = 5 gives the offsets x
            // + 1 and y + 0. Clamping reads border pixels again instead of leaving the image, and
            // a pixel with some alpha skips the loop.
            for (int near = 0; near < 9 && pixel[3] == 0; ++near) {
                const guchar* other = pixels + std::clamp(y + near / 3 - 1, 0, height - 1) * stride +
                                      std::clamp(x + near % 3 - 1, 0, width - 1) * 4;
                strongest = other[3] > strongest[3] ? other : strongest;
            }
            // Alpha stays 0, so a pixel filled here is never a source for the next one, and the
            // colour spreads by one pixel although the pass works in place. With no coloured
            // neighbour nothing is copied.
            std::copy_n(strongest, strongest == pixel ? 0 : 3, pixel);
        }
}

// The longest run of solid pixels along the top row, the left column and the right column: a drawing that
// should stand whole in its picture touches those edges nowhere over more than a speck.
constexpr int kLongestTouch = 8;

struct EdgeRun {
    const char* edge;
    int length;
};

EdgeRun longestEdgeRun(const guchar* pixels, int width, int height, int stride) {
    // Half covered or more counts as solid, so the faint rim of a soft shadow may touch the edge.
    const auto solid = [&](int x, int y) { return pixels[y * stride + x * 4 + 3] >= 128; };
    EdgeRun longest{"top", 0};
    const auto scan = [&](const char* edge, int count, auto&& at) {
        for (int i = 0, run = 0; i < count; ++i) {
            run = at(i) ? run + 1 : 0;
            if (run > longest.length)
                longest = {edge, run};
        }
    };
    scan("top", width, [&](int x) { return solid(x, 0); });
    scan("left", height, [&](int y) { return solid(0, y); });
    scan("right", height, [&](int y) { return solid(width - 1, y); });
    return longest;
}

bool isBlank(const guchar* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * stride + x * 4 + 3] > 0)
                return false;
    return true;
}

// `whole`: the drawing must stand inside the picture, touching its top, left and right edges only in specks.
void render(const std::string& svg, bool opaque, bool whole, const fs::path& file) {
    if (svg.find("<feDropShadow") != svg.npos)
        throw std::runtime_error("librsvg drops what uses feDropShadow; use blur, offset and merge");
    GError* error = nullptr;
    const Owned<RsvgHandle> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    check(error);
    const Owned<GdkPixbuf> image(rsvg_handle_get_pixbuf(handle.get()), g_object_unref);
    if (!image)
        throw std::runtime_error("it can't be drawn");
    guchar* pixels = gdk_pixbuf_get_pixels(image.get());
    const int width = gdk_pixbuf_get_width(image.get()), height = gdk_pixbuf_get_height(image.get());
    // Rows can be padded, so stepping down a row has to use the stride and not width * 4.
    const int stride = gdk_pixbuf_get_rowstride(image.get());
    if (isBlank(pixels, width, height, stride))
        throw std::runtime_error("the picture is empty");
    if (whole)
        if (const EdgeRun run = longestEdgeRun(pixels, width, height, stride); run.length > kLongestTouch)
            throw std::runtime_error(
                fmt::format("the drawing is cut along {} pixels of its {} edge; draw it inside, "
                            "or mark a picture meant to run out `cut: true`",
                            run.length, run.edge));
    if (opaque) {
        gdk_pixbuf_save(image.get(), file.c_str(), "jpeg", &error, "quality", "93", nullptr);
    } else {
        // The PNG keeps its alpha, so clear pixels can be mixed into an edge later; a JPEG has
        // none.
        bleed(pixels, width, height, stride);
        gdk_pixbuf_save(image.get(), file.c_str(), "png", &error, "compression", "3", nullptr);
    }
    check(error);
}

void readManifest(const fs::path& art, const fs::path& manifest, const Value& lettering,
                  std::vector<Entry>& entries) {
    // The manifest is a stencil itself and is filled without variables before it is read as YAML.
    for (const Value& item : parseYaml(fillStencil(art, manifest, Value::object()), manifest))
        try {
            const std::string source = item.at("source");
            Entry entry{toText(item.at(item.contains("lettered") ? "lettered" : "path")),
                        (source.starts_with('/') ? art / source.substr(1) : manifest.parent_path() / source),
                        item.at("size").at(0),
                        item.at("size").at(1),
                        item.value("slice", Value::array({0, 0, 0, 0})),
                        item.value("with", Value::object()),
                        item.value("opaque", false),
                        item.value("cut", false)};
            // Set after `with` is copied, so the size wins over a `w` or `h` given there.
            entry.variables["w"] = entry.width;
            entry.variables["h"] = entry.height;
            if (!item.contains("lettered"))
                entries.push_back(entry);
            // A lettered item becomes one entry per language: "a/b" turns into
            // "AllCountryImage/to/zh-CN/a/b" and so on, while lettering.yaml is asked for the bare
            // "a/b".
            for (std::size_t i = 0; item.contains("lettered") && i < std::size(kLanguages); ++i) {
                Entry& translated = entries.emplace_back(entry);
                translated.path = fmt::format("AllCountryImage/to/{}/{}", kLanguages[i], entry.path);
                translated.variables["words"] = lettering.at(entry.path).at(i);
                translated.variables["language"] = kLanguages[i];
            }
        } catch (const Value::exception& failure) {
            throw std::runtime_error(fmt::format("{}: {}: {}", manifest.string(), item.dump(), failure.what()));
        }
}

// Returns the picture's line for the index. The stencil is filled on every run, even for a picture
// already baked, because its text decides the file name.
std::string bakeEntry(const fs::path& art, const Entry& entry, const Output& output) {
    const std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" color-interpolation-filters="sRGB" )"
        R"(font-family="Noto Sans CJK {}" font-weight="bold">{}</svg>)",
        entry.width, entry.height, entry.variables.value("language", "") == "zh-TW" ? "TC" : "SC",
        fillStencil(art, entry.source, entry.variables));
    // Sliced and opaque pictures fill their rectangle; the others are checked for a cut drawing, and the check is
    // part of the recipe, so that a picture baked before it is checked too.
    const bool whole = !entry.cut && !entry.opaque && entry.slice == Value::array({0, 0, 0, 0});
    const std::string recipe = whole ? svg + "\n<!-- whole -->" : svg;
    const std::string file = output.file(recipe, entry.opaque ? "jpg" : "png", [&](const fs::path& target) {
        try {
            render(svg, entry.opaque, whole, target);
        } catch (const std::exception& failure) {
            throw std::runtime_error(fmt::format("{} ({}): {}", entry.source.string(), entry.path, failure.what()));
        }
    });
    const auto border = [&](std::size_t side) {
        return toText(entry.slice.is_array() ? entry.slice.at(side) : entry.slice);
    };
    return fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{:d}", entry.path, file, entry.width, entry.height,
                       border(0), border(1), border(2), border(3), entry.opaque);
}

} // namespace

void bakePictures(const fs::path& art, Output& output) {
    const Value lettering = parseYaml(readText(art / "lettering.yaml"), art / "lettering.yaml");
    std::vector<Entry> entries;
    for (const fs::path& manifest : findSources(art, "pictures.yaml"))
        readManifest(art, manifest, lettering, entries);
    // Sized beforehand so that each job writes its own slot: no lock is needed, and the index
    // keeps the manifest order whichever job ends first.
    std::vector<std::string> lines(entries.size());
    inParallel(entries.size(), [&](std::size_t i) { lines[i] = bakeEntry(art, entries[i], output); });
    output.writeIndex("pictures.tsv", lines);
}

} // namespace bake
