/*
 * Two index files are read once, in the constructor, into maps sorted by path; afterwards the maps
 * are only looked up. The pictures made here carry a file path, sizes and slice borders but no
 * pixels. A lookup by exact path that misses reports a problem to the running engine and returns
 * null, which callers have to expect.
 */
#include "engine/render/resources.h"

#include "engine/base/strings.h"
#include "engine/engine.h"

namespace engine {

// Each line of an index is tab-separated: the resource path, the file, and then numbers.
Resources::Resources(const std::filesystem::path& bakedFolder) {
    const auto readIndex = [&](const char* name, std::size_t numberCount, auto&& add) {
        const auto index = bakedFolder / name;
        const auto text = readFile(index);
        if (!text)
            throw FatalError(fmt::format("{} can't be read; the game is not fully installed", index.string()));
        for (const std::string& line : split(*text, '\n')) {
            if (line.empty())
                continue;
            const auto fields = split(line, '\t');
            // The count must match exactly: a picture line with 7 numbers needs 9 fields, or the
            // constructor throws.
            if (fields.size() != 2 + numberCount)
                throw FatalError(fmt::format("{} is damaged", index.string()));
            // number(0) is the third field; one that doesn't parse becomes 0 instead of failing.
            // The lambda refers to this line's fields, so `add` must use it before returning.
            add(fields[0], bakedFolder / fields[1],
                [&](std::size_t i) { return parseNumber<float>(fields[2 + i]).value_or(0); });
        }
    };
    readIndex("pictures.tsv", 7, [this](const std::string& path, const auto& file, auto number) {
        pictures_[path] = std::make_shared<Picture>(Picture{path,
                                                            file,
                                                            {number(0), number(1)},
                                                            {number(2), number(3)},
                                                            {number(4), number(5)},
                                                            number(6) != 0,
                                                            {}});
    });
    readIndex("sounds.tsv", 2, [this](const std::string& path, const auto& file, auto number) {
        clips_[path] = {file, number(0), number(1) != 0};
    });
}

std::vector<PictureRef> Resources::picturesUnder(std::string_view prefix) const {
    std::vector<PictureRef> found;
    // The map is sorted, so paths sharing a prefix stand together and the first one that differs
    // ends the walk.
    for (auto at = pictures_.lower_bound(prefix); at != pictures_.end() && at->first.starts_with(prefix); ++at)
        found.push_back(at->second);
    return found;
}

PictureRef Resources::picture(std::string_view path) const {
    const auto found = pictures_.find(path);
    if (found != pictures_.end())
        return found->second;
    Engine::current().reportProblem(fmt::format("missing picture {}", path));
    return nullptr;
}

const AudioClip* Resources::clip(std::string_view path) const {
    const auto found = clips_.find(path);
    // Points into the map, which doesn't change after construction, so it stays valid as long as
    // this object.
    if (found != clips_.end())
        return &found->second;
    Engine::current().reportProblem(fmt::format("missing sound {}", path));
    return nullptr;
}

} // namespace engine
