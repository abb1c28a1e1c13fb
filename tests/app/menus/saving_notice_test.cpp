#include "ui/menus/home/saving_notice.h"

#include <map>

#include "../../engine/ui/ui_test.h"
#include "app/game.h"
#include "core/startup/scene_names.h"
#include "core/startup/scene_router.h"
#include "engine/platform/files.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/platform/temporary_folder.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI {
namespace {

using namespace Core;

/// How the data folder stands when the game starts.
enum class Store { Working, InMemory, OwnedByAnotherCopy };

/// The whole game on the home page of a player who has chosen a language.
class SavingNoticeTest : public UiTest {
protected:
    void StartAtHome(Store store, Resolution size = {1920, 1080}, bool phone = false) {
        engine.reset();
        otherCopy.reset();
        if (store == Store::OwnedByAnotherCopy) otherCopy.emplace(ToPath(folder.Path()));
        options.screenSize = size;
        options.phone = phone;
        options.locale = "en_US";
        options.dataFolder = store == Store::InMemory ? "" : folder.Path();
        RestartEngine();
        App::StartGame({});
        ASSERT_TRUE(RunUntil([] { return !World::Find("Bootstrap"); }));
        GameLocalization::ConfirmLanguageSelection(GameLanguage::English);
        SceneRouter::Load(MainMenuSceneName);
        ASSERT_TRUE(RunUntil([] { return !SceneRouter::IsLoading(); }));
        RunSeconds(0.6);
    }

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

TEST_F(SavingNoticeTest, AppearsOnTheHomePageOnceAWriteFails) {
    StartAtHome(Store::Working);
    std::filesystem::remove_all(folder.Path());
    ASSERT_TRUE(WriteFileAtomically(folder.Path(), "a file where the folder was"));
    GameLocalization::ConfirmLanguageSelection(GameLanguage::French);
    RunFrames();
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->text, GameLocalization::Get(SavingNotice::NotSavingKey));
    EXPECT_EQ(TakeLogged("Cannot write"), 1);
    std::filesystem::remove(folder.Path());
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
        for (const Store store : {Store::InMemory, Store::OwnedByAnotherCopy}) {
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
}

} // namespace
} // namespace Wexmoral::UI
