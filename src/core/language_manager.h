#pragma once

#include "core/singleton.h"

namespace core {

// Texts and lettered pictures in the player's language, which is looked up afresh on every call.
class LanguageManager : public Singleton_<LanguageManager> {
public:
    // A missing key gives the key itself.
    static std::string GetValueByLanguage(const std::string& key);
    // "CN", "CNT" or "EN"; empty when a device in some other language gets the English texts.
    static std::string GetMylangeuageData();
    static std::string GetLanguageImagePath(const std::string& imageName);
    static bool isEnglish() { return GetMylangeuageData() == "EN"; }
    static bool isChinese() { return GetMylangeuageData().starts_with("CN"); }

    // Throws FatalError when the language file is missing or malformed.
    static void InitLanguageJsontoDic();
};

// The text of a key, with the arguments in place of {0}, {1} ...
std::string formatText(const std::string& key, std::initializer_list<std::string> arguments);

template <class Key, class... Args> std::string tr(const Key& key, const Args&... arguments) {
    return formatText(fmt::format("{}", key), {fmt::format("{}", arguments)...});
}

// Shows the lettered picture of that name at its native size.
void showLettered(Node& node, const std::string& imageName);

} // namespace core
