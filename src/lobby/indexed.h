#pragma once

#include <utility>
#include <vector>

namespace lobby {

// Each element with its position, copied: for the short lists of a panel's nodes.
template <class Range> auto indexed(const Range& range) {
    std::vector<std::pair<int, std::decay_t<decltype(*std::begin(range))>>> pairs;
    int i = 0;
    for (const auto& element : range)
        pairs.emplace_back(i++, element);
    return pairs;
}

} // namespace lobby
