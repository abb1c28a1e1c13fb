#include "ui/menus/home/saving_notice.h"

#include <atomic>
#include <cerrno>
#include <map>

#include <dlfcn.h>
#include <sys/stat.h>

#include "../../engine/ui/ui_test.h"
#include "app/game.h"
#include "core/startup/scene_names.h"
#include "core/startup/scene_router.h"
#include "engine/platform/files.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/platform/temporary_folder.h"
#include "support/environment_variable.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI {
namespace {

/// While set, syncing a folder fails, as on a disk that takes the file's bytes and then cannot keep its folder's
/// new entry.
std::atomic<bool> failingFolderSyncs = false;

} // namespace
} // namespace Wexmoral::UI

// Stands in for the C library's in this test program.
extern "C" int fsync(int descriptor) {
    struct stat status {};
    if (Wexmoral::UI::failingFolderSyncs && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EIO;
        return -1;
    }
    static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return system(descriptor);
}

namespace Wexmoral::UI {
namespace {

using namespace Core;

/// How the data folder stands when the game starts.
enum class Store { Working, InMemory, OwnedByAnotherCopy, DamagedFile };

/// The whole game on the home page of a player who has chosen a language.
class SavingNoticeTest : public UiTest {
protected:
    void StartAtHome(Store store, Resolution size = {1920, 1080}, bool phone = false, bool languageChosen = true) {
        engine.reset();
        otherCopy.reset();
        if (store == Store::OwnedByAnotherCopy) otherCopy.emplace(ToPath(folder.Path()));
        // Hand-edited, with a comma too many.
        if (store == Store::DamagedFile) {
            std::filesystem::create_directories(dataFolder);
            ASSERT_TRUE(WriteFileAtomically(PreferencesFile(), R"({"a": 1,})"));
        }
        options.screenSize = size;
        options.phone = phone;
        options.locale = "en_US";
        options.dataFolder = store == Store::InMemory ? "" : dataFolder;
        RestartEngine();
        App::StartGame({});
        ASSERT_TRUE(RunUntil([] { return !World::Find("Bootstrap"); }));
        if (languageChosen) GameLocalization::ConfirmLanguageSelection(GameLanguage::English);
        ReturnToTheMenu();
    }

    void ReturnToTheMenu() {
        SceneRouter::Load(MainMenuSceneName);
        ASSERT_TRUE(RunUntil([] { return !SceneRouter::IsLoading(); }));
        RunSeconds(0.6);
    }

    std::string PreferencesFile() const { return dataFolder + "/" + std::string(Preferences::FileName); }

    /// The notice in view, if any.
    static const Label* Notice() {
        SceneObject* object = World::Find("SavingNotice");
        return object && object->ActiveInHierarchy() ? object->Get<Label>() : nullptr;
    }

    /// Where each rect of the home page lies, by name; the notice's own are left out.
    static std::multimap<std::string, Rect> HomeRects() {
        std::multimap<std::string, Rect> rects;
        const SceneObject& home = *Ref(World::Find("MainMenuCanvas"));
        for (const UiRect* rect : home.GetAllInChildren<UiRect>()) {
            if (!rect->Object().Name().starts_with("SavingNotice"))
                rects.emplace(rect->Object().Name(), rect->ScreenRect());
        }
        if (SceneObject* language = World::Find("CurrentLanguageFlag"))
            rects.emplace(language->Name(), language->Get<UiRect>()->ScreenRect());
        return rects;
    }

    TemporaryFolder folder;
    std::string dataFolder = folder.Path();
    std::optional<FolderLock> otherCopy;
};

TEST_F(SavingNoticeTest, SaysWhyNothingWillBeKeptAndNothingWhileSavingWorks) {
    struct Case {
        Store store;
        std::string_view key; ///< none: no notice
    };
    constexpr Case Cases[] = {
        {Store::Working, {}},
        {Store::InMemory, SavingNotice::NotSavingKey},
        {Store::OwnedByAnotherCopy, SavingNotice::SecondCopyKey},
    };
    for (const auto& [store, key] : Cases) {
        SCOPED_TRACE(key.empty() ? "saving works" : key);
        StartAtHome(store);
        if (key.empty()) {
            EXPECT_FALSE(World::Find("SavingNotice"));
            EXPECT_FALSE(World::Find("SavingNoticeSafeArea"));
            continue;
        }
        ASSERT_TRUE(Notice());
        EXPECT_EQ(Notice()->text, GameLocalization::Get(key));
        EXPECT_NE(Notice()->text, key) << "the catalogue has the text";
        GameLocalization::SetLanguage(GameLanguage::Japanese);
        RunFrames();
        EXPECT_EQ(Notice()->text, GameLocalization::Get(key));
    }
    EXPECT_EQ(TakeLogged("Another copy of the game"), 1);
}

// Saying that nothing more will be kept matters more than telling of a file that could not be read.
TEST_F(SavingNoticeTest, AppearsOnTheHomePageOnceAWriteFails) {
    for (const Store store : {Store::Working, Store::DamagedFile}) {
        StartAtHome(store);
        EXPECT_EQ(Notice() != nullptr, store == Store::DamagedFile);
        std::filesystem::remove_all(folder.Path());
        ASSERT_TRUE(WriteFileAtomically(folder.Path(), "a file where the folder was"));
        GameLocalization::ConfirmLanguageSelection(GameLanguage::French);
        RunFrames();
        ASSERT_TRUE(Notice());
        EXPECT_EQ(Notice()->text, GameLocalization::Get(SavingNotice::NotSavingKey));
        EXPECT_EQ(TakeLogged("Cannot write"), 1);
        std::filesystem::remove(folder.Path());
    }
    EXPECT_EQ(TakeLogged("is damaged"), 1);
}

// Only the folder's sync failed: the file holds the save, which a power cut may yet undo. The notice says no more
// than that, and goes once a save reaches the disk whole.
TEST_F(SavingNoticeTest, SaysThatASaveWhoseFolderCouldNotBeSyncedMayNotBeKept) {
    const std::string file = folder.Path() + "/" + std::string(Preferences::FileName);
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "PC");
        StartAtHome(Store::Working, phone ? Resolution{390, 844} : Resolution{1920, 1080}, phone);
        ASSERT_FALSE(Notice());
        const std::optional<std::string> before = ReadWholeFile(file, Preferences::LargestFile);
        failingFolderSyncs = true;
        GameLocalization::ConfirmLanguageSelection(GameLanguage::French);
        RunFrames();
        ASSERT_TRUE(Notice());
        EXPECT_EQ(Notice()->text, GameLocalization::Get(SavingNotice::MayNotBeKeptKey));
        EXPECT_NE(Notice()->text, SavingNotice::MayNotBeKeptKey) << "the catalogue has the text";
        EXPECT_NE(ReadWholeFile(file, Preferences::LargestFile), before) << "the file holds the save";
        EXPECT_EQ(TakeLogged(file + " was written, but its folder could not be synced to the disk (input/output "
                                    "error); settings and progress may not be kept."),
                  1);
        for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
            GameLocalization::SetLanguage(language);
            RunFrames();
            ASSERT_TRUE(Notice());
            EXPECT_TRUE(Notice()->Lines().fits)
                << GameLocalization::GetLanguageCode(language) << ": " << Notice()->text;
            EXPECT_EQ(Notice()->Lines().lineCount, 2) << Notice()->text;
        }

        failingFolderSyncs = false;
        GameLocalization::ConfirmLanguageSelection(GameLanguage::German);
        RunFrames();
        EXPECT_FALSE(Notice());
    }
}

// The data folder moved away under a running game, and another copy on the one made in its place: this copy's saves
// would undo the other's.
TEST_F(SavingNoticeTest, AppearsOnceAnotherCopyTakesTheFolderThatReplacedItsOwn) {
    StartAtHome(Store::Working);
    ASSERT_FALSE(Notice());
    const std::string moved = folder.Path() + " moved";
    std::filesystem::rename(folder.Path(), moved);
    std::filesystem::create_directory(folder.Path());
    otherCopy.emplace(ToPath(folder.Path()));
    GameLocalization::ConfirmLanguageSelection(GameLanguage::French);
    RunFrames();
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->text, GameLocalization::Get(SavingNotice::SecondCopyKey));
    EXPECT_EQ(TakeLogged("Another copy of the game is running on " + folder.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/" + std::string(Preferences::FileName)));
    std::filesystem::remove_all(moved);
}

// A hand-edited file that no longer reads is set aside, and the game starts afresh: the player is told so, and where
// the file is, once.
TEST_F(SavingNoticeTest, TellsOnceOfSavedProgressThatCouldNotBeRead) {
    const EnvironmentVariable home("HOME", folder.Path() + "/");
    StartAtHome(Store::DamagedFile);
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->text, "SAVED PROGRESS COULD NOT BE READ\nIt is kept as ~/preferences.json.damaged");
    EXPECT_TRUE(std::filesystem::exists(PreferencesFile() + ".damaged"));
    EXPECT_EQ(TakeLogged("is damaged"), 1);
    GameLocalization::SetLanguage(GameLanguage::German);
    RunFrames();
    EXPECT_EQ(Notice()->text, GameLocalization::Format(SavingNotice::UnreadableKey, "~/preferences.json.damaged"));

    // Seen on the home page, it is not said again on the next return to the menu.
    ReturnToTheMenu();
    EXPECT_FALSE(Notice());
    EXPECT_FALSE(World::Find("SavingNotice"));
}

// On the first start after the damage the language picker opens: on a phone it hides the home page, on a PC it lies
// over it. The notice waits for the home page to be seen with nothing over it.
TEST_F(SavingNoticeTest, WaitsForTheHomePageToBeSeenWithNothingOverIt) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "PC");
        dataFolder = folder.Path() + (phone ? "/phone" : "/pc") +
                     "/a folder of the game's data with a name too long for one line of a phone";
        StartAtHome(Store::DamagedFile, phone ? Resolution{390, 844} : Resolution{1920, 1080}, phone, false);
        ASSERT_FALSE(GameLocalization::HasConfirmedLanguageSelection());
        ReturnToTheMenu();

        GameLocalization::ConfirmLanguageSelection(GameLanguage::English);
        ReturnToTheMenu();
        ASSERT_TRUE(Notice());
        // The whole path where it fits.
        const std::string keptAs = phone ? "preferences.json.damaged" : PreferencesFile() + ".damaged";
        EXPECT_EQ(Notice()->text, GameLocalization::Format(SavingNotice::UnreadableKey, keptAs));
        EXPECT_TRUE(Notice()->Lines().fits);
        ReturnToTheMenu();
        EXPECT_FALSE(Notice());
    }
    EXPECT_EQ(TakeLogged("is damaged"), 2);
}

// A path is only of use if it can be read: one with characters that no face of the game draws gives way to the
// file's name, as one too long does.
TEST_F(SavingNoticeTest, NamesTheWholePathOnlyWhereEveryCharacterOfItIsDrawn) {
    const struct {
        const char* folder;
        bool wholePath;
    } cases[] = {{"进度", true}, {"🎮 saves", false}, {"مجلد", false}};
    for (const auto& [name, wholePath] : cases) {
        SCOPED_TRACE(name);
        dataFolder = folder.Path() + "/" + name;
        StartAtHome(Store::DamagedFile);
        ASSERT_TRUE(Notice());
        const std::string keptAs = wholePath ? PreferencesFile() + ".damaged" : "preferences.json.damaged";
        EXPECT_EQ(Notice()->text, GameLocalization::Format(SavingNotice::UnreadableKey, keptAs));
        EXPECT_TRUE(Notice()->Lines().DrawsEveryCharacter());
    }
    EXPECT_EQ(TakeLogged("is damaged"), 3);
}

// The notice is added to the home page: it must leave all else there where it was, and fit in every language.
TEST_F(SavingNoticeTest, FitsInEveryLanguageAndKeepsClearOfTheRestOfTheHomePage) {
    struct Layout {
        Resolution size;
        bool phone;
    };
    constexpr Layout Layouts[] = {{{1920, 1080}, false}, {{1024, 768}, false}, {{390, 844}, true}};
    for (const auto& [size, phone] : Layouts) {
        StartAtHome(Store::Working, size, phone);
        const auto alone = HomeRects();
        for (const Store store : {Store::InMemory, Store::OwnedByAnotherCopy, Store::DamagedFile}) {
            StartAtHome(store, size, phone);
            const std::string layout = fmt::format("{}x{}{}", size.width, size.height, phone ? " phone" : "");
            SCOPED_TRACE(layout);
            EXPECT_EQ(HomeRects(), alone) << "the notice moved something";
            ASSERT_TRUE(Notice());
            const Rect notice = Notice()->Layout().ScreenRect();
            const Rect safe = Screen::SafeArea();
            EXPECT_TRUE(safe.Contains(notice.Min()) && safe.Contains(notice.Max())) << layout;
            constexpr std::string_view Frames[] = {"MainMenuCanvas", "PortraitHomeSafeArea", "PortraitHomeContent"};
            for (const auto& [name, rect] : alone) {
                const bool frame = std::ranges::find(Frames, name) != std::end(Frames);
                EXPECT_TRUE(frame || !notice.Overlaps(rect)) << name;
            }
            for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
                GameLocalization::SetLanguage(language);
                RunFrames();
                EXPECT_TRUE(Notice()->Lines().fits)
                    << GameLocalization::GetLanguageCode(language) << ": " << Notice()->text;
                EXPECT_EQ(Notice()->Lines().lineCount, 2) << Notice()->text;
            }
        }
    }
    EXPECT_EQ(TakeLogged("Another copy of the game"), 3);
    EXPECT_EQ(TakeLogged("is damaged"), 3);
}

} // namespace
} // namespace Wexmoral::UI
