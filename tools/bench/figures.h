#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

template <class F> double millisecondsOf(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What a bench claims of the game: each claim that breaks says so on standard output, and the bench's exit
// status is 1 when any did, or when one of its own runs failed.
class Claims {
public:
    bool check(bool held, const std::string& what) {
        if (!held) {
            ++broken_;
            std::printf("CLAIM BROKEN: %s\n", what.c_str());
            std::fflush(stdout);
        }
        return held;
    }
    // The last line of the output, and the exit status.
    int status() const {
        std::printf(broken_ ? "%d claims broken\n" : "all claims held\n", broken_);
        return broken_ ? 1 : 0;
    }

private:
    int broken_ = 0;
};

// 0.5 gives the median.
inline double percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    return values.at(std::size_t(fraction * double(values.size() - 1)));
}

// Frame times in steps of a microsecond up to a second, in a block that is made resident when it is built:
// a list that grows with every frame would count as the game's own memory growth over a long run.
class FrameTimes {
public:
    FrameTimes() : counts_(kSteps + 1) {}
    void add(double milliseconds) {
        ++counts_[std::min(std::size_t(std::max(milliseconds, 0.) * 1000), kSteps)];
        worst_ = std::max(worst_, milliseconds);
        ++total_;
    }
    // The same rank as percentile() over the list of the times: the time at fraction × (count − 1).
    double percentile(double fraction) const {
        if (fraction >= 1)
            return worst_;
        const auto rank = std::size_t(fraction * double(total_ - 1));
        std::size_t seen = 0;
        for (std::size_t step = 0; step < kSteps; ++step)
            if ((seen += counts_[step]) > rank)
                return double(step) / 1000;
        return worst_;
    }

private:
    static constexpr std::size_t kSteps = 1'000'000;
    std::vector<std::uint32_t> counts_;
    double worst_ = 0;
    std::size_t total_ = 0;
};

} // namespace bench
