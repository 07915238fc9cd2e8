#pragma once

#include "journeys/tour.h"

namespace journeys {

// Every language at every screen shape: a wide screen, a long phone and a pad.
inline const std::vector<Look>& allLooks() {
    static const std::vector<Look> looks = [] {
        std::vector<Look> all;
        for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"})
            for (const glm::ivec2 size : {glm::ivec2{1920, 1080}, glm::ivec2{2340, 1080}, glm::ivec2{1024, 768}})
                all.push_back({language, size});
        return all;
    }();
    return looks;
}

inline std::string lookParamName(const testing::TestParamInfo<Look>& info) {
    std::string name = lookName(info.param);
    std::ranges::replace(name, '-', '_');
    return name;
}

} // namespace journeys
