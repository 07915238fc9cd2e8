#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

template <class F> double millisecondsOf(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// 0.5 gives the median.
inline double percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    return values.at(std::size_t(fraction * double(values.size() - 1)));
}

} // namespace bench
