/*
 * Stores baked files under names made from their recipes, so a file whose recipe is unchanged is
 * found again and not remade. The order of calls matters: file makes or fetches each file,
 * writeIndex records which ones are in use, and sweep deletes the rest. A file that was made but
 * never indexed is therefore swept away.
 */
#include "bake/output.h"

#include <algorithm>
#include <atomic>
#include <fmt/format.h>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace bake {

namespace fs = std::filesystem;

namespace {

// Nobody ever sees half a file.
void publish(const fs::path& target, const std::function<void(const fs::path&)>& write) {
    // The temporary lies in the target's own folder, so the rename stays on one file system and
    // replaces the target in one step. The thread id keeps parallel writers of the same file
    // apart.
    const fs::path temporary = target.parent_path() / fmt::format("{}-{}", gettid(), target.filename().string());
    write(temporary);
    fs::rename(temporary, target);
}

} // namespace

// Each worker takes the next free index until none is left. A job that throws doesn't stop the
// others; the distinct messages are sorted and thrown together at the end.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::set<std::string> failures;
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        workers.emplace_back([&] {
            for (std::size_t index; (index = next++) < count;)
                try {
                    job(index);
                } catch (const std::exception& failure) {
                    const std::lock_guard lock(mutex);
                    failures.insert(failure.what());
                }
        });
    // Destroying a jthread joins it, so after this line failures can be read without the lock.
    workers.clear();
    if (!failures.empty())
        throw std::runtime_error(fmt::format("{}", fmt::join(failures, "\n")));
}

Output::Output(fs::path folder, fs::path cache) : folder_(std::move(folder)), cache_(std::move(cache)) {
    fs::create_directories(folder_);
    if (!cache_.empty())
        fs::create_directories(cache_);
}

std::string Output::file(const std::string& recipe, const std::string& extension,
                         const std::function<void(const fs::path&)>& make) const {
    const std::string name = fmt::format("{:016x}.{}", std::hash<std::string>{}(recipe), extension);
    const auto copyOf = [](fs::path source) { return [source](const fs::path& to) { fs::copy_file(source, to); }; };
    if (fs::exists(folder_ / name))
        return name;
    const bool cached = !cache_.empty() && fs::exists(cache_ / name);
    cached ? publish(folder_ / name, copyOf(cache_ / name)) : publish(folder_ / name, make);
    // The cache is filled from the finished file, so make runs only once.
    if (!cached && !cache_.empty())
        publish(cache_ / name, copyOf(folder_ / name));
    return name;
}

void Output::writeIndex(const std::string& name, const std::vector<std::string>& lines) {
    wanted_.insert(name);
    std::set<std::string> paths;
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        if (!paths.insert(line.substr(0, tab)).second)
            throw std::runtime_error(line.substr(0, tab) + " is listed twice");
        // The second field is the file's name: "a/b", tab, "x.png", tab, "10" keeps x.png. Without
        // a second tab the rest of the line is taken.
        wanted_.insert(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    publish(folder_ / name,
            [&](const fs::path& file) { std::ofstream(file) << fmt::format("{}\n", fmt::join(lines, "\n")); });
}

void Output::sweep() const {
    for (const auto& entry : fs::directory_iterator(folder_))
        if (!wanted_.contains(entry.path().filename()))
            fs::remove(entry);
}

std::vector<fs::path> findSources(const fs::path& root, std::string_view ending) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().string().ends_with(ending))
            files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the same list on each run.
    std::ranges::sort(files);
    return files;
}

} // namespace bake
