/*
 * Puts the campaign's HUD, pause and settings cards, result card, completion showcase, prompts and
 * upgrade picker on screen and checks their texts, rectangles, focus and callbacks. The fixture
 * restarts the engine for the chosen screen, then builds a camera, a hidden message label and one
 * runtime UI that the tests drive by object name. Game time is scaled to zero while the tests wait
 * with RunSeconds, so the motion they wait for has to advance without the game clock. Language,
 * resolution and the roguelike run are shared outside the UI object, so a test sets what it needs
 * before it looks.
 */
#include "campaign/levels/campaign_level.h"
#include "campaign/screens/campaign_result_presentation.h"
#include "campaign/screens/campaign_runtime_ui.h"
#include "campaign/screens/roguelike_upgrade_ui.h"
#include "core/progress/roguelike_run_config.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "support/engine_test.h"
#include "support/pictures.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;
using enum CampaignResultKind;

/// Each test runs on a desktop and on a phone, with the game's time stopped.
class ScreensTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    // The options are filled in before RestartEngine so that the engine comes up with the phone's
    // or the desktop's screen. Language follows the restart, and it is English because several
    // tests compare literal English words.
    ScreensTest() {
        options.phone = IsPhone();
        options.screenSize = IsPhone() ? Resolution{390, 844} : Resolution{1920, 1080};
        RestartEngine();
        GameLocalization::ResetForRuntime();
        GameLocalization::SetLanguage(GameLanguage::English);
        Time::SetScale(0);
        SceneObject::Create("Camera").Add<Camera>().backgroundColor = {0.06f, 0.09f, 0.16f};

        // The message sits on a canvas of its own, outside the runtime UI, so Find cannot reach
        // it. Its position of (0, 30) matters later: a hidden prompt has to put the label back
        // exactly there.
        message = Widgets::CreateText(Widgets::CreateScreenCanvas("Arena", 0), "Message", "", {.position{0, 30}}, 20);
        message->Object().SetActive(false);
        ui = Widgets::CreateScreenCanvas("Canvas", 80).Object().Add<CampaignRuntimeUi2D>();
        ui->Initialize({.pause = [this] { ++calls; }, .resume = [this] { ++calls; }}, &SceneObject::Create("Director"));
        ui->RegisterLoadoutButton(Widgets::CreateButton(ui->SafeAreaRoot(), "CampaignLoadoutButton", "", {}, 20));
        ui->SetHud(3, 9, "Open Field", DefeatAllObjective, "STATUS");
    }

    static bool IsPhone() { return GetParam(); }
    // The suffix keeps the two runs from sharing a picture name: "pause" becomes pause_phone or
    // pause_desktop.
    static void Look(const std::string& name) { DrawPicture(name + (IsPhone() ? "_phone" : "_desktop")); }

    // Searches only below the runtime UI's own object. The upgrade picker can be found this way
    // because the tests create it under the UI's safe area.
    SceneObject& Find(std::string_view name) const { return *Ref(ui->Object().FindDescendant(name)); }
    std::string TextOf(std::string_view name) const { return Find(name).GetInChildren<Label>()->text; }
    Rect RectOf(std::string_view name) const { return Find(name).Get<UiRect>()->ScreenRect(); }
    void Press(std::string_view name) const { Find(name).Get<Button>()->Press(); }

    Ref<CampaignRuntimeUi2D> ui;
    Ref<Label> message;
    // Raised by pause and resume alike, so it tells how many presses got through but not which
    // callback ran. One showcase test also counts endings with it.
    int calls = 0;
};

// Bool() yields false and true, which IsPhone reads as desktop and phone. The naming function puts
// those words in the test names in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Layouts, ScreensTest, ::testing::Bool(),
                         [](const auto& run) { return run.param ? "Phone" : "Desktop"; });

TEST_P(ScreensTest, HudFollowsTheModeAndTheLanguage) {
    EXPECT_EQ(TextOf("Map"), "Open Field  ·  3/9");
    EXPECT_EQ(TextOf("Objective"), "DEFEAT ALL ENEMIES");
    EXPECT_EQ(TextOf("CampaignLoadoutButton"), IsPhone() ? "GEAR" : "LOADOUT");
    EXPECT_FALSE(Find("RunStatus").ActiveSelf());

    GameLocalization::SetLanguage(GameLanguage::French);
    // No SetHud call comes between the switch and this check, so the HUD has to translate the
    // objective it already shows by itself.
    EXPECT_EQ(TextOf("Objective"), GameLocalization::Get("campaign.defeatAll"));

    ui->SetHud(-2, 0, "Arena", "Survive", "STATUS");
    // Stage numbers out of range are raised to the least sensible pair: stage -2 of 0 reads 1/1.
    EXPECT_EQ(TextOf("Map"), "Arena  ·  1/1");
    ui->SetRoguelikeMode(true);
    // Roguelike mode drops the stage count from the map's line. Joining the two labels checks both
    // at once: "Arena" without "1/1", then "Survive" unchanged.
    EXPECT_EQ(TextOf("Map") + TextOf("Objective"), "ArenaSurvive");
    EXPECT_TRUE(Find("RunStatus").ActiveSelf());
}

TEST_P(ScreensTest, TurningTheScreenAndBackRestoresTheLayout) {
    ui->ShowPause();
    RunSeconds(0.5);
    Look("pause");
    // Records rectangle and font for the UI's rects in the order they are found, with a null font
    // where there is no label. As whole lists are compared, an element that is added, lost or
    // reordered fails the test as surely as one that has moved.
    const auto measure = [this] {
        std::vector<std::pair<Rect, FontPtr>> looks;
        for (const UiRect* rect : ui->Object().GetAllInChildren<UiRect>()) {
            const Label* text = rect->Object().Get<Label>();
            looks.emplace_back(rect->ScreenRect(), text ? text->style.font : nullptr);
        }
        return looks;
    };
    const auto before = measure();
    // Two swaps of width and height lead back to the start, as in 390x844, 844x390, 390x844. The
    // first turn checks the other layout, the second allows the comparison with the first
    // measurement.
    for (int turn = 0; turn < 2; ++turn) {
        Screen::SetResolution({Screen::Height(), Screen::Width()}, DisplayMode::Windowed);
        RunFrames(2);
        // The expected word follows the present shape of the window, not IsPhone, because a
        // desktop window turned upright takes the short label too.
        EXPECT_EQ(TextOf("CampaignLoadoutButton"), Screen::Width() < Screen::Height() ? "GEAR" : "LOADOUT");
        EXPECT_TRUE(Screen::SafeArea().Contains(RectOf("PauseButton").Max()));
        EXPECT_TRUE(RectOf("PauseCard").Contains(RectOf("MainMenu").Min()));
    }
    // Compared without any tolerance, so a layout that builds on its previous result and gathers
    // rounding errors would fail here.
    EXPECT_EQ(measure(), before);
}

TEST_P(ScreensTest, SettingsBlockThePauseCardAndHandTheFocusBack) {
    ui->ShowPause();
    RunSeconds(0.5);
    Press("Settings");
    RunSeconds(0.5);
    ASSERT_TRUE(ui->PauseSettingsVisible());
    // An assertion that stops the test, since the next line dereferences the selected object.
    ASSERT_TRUE(UiEvents::Selected());
    EXPECT_TRUE(UiEvents::Selected()->Get<Slider>());
    // Press goes straight to the button and passes by any hit test. Both buttons must therefore
    // refuse it themselves while the settings are open.
    Press("Continue");
    Press("PauseButton");
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(ui->TryHandlePauseSettingsBack());
    RunSeconds(0.5);
    EXPECT_EQ(UiEvents::Selected(), &Find("Continue"));
    Press("Continue");
    EXPECT_EQ(calls, 1);

    ui->HidePause();
    EXPECT_FALSE(ui->PauseVisible());
    // Checked at once after hiding, with no frame in between: the card must stop claiming the
    // middle of the screen immediately, even if it still has to fade.
    EXPECT_FALSE(UiEvents::IsOverUi(Screen::Size() / 2));
}

TEST_P(ScreensTest, TheKeysReachThePauseCardOnceAskedTo) {
    // Press and release get a frame each, so the UI sees the key go down and come up as separate
    // events.
    const auto tap = [this](Key key) {
        for (const bool down : {true, false}) {
            Input::Get().PostButton(Input::Keys().id, static_cast<int>(key), down);
            RunFrames();
        }
    };
    ui->ShowPause();
    RunSeconds(0.5);
    // Opening the card selects nothing. The first arrow only brings the focus to Continue, the
    // second moves on to Settings, and Enter opens it.
    EXPECT_FALSE(UiEvents::Selected());
    tap(Key::DownArrow);
    EXPECT_EQ(UiEvents::Selected(), &Find("Continue"));
    tap(Key::DownArrow);
    tap(Key::Enter);
    EXPECT_TRUE(ui->PauseSettingsVisible());
}

TEST_P(ScreensTest, ResultCardOffersTheButtonsOfItsKind) {
    ui->ShowResult(Failure, 4);
    RunSeconds(0.5);
    EXPECT_FALSE(Find("Loadout").ActiveSelf());
    EXPECT_NEAR(RectOf("LevelSelect").Center().x, Screen::Size().x / 2, 0.01);

    // The open card has to rearrange itself within this call. LevelSelect, centred while it was
    // alone in its row, makes room for Loadout on its left before another frame runs.
    ui->SetCampaignLoadoutAvailable(true);
    EXPECT_TRUE(Find("Loadout").ActiveSelf());
    EXPECT_LT(RectOf("Loadout").Max().x, RectOf("LevelSelect").Min().x);
    RunSeconds(0.5);
    Look("result");

    ui->HideResultImmediate();
    ui->ShowResult(DemoComplete, 13);
    RunSeconds(0.5);
    // Loadout was made available above and stays hidden all the same: the kind of result overrules
    // that setting.
    EXPECT_FALSE(Find("Loadout").ActiveSelf() || Find("LevelSelect").ActiveSelf());
    EXPECT_EQ(UiEvents::Selected(), &Find("Primary"));
    Look("closing");
    // The closing card's message is all it says: it is whole and readable in every language.
    const Label& message = *Find("Subtitle").Get<Label>();
    // Inside this loop `message` is the local subtitle label, which hides the fixture's member of
    // the same name. Its text must change with the language at once, as no frame is run.
    for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
        GameLocalization::SetLanguage(language);
        EXPECT_EQ(message.text, GameLocalization::Get("campaign.demoCompleteBody"));
        EXPECT_TRUE(message.Lines().fits) << message.text;
        // A text can fit by shrinking, so its size is checked as well. The fitted size is in the
        // label's own units, and the world scale turns it into screen pixels.
        EXPECT_GE(message.Lines().fittedSize * message.Object().WorldScale().x, 9) << message.text;
    }
}

TEST_P(ScreensTest, ShowcaseBlocksEverythingAndEndsOnce) {
    int ends = 0;
    ui->ShowCampaignCompletionSequence([&] { ++ends; }, 2);
    RunSeconds(0.42);
    Look("showcase");
    ui->ShowPause();
    ui->ShowResult(Success, 1);
    // Adds 10 instead of 1 so that a second sequence accepted by mistake shows in the final count,
    // which must be exactly 1.
    ui->ShowCampaignCompletionSequence([&] { ends += 10; }, 1);
    Press("PauseButton");
    EXPECT_FALSE(ui->PauseVisible() || Find("ResultCard").ActiveSelf());

    // Together with the 0.42 seconds above this reaches 2.02 seconds, with the showcase still
    // playing. At 2.17 it must be over, so its end is pinned between the two.
    RunSeconds(1.6);
    EXPECT_TRUE(ui->IsUnlockAnimationPlaying());
    RunSeconds(0.15);
    EXPECT_FALSE(ui->IsUnlockAnimationPlaying() || ui->ResultVisible());
    RunSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ui->Object().FindDescendant("UnlockSpark_0"));
    Press("PauseButton");
    // One call in total also proves that the press during the showcase was dropped and not kept
    // for later.
    EXPECT_EQ(calls, 1);
}

TEST_P(ScreensTest, ShowcaseOutlivesItsSequenceButNotAnImmediateHide) {
    ui->ShowCampaignCompletionSequence([this] { ++calls; }, 3);
    RunSeconds(1.2);
    Look("magazine");
    // Kills the tweens owned by the showcase's components in mid-play. The ending must not hang on
    // them, or the callback would never come: it is still due between 2.9 and 3.1 seconds.
    for (const Component* component : Find("UnlockShowcase").Components()) Tween::KillOwnedBy(component);
    RunSeconds(1.7);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.2);
    EXPECT_EQ(calls, 1);

    ui->ShowCampaignCompletionSequence([this] { ++calls; }, 4);
    // Hiding cancels the sequence together with its callback, so the count stays at 1 however long
    // the test waits.
    ui->HideResultImmediate();
    RunSeconds(4);
    EXPECT_EQ(calls, 1);
}

TEST_P(ScreensTest, PromptsFitTheScreenInEveryLanguage) {
    CampaignResultPresentation2D prompt(*message);
    for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
        GameLocalization::SetLanguage(language);
        for (const char* key :
             {"campaign.result.continueTouch", "campaign.result.retryTouch", "campaign.tutorial.holdTouch"}) {
            prompt.Show(GameLocalization::Get(key), false, false);
            EXPECT_LT(message->Lines().extent.x * message->Object().WorldScale().x, Screen::Width()) << message->text;
        }
    }
}

TEST_P(ScreensTest, PromptKeepsItsMotionWhenItsWordsChange) {
    CampaignResultPresentation2D prompt(*message);
    const auto scale = [this] { return message->Object().LocalScale().x; };
    prompt.Show("Press any key to start", true, false);
    RunSeconds(0.4 + 2.46 + 0.86); // the top of the second breath
    EXPECT_NEAR(scale(), 1.055, 0.002);
    Look("prompt");
    // New words on a visible prompt replace only the text. The scale is read again without a frame
    // between, so a restarted motion would show as a jump away from 1.055.
    prompt.Show("Again", false, false);
    EXPECT_NEAR(scale(), 1.055, 0.002);

    prompt.PlayExit();
    RunSeconds(0.1);
    // Show during the exit must not bring the prompt back: 0.3 seconds after PlayExit the scale
    // has still run down to 0.28.
    prompt.Show("Leaving", false, true);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(scale(), 0.28f);

    prompt.ShowSpectatorRetry("Press any key to retry");
    EXPECT_NEAR(message->style.size * message->Object().WorldScale().x, IsPhone() ? 18 : 26, 0.01);
    Look("spectator");

    prompt.HideImmediate();
    EXPECT_EQ(message->Layout().AnchoredPosition(), (Vec2{0, 30}));
    // After Dispose a further Show has no effect, and the label it borrowed stays hidden.
    prompt.Dispose();
    prompt.Show("Too late", true, false);
    EXPECT_FALSE(message->Object().ActiveSelf());
}

TEST_P(ScreensTest, TheUpgradePickerFitsTheScreenInEveryLanguageAndTakesOneCard) {
    namespace Run = Core::RoguelikeRunConfig;
    std::vector<Core::RoguelikeUpgradeChoice> picked;
    int abandoned = 0;
    RoguelikeUpgradeUi2D& picker = RoguelikeUpgradeUi2D::Create(
        ui->SafeAreaRoot(), [&](const auto& choice) { picked.push_back(choice); }, [&] { ++abandoned; });
    Run::StartNewRun(4);
    Run::SetCurrentStage(4);
    const auto offers = Run::GetUpgradeChoices();
    ASSERT_EQ(offers.size(), 3u);
    // Follows a path from the picker's surface instead of searching by name, so a label called
    // "Title" elsewhere in the UI cannot be taken for the picker's.
    const auto textOf = [&](std::string_view path) {
        return Ref(picker.Object().FindChild(fmt::format("UpgradeSurface/{}", path)))->Get<Label>()->text;
    };
    const auto title = [&] { return textOf("Title"); };

    // Two offers are refused with one logged error and nothing is shown. TakeLogged accounts for
    // that expected message.
    picker.Show(4, {offers[0], offers[1]});
    EXPECT_EQ(TakeLogged("Exactly three upgrade choices are required."), 1);
    EXPECT_FALSE(picker.IsVisible());
    // The stage in the title is held between 1 and 10: 12 reads as 10 and 0 as 1.
    picker.Show(12, offers);
    EXPECT_EQ(title(), "STAGE 10 UPGRADE");
    picker.Show(0, offers);
    EXPECT_EQ(title(), "STAGE 1 UPGRADE");
    picker.Show(4, offers);
    RunSeconds(0.5);
    EXPECT_EQ(TextOf("Prompt"), "CHOOSE A MAGAZINE ATTACHMENT · KEPT FOR THIS RUN");
    Look("upgrade_picker");

    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    for (const GameLanguage language : GameLocalization::SupportedLanguages()) {
        GameLocalization::SetLanguage(language);
        RunFrames();
        EXPECT_EQ(title(), GameLocalization::Format("rogue.upgradeTitle", 4));
        EXPECT_EQ(textOf("Choice_2/Category"),
                  GameLocalization::Format("rogue.attachment", GameLocalization::Get("rogue.slot.magazine")));
        for (const UiRect* rect : Find("UpgradeSurface").GetAllInChildren<UiRect>()) {
            SCOPED_TRACE(fmt::format("{} in language {}", rect->Object().Name(), static_cast<int>(language)));
            const Rect area = rect->ScreenRect();
            // The far corner is drawn in by a pixel so that a rectangle ending right at the edge
            // still passes: on a screen 390 wide, a right edge at 390 is tested as 389.
            EXPECT_TRUE(screen.Contains(area.Min()) && screen.Contains(area.Max() - Vec2{1, 1}));
            if (const Label* text = rect->Object().Get<Label>(); text && !text->text.empty()) {
                EXPECT_LE(text->Lines().extent.x * text->Object().WorldScale().x, area.width + 1) << text->text;
            }
        }
    }

    // The first choice closes the matter. The two later calls must not reach the callback, so
    // `picked` holds the second offer alone.
    picker.SelectChoice(1);
    picker.SelectChoice(0);
    picker.SelectChoice(2);
    EXPECT_EQ(picked, std::vector{offers[1]});
    Press("AbandonRun");
    EXPECT_EQ(abandoned, 1);
    picker.HideImmediate();
    EXPECT_FALSE(picker.IsVisible());
}

TEST_P(ScreensTest, TheUpgradePickerKeepsItsCardsApartOnEveryUprightScreen) {
    if (!IsPhone()) GTEST_SKIP() << "an upright screen is a phone's";
    namespace Run = Core::RoguelikeRunConfig;
    RoguelikeUpgradeUi2D& picker = RoguelikeUpgradeUi2D::Create(ui->SafeAreaRoot(), {}, {});
    Run::StartNewRun(4);
    picker.Show(1, Run::GetUpgradeChoices());
    RunSeconds(0.5);

    // A tall phone, the common 16:9 ones and a tablet held upright.
    for (const Resolution size :
         {Resolution{390, 844}, Resolution{720, 1280}, Resolution{1080, 1920}, Resolution{1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        Screen::SetResolution(size, DisplayMode::Windowed);
        RunFrames(2);
        const Rect safe = Screen::SafeArea();
        const std::vector<std::string_view> parts{"Choice_1", "Choice_2", "Choice_3", "CurrentBuild", "AbandonRun"};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Rect area = RectOf(parts[i]);
            EXPECT_TRUE(safe.Contains(area.Min()) && safe.Contains(area.Max() - Vec2{1, 1})) << parts[i];
            // Starting at i + 1 compares each pair once and no part with itself, ten pairs for the
            // five parts.
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(area.Overlaps(RectOf(parts[j]))) << parts[i] << " and " << parts[j];
        }
    }

    // Turned back to landscape, as a window can be, every text takes the PC's face and sizes again.
    Screen::SetResolution({1920, 1080}, DisplayMode::Windowed);
    RunFrames(2);
    // Inactive labels are included, since one that is hidden during the turn would otherwise keep
    // the phone's font unnoticed.
    for (const Label* text : Find("UpgradeSurface").GetAllInChildren<Label>(Search::IncludeInactive)) {
        EXPECT_EQ(text->style.font, nullptr) << text->Object().Name();
    }
    EXPECT_EQ(Ref(Find("UpgradeSurface").FindChild("Title"))->Get<Label>()->style.size, 36);
    EXPECT_EQ(Ref(Find("UpgradeSurface").FindChild("Choice_2/Description"))->Get<Label>()->style.size, 18);
}

} // namespace
} // namespace Wexmoral::TwoD
