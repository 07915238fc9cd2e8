/*
 * Checks that texts, picture paths and the rebuilt catalogue follow the stored language, and that
 * the device's language decides when the setting names none. Most tests start a TestGame with
 * chosen device settings, change game state directly and compare the result with the packaged
 * Language.json or with core::tr. Tests that need altered texts write them into a copy of the
 * package before the game starts. The SwitchLanguage tests go through the dialog instead: a
 * pending choice is set, the dialog opened, and a button either drops the choice or makes it the
 * setting and restarts the game.
 */
#include "core/define_data.h"
#include "core/language_manager.h"
#include "core/pool_manager.h"
#include "core_fixture.h"
#include "engine/base/strings.h"
#include "engine/store/files.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

#include <nlohmann/json.hpp>

namespace {

using namespace prelude;
using core::game;
using core::LanguageManager;
using support::TestGame;

// The packaged texts of one key, by column.
nlohmann::json packagedTexts(const std::filesystem::path& languageFile, const std::string& key) {
    for (const auto& entry : nlohmann::json::parse(*engine::readFile(languageFile)))
        if (entry["key"] == key)
            return entry;
    // A key without an entry gives a null JSON value, whose empty() is true; callers can assert on
    // that before they read a column.
    return {};
}

TEST(Language, FollowsTheSettingAndOtherwiseTheDevice) {
    struct Case {
        int setting;
        std::string device, column, pictures, code;
    };
    // Settings 0 to 2 win over the device: 2 on a ChineseSimplified device still reads the english
    // column. With -1, or 5 which is out of range, the device decides. A device language of
    // "Other" reads the English texts and pictures but has an empty code.
    const Case cases[] = {
        {0, "English", "chinese", "zh-CN", "CN"},
        {1, "Other", "traditional_chinese", "zh-TW", "CNT"},
        {2, "ChineseSimplified", "english", "en-US", "EN"},
        {-1, "ChineseSimplified", "chinese", "zh-CN", "CN"},
        {-1, "ChineseTraditional", "traditional_chinese", "zh-TW", "CNT"},
        {-1, "English", "english", "en-US", "EN"},
        {5, "ChineseTraditional", "traditional_chinese", "zh-TW", "CNT"},
        {-1, "Other", "english", "en-US", ""},
    };
    const std::string key = "100177";
    for (const Case& each : cases) {
        SCOPED_TRACE(each.device + " " + std::to_string(each.setting));
        TestGame driver({.settings = {"device.language=" + each.device}});
        const auto texts = packagedTexts(Engine::current().packagedData / "Language/Language.json", key);
        ASSERT_FALSE(texts.empty());
        // Set while the game runs: the lookups below must follow the new value without a restart.
        game().m_nLanguage = each.setting;
        EXPECT_EQ(LanguageManager::GetValueByLanguage(key), texts[each.column]);
        EXPECT_EQ(LanguageManager::GetMylangeuageData(), each.code);
        EXPECT_EQ(LanguageManager::GetLanguageImagePath("zi"), "AllCountryImage/to/" + each.pictures + "/zi");
    }
}

TEST(Language, AnUnknownKeyShowsItself) {
    TestGame driver;
    driver.expectProblem("missing text");
    // The leading space makes this a different key from the existing 100177; keys are matched
    // without trimming.
    EXPECT_EQ(LanguageManager::GetValueByLanguage(" 100177"), " 100177");
    EXPECT_EQ(LanguageManager::GetValueByLanguage("no.such.key"), "no.such.key");
}

TEST(Language, TheFirstOfTwoEntriesWithOneKeyStays) {
    core_test::PackageCopy package;
    auto entries = nlohmann::json::parse(*engine::readFile(package.data("Language/Language.json")));
    // The duplicate goes in at the end with "x" in the three text columns, so reading "x" would
    // mean that the later entry had replaced the earlier one.
    entries.push_back({{"key", "100177"}, {"chinese", "x"}, {"english", "x"}, {"traditional_chinese", "x"}});
    package.write("Language/Language.json", entries.dump());
    // Listens before the game is made, so that a line logged during start-up is caught too.
    core_test::LoggedLines logged;
    TestGame driver({.packageFolder = package.folder()});
    driver.expectProblem("重复的语言键：100177");
    EXPECT_NE(LanguageManager::GetValueByLanguage("100177"), "x");
    EXPECT_TRUE(logged.contains("重复的语言键：100177"));
}

// Chinese lines run to the end of their box: a break may come before an opening bracket, never before closing
// punctuation, and no text breaks a sentence of its own with a line feed.
TEST(Language, ChineseLinesFillTheirWidth) {
    // Widths are in multiples of the font size, so 7.5 holds seven full-width characters.
    const auto lines = [](std::string_view text, float widest) {
        std::vector<std::string> broken;
        for (const auto& line : engine::breakLines(engine::decodeUtf8(text), engine::Font::get(false), widest))
            broken.push_back(engine::encodeUtf8(line.text));
        return broken;
    };
    {
        TestGame driver;
        // The first line stops after six characters although a seventh would fit: that one is an
        // opening bracket, which has to stay with the words it opens. The next two lines have
        // seven each.
        EXPECT_THAT(lines("请您仔细阅读《用户协议》和《隐私政策》。", 7.5f),
                    testing::ElementsAre("请您仔细阅读", "《用户协议》和", "《隐私政策》。"));
        // Twelve characters fit, but the thirteenth is the full stop. It may not begin a line, so
        // the character before it moves down as well and the first line keeps eleven.
        EXPECT_THAT(lines("了解我们如何保护您的权益。", 12.5f),
                    testing::ElementsAre("了解我们如何保护您的权", "益。"));

        const auto entries =
            nlohmann::json::parse(*engine::readFile(Engine::current().packagedData / "Language/Language.json"));
        for (const auto& entry : entries)
            for (const char* column : {"chinese", "traditional_chinese"}) {
                const std::u32string text = engine::decodeUtf8(entry[column].get<std::string>());
                // A line feed right after a character from U+4E00 to U+9FFF, the common Chinese
                // characters, counts as a break inside a sentence; after punctuation it is
                // accepted. The test for at > 0 keeps text[at - 1] in range.
                for (std::size_t at = text.find(U'\n'); at != text.npos && at > 0; at = text.find(U'\n', at + 1))
                    EXPECT_FALSE(text[at - 1] >= 0x4E00 && text[at - 1] <= 0x9FFF)
                        << entry["key"] << " " << column << " breaks a sentence at " << at;
            }
    }

    // The consent dialog's words at their box: every line but the last is full.
    for (const char* language : {"ChineseSimplified", "ChineseTraditional"}) {
        TestGame consent({.settings = {"host.replies=ask", std::string("device.language=") + language}});
        consent.expectProblem("host.login");
        // The text can be measured only once the dialog is up.
        consent.waitUntil([&] { return consent.shows("Privacy/frame/text_info"); });
        const Node& info = consent.node("Privacy/frame/text_info");
        const auto& words = info.need<engine::Text>();
        // The box is divided by the size the text was fitted to, which gives the unit breakLines
        // takes.
        const float widest = info.size().x / words.fittedSize();
        const auto laid = engine::breakLines(engine::decodeUtf8(words.text()), engine::Font::get(false), widest);
        // With a single line the loop below would check nothing and the test would pass without
        // proof.
        ASSERT_GT(laid.size(), 1u) << language;
        // A line may fall short by less than two characters, because the bracket and punctuation
        // rules can move some down: the samples above leave 1.5 of 7.5 and 1.5 of 12.5.
        for (std::size_t row = 0; row + 1 < laid.size(); ++row)
            EXPECT_GT(laid[row].width, widest - 2) << language << " line " << row;
    }
}

TEST(Language, TheCatalogueIsBuiltAgainInTheNewLanguage) {
    TestGame driver({.settings = {"device.language=ChineseSimplified"}});
    // A copy, since Managerinit fills the same list again; a reference would compare the new list
    // with itself.
    const auto chinese = game().listCueAttribute;
    game().m_nLanguage = 2;
    game().Managerinit();
    const auto& english = game().listCueAttribute;
    // Equal sizes show that the rebuild replaces the entries and does not append to them. The
    // assertion also stops the test before the indexing below if they differ.
    ASSERT_EQ(english.size(), chinese.size());
    EXPECT_NE(english[4].strCueName, chinese[4].strCueName);
    EXPECT_EQ(english[4].strCueName, core::tr("100006"));
    EXPECT_EQ(english[4].strNeed, core::tr("100029")) << "how a cue that is not for sale is earned";
    EXPECT_EQ(english[6].strNeed, core::tr("100031"));
    // This cue's strNeed is a number, not a translated text, so it reads the same in either
    // language.
    EXPECT_EQ(english[25].strNeed, "6666");
    EXPECT_EQ(english[25].nStrength, chinese[25].nStrength);
    EXPECT_EQ(game().list_strMyRankName.size(), 7u);
    EXPECT_EQ(game().list_strMyRankName[6], core::tr("100076"));
}

// Starts each test in the lobby of a Chinese device with no language chosen. The driver member is
// built before the constructor body runs, so the body can already use it.
class SwitchLanguage : public testing::Test {
protected:
    SwitchLanguage() {
        driver.reachLobby();
        driver.expectProblem("missing text 1003");
    }
    void open(int language) {
        // The pending choice has to be set before the dialog opens, as its text names that
        // language. It is kept apart from m_nLanguage, which changes on confirmation.
        game().m_nWillChangeLanguage = language;
        core::GetUI("DialogSwitchLanguage", driver.node("Hall"));
        driver.wait(0.5); // until it has popped up
    }

    TestGame driver{{.settings = {"device.language=ChineseSimplified"}}};
};

TEST_F(SwitchLanguage, NamesTheChosenLanguage) {
    for (const int language : {0, 1, 2}) {
        open(language);
        // The sentence is followed by the language's name, at key 100334 plus the choice: 2 gives
        // 100336.
        EXPECT_EQ(driver.text("DialogSwitchLanguage/frame/text_info"),
                  core::tr("100330") + core::tr(std::to_string(100334 + language)));
        // Closes the dialog, so the next round opens it with its own choice.
        driver.tapAndWait("btn_cancle");
    }
}

TEST_F(SwitchLanguage, CancelKeepsTheSetting) {
    for (const char* button : {"btn_close", "btn_cancle"}) {
        open(2);
        driver.tapAndWait(button);
        EXPECT_FALSE(driver.shows("DialogSwitchLanguage")) << button;
        // Both ways out must also drop the pending choice; -1 stands for none, in this field as in
        // the setting.
        EXPECT_EQ(game().m_nWillChangeLanguage, -1) << button;
        EXPECT_EQ(game().m_nLanguage, -1) << button;
    }
}

TEST_F(SwitchLanguage, ConfirmStartsAgainInTheNewLanguage) {
    const std::string chineseName = game().listCueAttribute[0].strCueName;
    open(2);
    // The wait is short so that the loading scene is still there to be seen; reachLobby then goes
    // on from it.
    driver.tapAndWait("btn_sure", 0.1);
    EXPECT_EQ(game().m_nLanguage, 2);
    EXPECT_EQ(scene().name(), core::kLoadingScene);
    driver.reachLobby();
    EXPECT_EQ(LanguageManager::GetMylangeuageData(), "EN");
    EXPECT_NE(game().listCueAttribute[0].strCueName, chineseName);
    EXPECT_EQ(game().listCueAttribute[0].strCueName, core::tr("100002"));
    // The name list has to be filled again too, not just the cue catalogue.
    EXPECT_EQ(core::DefineData::Ins()->NameList[0], core::tr("100177"));
}

} // namespace
