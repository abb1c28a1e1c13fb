/*
 * Plays the started game through clicks, key presses, touches and direct calls to MainMenu, and
 * checks what comes of them in the loaded scene, the named objects, GameConfig, the content cache
 * and the log. A test begins at a first launch with the language picker open; one about a
 * returning player calls ReturnToMenu, which confirms English and loads the menu scene again.
 * Where a button must be unlocked or a notice shown, progress and flags are set before that call,
 * so that the menu is built from them. The failure tests break the arena only once the game is up,
 * then let a choice in the menu run into it.
 */
#include "ui/menus/home/main_menu.h"

#include "../../engine/ui/ui_test.h"
#include "app/game.h"
#include "app/scenes/scenes.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/maps/map_template.h"
#include "core/progress/campaign_progress_service.h"
#include "core/progress/roguelike_run_config.h"
#include "core/session/game_config.h"
#include "core/session/gameplay_audio_requests.h"
#include "core/startup/scene_router.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "support/pictures.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {
namespace {

using namespace Core;

/// The whole game at its first launch, with the language picker open.
class MainMenuTest : public UiTest {
protected:
    MainMenuTest() {
        options.screenSize = {1920, 1080};
        options.locale = "en_US";
        RestartEngine();
        App::StartGame({});
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(RunUntil([] { return !World::Find("Bootstrap"); }));
        RunSeconds(0.6);
    }

    /// Builds the menu anew, as a player who has chosen a language finds it.
    void ReturnToMenu() {
        GameLocalization::ConfirmLanguageSelection(GameLanguage::English);
        SceneRouter::Load(MainMenuSceneName);
        ASSERT_TRUE(RunUntil([] { return !SceneRouter::IsLoading(); }));
        RunSeconds(0.6);
        // Cleared only after the load has settled, so a test counts the requests made from here on
        // and not those of building the menu.
        musicRequests = 0;
    }

    template <class T>
    static T& Named(std::string_view name) {
        // The component is looked up through the object's children, so a button's name is enough
        // to reach the Label that holds its caption.
        return *Ref<T>(Ref<SceneObject>(World::Find(name))->GetInChildren<T>());
    }
    void ClickOn(std::string_view name) { Click(Named<UiRect>(name).ScreenRect().Center()); }
    void Choose(std::string_view languageCode) {
        // The code is the one in the object names: "Fr" clicks LanguageFlagFrButton. The click on
        // a flag only marks the choice; the confirm button makes it count.
        ClickOn(fmt::format("LanguageFlag{}Button", languageCode));
        ClickOn("LanguageConfirmButton");
    }
    void Press(Key key) {
        PostKey(key, true);
        // Frames run between the press and the release, so the game sees the key held before it
        // sees it let go.
        RunFrames();
        PostKey(key, false);
        RunFrames();
    }

    static void LoseTheArena() {
        // Erases the arena's entry from the catalog in use, so a catalog must already be loaded,
        // and an engine started afterwards needs the call again.
        const_cast<Catalog*>(SceneLoader::Get().CurrentCatalog())->sceneBundles.erase(ArenaSceneName);
    }
    static bool IsPickerShown() { return World::Find("LanguageSelectionOverlay"); }
    static bool IsPageShown() { return World::Find("MainMenuSelectionCanvas"); }

    void ExpectAUsableMenuAfterOne(std::string_view complaint) {
        // Five seconds leave room for a second attempt, which would show as a count of 2 below.
        RunSeconds(5);
        EXPECT_EQ(TakeLogged(complaint), 1) << "the arena is tried once";
        ASSERT_EQ(World::Get().SceneName(), MainMenuSceneName);
        EXPECT_FALSE(IsPickerShown());
        EXPECT_FALSE(World::Find("FadeOverlay"));
        EXPECT_FALSE(GameConfig::FirstCampaignIntroRequested());
        // The first-launch tests never call ReturnToMenu, so this counts from zero at the launch.
        // A choice that leads straight into the arena asks for no menu music, so a request here
        // means that the menu took over again.
        EXPECT_GT(musicRequests, 0);
        ClickOn("BtnCampaign");
        EXPECT_TRUE(IsPageShown());
    }

    // Declared before the connection whose handler writes to it, so it is initialised first and
    // destroyed last. Both exist before the constructor's body starts the game, so the launch
    // itself is counted too.
    int musicRequests = 0;
    Connection music = GameplayAudioRequests::MenuMusicRequested.Connect([this] { ++musicRequests; });
};

TEST_F(MainMenuTest, TheFirstChoiceOfLanguageCannotBeSkippedAndLeadsIntoTheFirstLevel) {
    EXPECT_FALSE(World::Find("LanguageBackButton"));
    Press(Key::Escape);
    Press(Key::DownArrow);
    Press(Key::Enter);
    // Confirming with no flag chosen must do nothing, like the keys before it.
    ClickOn("LanguageConfirmButton");
    RunSeconds(0.5);
    ASSERT_TRUE(IsPickerShown());
    EXPECT_FALSE(IsPageShown());

    Choose("Fr");
    EXPECT_EQ(GameLocalization::CurrentLanguage(), GameLanguage::French);
    EXPECT_TRUE(GameConfig::FirstCampaignIntroRequested());
    ASSERT_TRUE(RunUntil([] { return World::Get().SceneName() == ArenaSceneName; }));
    EXPECT_EQ(GameConfig::SelectedCampaignLevel(), 1);
    EXPECT_EQ(musicRequests, 0);
}

TEST_F(MainMenuTest, AMatchKeepsNeitherTheMenusFlagsNorTheEnemiesPicturesNorACrownAndALevelOnlyThoseOfItsKinds) {
    const auto cached = [](const char* address) { return Content::Get().IsCached<const Sprite>(address); };
    // The flag has to be held now, or its absence after the load would prove nothing.
    ASSERT_TRUE(cached("art/flags/Fr"));
    const auto open = [&](GameMode mode) {
        // The mode is set before the load because what the arena holds depends on it: the same
        // scene goes without TinyPistol in versus and has it in the campaign.
        GameConfig::SetMode(mode);
        SceneRouter::Load(ArenaSceneName);
        ASSERT_TRUE(RunUntil([] { return !SceneRouter::IsLoading(); }));
        ASSERT_EQ(World::Get().SceneName(), ArenaSceneName);
    };
    open(GameMode::LocalVersus);
    EXPECT_FALSE(cached("art/flags/Fr"));
    EXPECT_FALSE(cached("art/enemies/TinyPistol"));
    EXPECT_TRUE(cached("art/pickups/PickupRing"));
    EXPECT_FALSE(cached("art/versus/WinnerCrown")) << "it is read as a round is won";
    // The first level has one small pistol, and crowns nobody.
    open(GameMode::Campaign);
    EXPECT_TRUE(cached("art/enemies/TinyPistol"));
    EXPECT_FALSE(cached("art/enemies/Dagger"));
    EXPECT_FALSE(cached("art/enemies/LaserEnemy"));
    EXPECT_FALSE(cached("art/versus/WinnerCrown"));
}

TEST_F(MainMenuTest, TheFlagsGiveBackTheirPixelsOnceTheCardHasThemAndStillShow) {
    // The picker's images alone draw them: nothing reads their pixels back.
    const SpritePtr french = Sprite::Load("art/flags/Fr");
    ASSERT_EQ(french->texture->Use(), PixelUse::DrawOnly);
    // Drawn before the pixels are checked and compared with a second picture drawn after, when the
    // flags can only come from the card's copy.
    const TexturePtr before = DrawPicture();
    for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
        const auto code = GameLocalization::GetLanguageObjectCode(language);
        EXPECT_FALSE(Sprite::Load(fmt::format("art/flags/{}", code))->texture->HasPixels()) << code;
    }
    EXPECT_TRUE(SamePicture(*before, *DrawPicture()));
}

// A returning player's home page shows the current language's flag alone: the picker's are read on other threads as a
// pointer comes onto the corner button, a finger's press or a mouse's hover, and are in before the click opens it.
TEST_F(MainMenuTest, AReturningPlayersHomePageHoldsItsOwnFlagAloneUntilAPointerComesToOpenThePicker) {
    ReturnToMenu();
    const auto languages = GameLocalization::SupportedLanguages();
    const auto address = [](GameLanguage language) {
        return fmt::format("art/flags/{}", GameLocalization::GetLanguageObjectCode(language));
    };
    const auto flagOn = [](const std::string& button) {
        // The picker's buttons exist before it opens but are not shown, hence the search among
        // inactive objects.
        return Ref(Ref(World::Find(button, Search::IncludeInactive))->FindChild("Flag"))->Get<Image>()->sprite;
    };
    const auto offered = [&](GameLanguage language) {
        return flagOn(fmt::format("LanguageFlag{}Button", GameLocalization::GetLanguageObjectCode(language)));
    };
    // English is cached for the corner button alone: even its own button in the picker has no
    // sprite yet.
    for (const GameLanguage language : languages) {
        EXPECT_EQ(Content::Get().IsCached<const Sprite>(address(language)), language == GameLanguage::English)
            << address(language);
        EXPECT_FALSE(offered(language)) << address(language);
    }
    EXPECT_TRUE(flagOn("CurrentLanguageFlag"));

    const Vec2 corner = Named<UiRect>("CurrentLanguageFlag").ScreenRect().Center();
    // Only the press is posted, so the flags must arrive while the picker is still shut. The
    // release, with the same touch id and place, completes the click that opens it.
    Input::Get().PostTouchBegin(1, corner);
    RunFrames(2);
    EXPECT_FALSE(IsPickerShown());
    for (const GameLanguage language : languages) EXPECT_TRUE(offered(language)) << address(language);
    Input::Get().PostTouchEnd(1, corner);
    RunFrames();
    EXPECT_TRUE(IsPickerShown());
}

TEST_F(MainMenuTest, AFirstLaunchWhoseArenaIsMissingStaysInTheMenu) {
    LoseTheArena();
    Choose("En");
    ExpectAUsableMenuAfterOne("The content scene load failed");
    // The count is left unchecked here, unlike that of the failed load.
    TakeLogged("preload failed");
}

TEST_F(MainMenuTest, AFirstLaunchWhoseArenaCannotBeBuiltComesBackToTheMenu) {
    // The catalog still lists the arena, so the load gets as far as building the scene and fails
    // there.
    SceneLoader::Get().RegisterScene(ArenaSceneName, [] { throw ContentError("A sprite is missing."); });
    Choose("En");
    ExpectAUsableMenuAfterOne("The content scene load failed");
}

TEST_F(MainMenuTest, AFirstLaunchWhoseMapsAreBrokenComesBackToTheMenu) {
    SceneLoader::Get().RegisterScene(ArenaSceneName, [] {
        App::BuildArenaScene();
        // The real arena is built first and then given an empty map library, so the complaint
        // comes from the map manager and not from the scene load.
        World::FindFirst<TwoD::ArenaMapManager2D>()->library = std::make_shared<TwoD::MapLibrary>();
    });
    Choose("En");
    ExpectAUsableMenuAfterOne("[ArenaMapManager2D]");
}

TEST_F(MainMenuTest, AReadyRoomWhoseArenaIsMissingTriesOnceAndCanBeLeft) {
    // Versus is locked without progress, so this comes before the menu is built. The arena is
    // taken away only afterwards.
    CampaignProgressService::MarkLevelReached(1, 3);
    ReturnToMenu();
    LoseTheArena();
    ClickOn("BtnVersus");
    RunSeconds(0.5);
    ClickOn("Players_2");
    for (const Key key : {Key::A, Key::S, Key::A, Key::S}) Press(key);
    RunSeconds(3);
    EXPECT_EQ(TakeLogged("The content scene load failed"), 1);
    Press(Key::Escape);
    EXPECT_TRUE(World::Find("Players_2"));
}

TEST_F(MainMenuTest, ALaterChoiceOfLanguageCountsOnlyWhenConfirmed) {
    ReturnToMenu();
    ClickOn("CurrentLanguageFlag");
    RunSeconds(0.4);
    EXPECT_TRUE(GameplayAudioRequests::LanguageSelectionMusicSuppressed());
    ClickOn("LanguageFlagFrButton");
    Press(Key::Escape);
    RunSeconds(0.4);
    EXPECT_EQ(Named<Label>("BtnCampaign").text, "CAMPAIGN");
    // ReturnToMenu set the count to zero, so this one request belongs to the picker's visit, which
    // holds the music back while it is open.
    EXPECT_EQ(musicRequests, 1);

    ClickOn("CurrentLanguageFlag");
    RunSeconds(0.4);
    // The French flag clicked before Escape is forgotten: the picker opens again on the language
    // in force.
    EXPECT_EQ(Named<Label>("LanguageSelectedName").text, "English");
    Choose("Fr");
    RunSeconds(1);
    EXPECT_EQ(Named<Label>("BtnCampaign").text, "CAMPAGNE");
    EXPECT_FALSE(GameplayAudioRequests::LanguageSelectionMusicSuppressed());
    // Unlike the first choice of a language, a later one does not lead into the arena.
    EXPECT_EQ(World::Get().SceneName(), MainMenuSceneName);
}

TEST_F(MainMenuTest, NoPageOpensUnderTheSettings) {
    ReturnToMenu();
    // Puts the selection on the campaign button, so Enter would open its page if the keys still
    // reached the menu under the panel.
    Press(Key::DownArrow);
    ASSERT_EQ(SelectedName(), "BtnCampaign");
    ClickOn("BtnSettings");
    // The left end of the button, where the panel has no control of its own. First while the panel still slides in.
    const Rect button = Named<UiRect>("BtnCampaign").ScreenRect();
    for (int attempt = 0; attempt < 8; ++attempt) Click({button.x + 2, button.y + 2});
    for (const Key key : {Key::Enter, Key::UpArrow, Key::UpArrow, Key::Enter}) Press(key);
    // The panel must still be up, or the missing page would say nothing about what it holds back.
    ASSERT_TRUE(World::Find("SettingsPanel"));
    EXPECT_FALSE(IsPageShown());
}

TEST_F(MainMenuTest, TheUnlockNoticeHoldsTheMenuAndThenFreesTheVersusButton) {
    CampaignProgressService::MarkLevelReached(1, 3);
    GameConfig::SetShowMultiplayerUnlockOnMainMenu(true);
    GameConfig::SetOpenCampaignLevelSelectOnMenu(true);
    ReturnToMenu();
    const Vec2 restingPlace = Named<UiRect>("BtnVersus").AnchoredPosition();
    ClickOn("BtnCampaign");
    ASSERT_TRUE(RunUntil([] { return World::Find("MultiplayerUnlockNoticeCard"); }, 0.2));
    ASSERT_TRUE(RunUntil([] { return !World::Find("MultiplayerUnlockNoticeCard"); }, 1.75));
    // The hold outlasts the card: 1.2 seconds after it has gone, a click on versus still opens
    // nothing. After 0.4 more the button is back within 0.01 of its resting place and the same
    // click works.
    RunSeconds(1.2);
    ClickOn("BtnVersus");
    EXPECT_FALSE(IsPageShown());

    RunSeconds(0.4);
    EXPECT_VEC_NEAR(Named<UiRect>("BtnVersus").AnchoredPosition(), restingPlace, 0.01f);
    ClickOn("BtnVersus");
    EXPECT_TRUE(World::Find("Players_2"));
}

TEST_F(MainMenuTest, TheHandOverGoesNoFurtherThanThePlayerHasCome) {
    ReturnToMenu();
    MainMenu& menu = *World::FindFirst<MainMenu>();
    menu.StartLocalVersus(2);
    EXPECT_FALSE(menu.IsMenuInputBlocked()) << "versus is locked";

    CampaignProgressService::MarkLevelReached(1, 5);
    // Only chapter 1 has been played, up to level 5, so asking for level 12 of chapter 3 must end
    // at chapter 1, level 5.
    GameConfig::SetSelectedCampaignChapter(3);
    menu.StartCampaign(12);
    // Versus is no longer locked at this point; the call changes nothing because the campaign's
    // hand-over is already under way.
    menu.StartLocalVersus(2);
    EXPECT_EQ(GameConfig::Mode(), GameMode::Campaign);
    EXPECT_EQ(GameConfig::SelectedCampaignChapter(), 1);
    EXPECT_EQ(GameConfig::SelectedCampaignLevel(), 5);
}

TEST_F(MainMenuTest, OnlyABuildThatOffersTheRoguelikeShowsItsButtonAndStartsARun) {
    ReturnToMenu();
    EXPECT_FALSE(World::Find("BtnRoguelike"));
    // Called directly, as there is no button to click: the mode stays as it was and no fade
    // begins.
    World::FindFirst<MainMenu>()->StartRoguelike();
    EXPECT_EQ(GameConfig::Mode(), GameMode::LocalVersus);
    EXPECT_FALSE(World::Find("FadeOverlay"));

    RestartEngine();
    App::StartGame({.roguelikeEntry = true});
    ASSERT_TRUE(RunUntil([] { return !World::Find("Bootstrap"); }));
    ReturnToMenu();
    const Rect campaign = Named<UiRect>("BtnCampaign").ScreenRect();
    const Rect roguelike = Named<UiRect>("BtnRoguelike").ScreenRect();
    // Rects grow upwards from y, their lower edge, so the roguelike button lies wholly below the
    // campaign's, and versus below both.
    EXPECT_LE(roguelike.Top(), campaign.y) << "the buttons keep apart";
    EXPECT_LE(Named<UiRect>("BtnVersus").ScreenRect().Top(), roguelike.y);

    // Clears what an earlier run may have left, so the active run and its stage 1 can only come
    // from this click.
    RoguelikeRunConfig::ResetRuntimeState();
    ClickOn("BtnRoguelike");
    ASSERT_TRUE(RunUntil([] { return World::Get().SceneName() == ArenaSceneName; }));
    EXPECT_EQ(GameConfig::Mode(), GameMode::Roguelike);
    EXPECT_EQ(GameConfig::PlayerCount(), 1);
    EXPECT_TRUE(RunUntil([] { return World::Find("RoguelikeUpgradeOverlay") != nullptr; }));
    EXPECT_TRUE(RoguelikeRunConfig::IsActive());
    EXPECT_EQ(RoguelikeRunConfig::CurrentStage(), 1);
}

} // namespace
} // namespace Wexmoral::UI
