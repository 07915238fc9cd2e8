#pragma once

#include "journeys/tour.h"

namespace journeys {

// Every language at every screen shape: a wide screen, a long phone, a pad and the shortest screen the game
// lays out (a window wider still is pillarboxed to it).
inline const std::vector<Look>& allLooks() {
    static const std::vector<Look> looks = [] {
        std::vector<Look> all;
        for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"})
            for (const glm::ivec2 size :
                 {glm::ivec2{1920, 1080}, glm::ivec2{2340, 1080}, glm::ivec2{1024, 768}, glm::ivec2{1900, 600}})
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
