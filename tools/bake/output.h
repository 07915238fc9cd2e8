#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace bake {

// Runs job(0) to job(count - 1) on all cores. Throws with every failure once all have run.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& job);

// The baked folder. Files are named after what they are made from, so only what changed is made again.
class Output {
public:
    // `cache`, unless empty, is a folder of baked files that several checkouts share.
    Output(std::filesystem::path folder, std::filesystem::path cache);

    const std::filesystem::path& folder() const { return folder_; }
    // The file's name. `make` writes it to the path it is given, unless the recipe was baked before.
    std::string file(const std::string& recipe, const std::string& extension,
                     const std::function<void(const std::filesystem::path&)>& make) const;
    // Each line starts with a resource path, a tab and a file name.
    void writeIndex(const std::string& name, const std::vector<std::string>& lines);
    // Deletes what no index written in this run names.
    void sweep() const;

private:
    std::filesystem::path folder_, cache_;
    std::set<std::string> wanted_;
};

// The files under `root` whose name ends so, in order.
std::vector<std::filesystem::path> findSources(const std::filesystem::path& root, std::string_view ending);

} // namespace bake
