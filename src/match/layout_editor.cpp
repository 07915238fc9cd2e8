#include "match/layout_editor.h"

#include <fstream>

namespace match {

std::string layoutLineOf(const std::vector<std::optional<Vec3>>& balls) {
    std::string line;
    for (std::size_t n = 0; n < balls.size(); ++n) {
        if (!balls[n])
            continue;
        const Vec3 at = *balls[n];
        if (!line.empty())
            line += '|';
        line += fmt::format("{},{},{},{}", n, at.x, at.y, at.z);
    }
    return line;
}

LayoutSave saveLayout(std::vector<std::string>& lines, int index, const std::string& line,
                      const std::filesystem::path& file) {
    if (index < -1 || index > int(lines.size()))
        return LayoutSave::BadIndex;
    std::vector<std::string> next = lines;
    if (index == -1 || index == int(next.size()))
        next.push_back(line);
    else
        next[std::size_t(index)] = line;
    std::string text;
    for (std::size_t i = 0; i < next.size(); ++i)
        text += (i ? "\n" : "") + next[i];
    const std::filesystem::path temporary = file.string() + ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush())
            return LayoutSave::Failed;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return LayoutSave::Failed;
    }
    lines = std::move(next);
    return LayoutSave::Saved;
}

} // namespace match
