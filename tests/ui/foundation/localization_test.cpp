/*
 * Checks how the game picks, saves and announces its language, how texts are looked up in it, and
 * how the fonts for its scripts are installed. The language tests go through Start, which restarts
 * the engine and lets the localization choose afresh from the system locale and the stored code.
 * The font tests read the log, since a missing or damaged font is reported there and does not stop
 * the game.
 */
#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/text/typography.h"
#include "support/as_nobody.h"
#include "support/engine_test.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/text_font_fallback_runtime.h"

namespace Wexmoral::UI {
namespace {

using enum GameLanguage;
using namespace GameLocalization;

class LocalizationTest : public EngineTest {
protected:
    // The locale is set before the restart; the code is stored after it but before ResetForRuntime
    // makes the choice. Without a code the preferences stay as they are, so a second Start can
    // read back an earlier choice.
    void Start(std::string locale, std::string_view storedCode = {}) {
        options.locale = std::move(locale);
        RestartEngine();
        if (!storedCode.empty()) Preferences::SetString(LanguagePrefKey, storedCode);
        ResetForRuntime();
    }
};

TEST_F(LocalizationTest, StartsInTheStoredLanguageElseTheSystems) {
    // German is not offered: as a locale it leads to English, and as a stored code it is also
    // rewritten to "en-GB". A bare "zh" does not say which script and gives English. "EN" is no
    // known code because of its case, so the system's French wins and the stored value stays.
    const struct {
        std::string locale, stored;
        GameLanguage language;
        std::string storedAfter;
    } cases[] = {
        {"ja_JP", "", Japanese, ""},
        {"zh_TW", "", TraditionalChinese, ""},
        {"de_DE", "", English, ""},
        {"zh", "", English, ""},
        {"fr_FR", "ko", Korean, "ko"},
        {"fr_FR", "de", English, "en-GB"},
        {"fr_FR", "zh-TW", TraditionalChinese, "zh-TW"},
        {"fr_FR", "EN", French, "EN"},
    };
    for (const auto& [locale, stored, language, storedAfter] : cases) {
        SCOPED_TRACE(locale + " " + stored);
        Start(locale, stored);
        EXPECT_EQ(CurrentLanguage(), language);
        EXPECT_EQ(Preferences::GetString(LanguagePrefKey), storedAfter);
        EXPECT_EQ(Typography::Get().Language(), GetLanguageCode(language));
        // Neither a stored code nor a system locale counts as a choice the player confirmed.
        EXPECT_FALSE(HasConfirmedLanguageSelection());
    }
}

TEST_F(LocalizationTest, AChoiceIsSavedFirstAndAnnouncedOnlyWhenItIsAChange) {
    const TemporaryFolder folder;
    options.dataFolder = folder.Path();
    Start("en_US");
    std::vector<std::string> filesAtChange;
    // The listener reads the preferences file while the change is being announced, so it sees
    // whether the save came first.
    const Connection connection = LanguageChanged().Connect(
        [&] { filesAtChange.push_back(*ReadWholeFile(ToPath(Preferences::FilePath()), LargestTestFile)); });

    // German turns into English, which is already current: the code is saved but nothing is
    // announced.
    SetLanguage(German);
    EXPECT_EQ(Preferences::GetString(LanguagePrefKey), "en-GB");
    EXPECT_FALSE(HasConfirmedLanguageSelection());
    // Confirming the current language sets the confirmation and is likewise no change.
    ConfirmLanguageSelection(English);
    EXPECT_TRUE(filesAtChange.empty());

    SetLanguage(TraditionalChinese);
    ASSERT_EQ(filesAtChange.size(), 1u);
    EXPECT_NE(filesAtChange[0].find("zh-HK"), std::string::npos);

    // A restart with an English locale shows that both the choice and its confirmation came from
    // the file. The old listener must be gone by then.
    Start("en_US");
    EXPECT_EQ(CurrentLanguage(), TraditionalChinese);
    EXPECT_TRUE(HasConfirmedLanguageSelection());
    EXPECT_FALSE(connection.IsConnected());
}

TEST_F(LocalizationTest, TextsFollowTheLanguageAndAnUnknownKeyShowsItself) {
    Start("en_US");
    EXPECT_EQ(PlayerFireLabel(3), "P3 FIRE");
    // Keys are matched by case, so this one is unknown and comes back as it is, its argument
    // unused.
    EXPECT_EQ(Format("Player.fire", 3), "Player.fire");
    EXPECT_EQ(Get("settings.chinese"), "简体中文");
    // The known key has a placeholder, and calling it without an argument is an error.
    EXPECT_THROW(Format("player.fire"), std::invalid_argument);
    EXPECT_EQ(Select("开火", "Fire"), "Fire");

    SetLanguage(SimplifiedChinese);
    EXPECT_NE(PlayerFireLabel(3), "P3 FIRE");
    EXPECT_EQ(Select("开火", "Fire"), "开火");
    SetLanguage(TraditionalChinese);
    // Select is given no Traditional text and converts the Simplified one: 开 becomes 開 and 龙
    // becomes 龍, while 萬, already Traditional, and the Latin letters stay.
    EXPECT_EQ(Select("P1 开火 龙 萬。", "Fire"), "P1 開火 龍 萬。");
}

using FontFallbackTest = EngineTest;

TEST_F(FontFallbackTest, InstallsTheFontOnceAndReportsOneThatLacksGlyphs) {
    using namespace TextFontFallbackRuntime;
    InitializeBeforeSceneLoad();
    const FontPtr builtIn = GetMultilingualFont();
    // Registering the same font again must not list it twice, as the comparison of the fallbacks
    // at the end shows. A null font is logged and leaves the current one in place.
    RegisterMultilingualFallback(builtIn);
    RegisterMultilingualFallback(nullptr);
    EXPECT_EQ(TakeLogged("no multilingual font fallback assigned"), 1);
    EXPECT_EQ(GetMultilingualFont(), builtIn);

    const FontPtr latin = Font::Find(Typography::DefaultFamily);
    // A font without the Chinese punctuation is reported but still becomes the current one, after
    // the built-in font in the list.
    RegisterMultilingualFallback(latin);
    EXPECT_EQ(TakeLogged("U+3001, U+3002"), 1);
    EXPECT_EQ(GetMultilingualFont(), latin);
    EXPECT_EQ(Typography::Get().Fallbacks(), (std::vector{builtIn, latin}));
}

TEST_F(FontFallbackTest, MissingFontsAreLoggedAndStopNothing) {
    const TemporaryFolder empty;
    options.contentFolder = empty.Path();
    RestartEngine();
    TextFontFallbackRuntime::InitializeBeforeSceneLoad();
    EXPECT_EQ(
        TakeLogged("it does not exist. Chinese fallback font or its primary atlas is missing at fonts/NotoSansCJK."),
        1);
    EXPECT_EQ(TakeLogged("multilingual fonts are unavailable"), 1);
    EXPECT_TRUE(Typography::Get().Fallbacks().empty());
}

// The log says why the face could not be had, in the words that its reader gives, before the words it always ends
// with. Root reads anything, so the face that is refused is read by a process that has given up its rights.
TEST_F(FontFallbackTest, ADamagedChineseFaceIsLoggedWithItsReason) {
    using std::filesystem::perms;
    const std::string path = "fonts/" + std::string(TextFontFallbackRuntime::CjkFontResourcePath) + "-Regular.otf";
    const std::string face = Content::Get().Read(path);
    const TemporaryFolder folder;
    // The folder is opened to all so that the process without rights can reach the file; only the
    // file's own permissions then decide.
    std::filesystem::permissions(folder.Path(), perms::all);
    const std::string file = folder.Path() + "/face.otf";
    // The face with its signature wiped, which says what kind of font it is.
    std::string noSignature = face;
    // Overwrites the first four bytes and keeps the length.
    noSignature.replace(0, 4, 4, '\0');

    const struct {
        const char* name;
        std::string bytes;
        perms permissions;
        // The size the file is stretched to. Only "TooLarge" differs from the face itself, by
        // going one byte over the limit.
        std::uintmax_t size;
        std::string reason;
    } cases[] = {
        {"Unreadable", face, perms::owner_write, face.size(),
         "The content file '" + path + "' cannot be read: permission denied."},
        {"TooLarge", face, perms::all, Content::LargestFileOfKind(path) + 1,
         "The content file '" + path + "' cannot be read: it is far larger than such a file can be."},
        {"NoFont", noSignature, perms::all, face.size(), "The font '" + path + "' is damaged."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(WriteFileAtomically(ToPath(file), test.bytes));
        // Holes, which take no room on the disk.
        std::filesystem::resize_file(file, test.size);
        std::filesystem::permissions(file, test.permissions);
        // Reads of the face's path now lead to the prepared file.
        Content::Get().SetReleaseFiles({{path, ToPath(file)}});
        // Gives 0 for success, like a program, because the process without rights can hand back
        // only its exit code.
        const auto logsItsReason = [&] {
            TextFontFallbackRuntime::InitializeBeforeSceneLoad();
            TakeLogged("multilingual fonts are unavailable");
            return TakeLogged("[Text] " + test.reason +
                              " Chinese fallback font or its primary atlas is missing at fonts/NotoSansCJK.") == 1
                       ? 0
                       : 1;
        };
        EXPECT_EQ(test.permissions == perms::all ? logsItsReason() : ExitCodeAsNobody(logsItsReason), 0);
    }
    // Ends the redirection, so later reads do not get the last damaged face.
    Content::Get().ClearReleaseFiles();
}

} // namespace
} // namespace Wexmoral::UI
