/*
 * Finds the text or picture path for the language in effect, which is the stored setting if it is
 * 0 to 2 and otherwise the device's language. The dictionary is read from the packaged file at the
 * first lookup and holds all languages side by side. The language is worked out anew at each call,
 * so a changed setting takes effect without reloading the file.
 */
#include "core/language_manager.h"

#include "core/game_manager.h"
#include "core/json_manager.h"
#include "core/pool_manager.h"
#include "engine/base/strings.h"

#include <nlohmann/json.hpp>

namespace core {
namespace {

struct LanguageData {
    std::string chinese, english, traditional_chinese;
};

using Texts = std::unordered_map<std::string, LanguageData>;

struct Dictionary {
    Texts languageDictionary;
};

// The folder of each picture code's lettered pictures.
const std::map<std::string, std::string, std::less<>> imagePaths{{"zh-CN", "AllCountryImage/to/zh-CN/"},
                                                                 {"zh-TW", "AllCountryImage/to/zh-TW/"},
                                                                 {"en-US", "AllCountryImage/to/en-US/"}};

// One row per language: the device's name for it, the LanguageData member that holds its texts,
// the key into imagePaths, and the code that GetMylangeuageData() returns.
struct Language {
    const char* deviceName;
    std::string LanguageData::*column;
    const char* pictureCode;
    const char* code;
};

// By the stored setting; the last is for a device in any other language.
constexpr Language kLanguages[] = {{"ChineseSimplified", &LanguageData::chinese, "zh-CN", "CN"},
                                   {"ChineseTraditional", &LanguageData::traditional_chinese, "zh-TW", "CNT"},
                                   {"English", &LanguageData::english, "en-US", "EN"},
                                   {"", &LanguageData::english, "en-US", ""}};

const Language& effectiveLanguage() {
    if (const int stored = game().m_nLanguage; stored >= 0 && stored <= 2)
        return kLanguages[stored];
    const std::string device = Engine::current().device.language();
    // The search covers the first three rows, and its end is the fourth, a real row, so the result
    // can be dereferenced even without a match. A device set to "French" thus gets English texts
    // and pictures with an empty code.
    return *std::find_if(kLanguages, kLanguages + 3,
                         [&](const Language& each) { return device == each.deviceName; });
}

auto& dictionary() {
    return Engine::current().shared<Dictionary>().languageDictionary;
}

// The language file's entries by key; of two with one key the first stays.
Texts GetLanguageData() {
    Texts texts;
    try {
        for (const auto& entry : nlohmann::json::parse(JsonManager::GetLanguageJson())) {
            const std::string key = entry.at("key");
            // emplace() leaves an existing entry untouched and reports false, which is how a
            // repeated key is noticed.
            if (!texts
                     .emplace(key, LanguageData{entry.at("chinese"), entry.at("english"),
                                                entry.at("traditional_chinese")})
                     .second)
                log::error("重复的语言键：{}", key);
        }
    } catch (const nlohmann::json::exception& failure) {
        throw engine::FatalError(fmt::format("Language/Language.json is malformed: {}", failure.what()));
    }
    // An empty dictionary means "not loaded yet" to GetValueByLanguage(), so accepting one would
    // read the file again at every lookup.
    if (texts.empty())
        throw engine::FatalError("Language/Language.json holds no texts");
    return texts;
}

} // namespace

void LanguageManager::InitLanguageJsontoDic() {
    // The texts are complete before they are assigned; if loading throws, the old dictionary
    // stays.
    dictionary() = GetLanguageData();
}

std::string LanguageManager::GetValueByLanguage(const std::string& key) {
    if (dictionary().empty())
        InitLanguageJsontoDic();
    const auto found = dictionary().find(key);
    if (found != dictionary().end())
        return found->second.*effectiveLanguage().column;
    // A missing key is reported and then shown in place of its text, so the screen still comes up.
    Engine::current().reportProblem("missing text " + key);
    return key;
}

std::string LanguageManager::GetMylangeuageData() {
    return effectiveLanguage().code;
}

std::string LanguageManager::GetLanguageImagePath(const std::string& imageName) {
    // The result of find() is used unchecked, so each pictureCode in kLanguages must have its
    // entry in imagePaths.
    return imagePaths.find(effectiveLanguage().pictureCode)->second + imageName;
}

std::string formatText(const std::string& key, std::initializer_list<std::string> arguments) {
    std::string text = LanguageManager::GetValueByLanguage(key);
    int index = 0;
    // The placeholders count from 0: "{0} of {1}" with "2" and "5" becomes "2 of 5". A placeholder
    // without an argument stays in the text, and an argument without a placeholder is dropped.
    for (const std::string& argument : arguments)
        text = engine::replaceAll(text, fmt::format("{{{}}}", index++), argument);
    return text;
}

void showLettered(Node& node, const std::string& imageName) {
    PoolManager::SetImageNativeSize(LanguageManager::GetLanguageImagePath(imageName), node.need<Image>());
}

} // namespace core
