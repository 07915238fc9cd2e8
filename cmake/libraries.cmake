find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(Engine REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_mixer alsa freetype2 sqlite3 libcurl libcrypto yaml-cpp spdlog fmt gmpxx)
pkg_check_modules(Window REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(Services REQUIRED IMPORTED_TARGET cpp-httplib fmt)
pkg_check_modules(Baker REQUIRED IMPORTED_TARGET librsvg-2.0 pangocairo fluidsynth sndfile yaml-cpp fmt)

set(font_folders /usr/share/fonts/opentype/noto /usr/share/fonts/noto-cjk)
find_file(BOLD_FONT NotoSansCJK-Bold.ttc PATHS ${font_folders} REQUIRED)
find_file(REGULAR_FONT NotoSansCJK-Regular.ttc PATHS ${font_folders} REQUIRED)
find_file(SOUND_FONT FluidR3_GM.sf2 PATHS /usr/share/sounds/sf2 /usr/share/soundfonts REQUIRED)

# What everything but the baker is built with.
add_library(common INTERFACE)
target_include_directories(common INTERFACE src tools)
if(EIGHTBALL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_compile_options(common INTERFACE ${sanitizers} -D_GLIBCXX_ASSERTIONS -Wno-maybe-uninitialized)
    target_link_options(common INTERFACE ${sanitizers})
endif()

file(CONFIGURE OUTPUT precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_link_libraries(precompiled PRIVATE common PkgConfig::Engine)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <charconv> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <string> <unordered_map> <variant> <vector> <fmt/format.h> <gmpxx.h>
    <glm/common.hpp> <glm/geometric.hpp> <glm/trigonometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp>)
