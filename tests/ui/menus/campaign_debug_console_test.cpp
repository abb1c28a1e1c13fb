#include "ui/menus/home/campaign_debug_console.h"

#include "../foundation/toolkit_test.h"
#include "core/build_switches.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/progress/campaign_progress_service.h"
#include "core/session/game_config.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI {
namespace {

namespace Progress = Core::CampaignProgressService;
namespace Layout = CampaignDebugLayout;

/// Windows as the fresh start sees it, with LocalLow where the test says.
class StandInWindows final : public WindowsNativeProcess {
public:
    // The application owns this object, so the count of starts goes to an integer that the fixture
    // keeps and can read later.
    explicit StandInWindows(std::string root, int* starts) : root(std::move(root)), starts(starts) {}
    std::string LocalLowFolder() const override { return root; }
    std::string SystemRoot() const override { return "C:\\Windows"; }
    int CurrentProcessId() const override { return 7; }
    void StartHidden(const std::string&, const std::string&) override { ++*starts; }

private:
    std::string root;
    int* starts;
};

/// The console on a bare canvas, with a host that writes down what it is asked.
class CampaignDebugConsoleTest : public ToolkitTest {
protected:
    // The options are set before the restart so that the new engine starts with them; the time
    // scale and the debug switch are set after it, before the console is made.
    void Build(bool windows = false, Resolution screen = {1920, 1080}) {
        options.screenSize = screen;
        options.dataFolder = windows ? ToUtf8(ToPath(localLow.Path()) / "Vask" / "Quenbrisk") : "";
        RestartEngine();
        Time::SetScale(0);
        Core::buildSwitches = {.debug = true};
        Core::GameConfig::ResetTransientState();
        GameLocalization::ResetForRuntime();
        GameLocalization::SetLanguage(GameLanguage::English);
        // This has to precede the console, which has its clean-up button only on Windows.
        if (windows) Application::Get().windows = std::make_unique<StandInWindows>(localLow.Path(), &starts);

        Canvas& canvas = Widgets::CreateScreenCanvas("MainMenuCanvas", 0);
        console = CampaignDebugConsole::EnsureCampaignDebugConsole(canvas,
                                                                   {.isMenuInputBlocked = [this] { return blocked; },
                                                                    .mayQuit = [] { return true; },
                                                                    .quitGame = [this] { ++quits; },
                                                                    .previewMultiplayerUnlock = [this] { ++previews; },
                                                                    .showCampaignLevels = [this] { ++levelPages; }});
        RunFrames(2);
    }
    // The switches are global, so they are put back here to keep debug mode out of the tests that
    // follow.
    ~CampaignDebugConsoleTest() override { Core::buildSwitches = {}; }

    // Presses the button directly, without a pointer. The frame before lets earlier changes take
    // effect, and the one after lets the press do so.
    void Press(std::string_view name) {
        RunFrames();
        Ref(World::Find(name))->Get<Button>()->Press();
        RunFrames();
    }
    // False means either hidden or not there at all. A test that must tell the two apart compares
    // the result of World::Find with null.
    static bool Shown(std::string_view name) {
        const SceneObject* object = World::Find(name, Search::IncludeInactive);
        return object && object->ActiveInHierarchy();
    }
    static std::string Text(std::string_view name) { return Ref(World::Find(name))->Get<Label>()->text; }
    static float PanelScale(std::string_view name) { return Ref(World::Find(name))->LocalScale().x; }

    TemporaryFolder localLow;
    Ref<CampaignDebugConsole> console;
    bool blocked = false;
    int quits = 0, previews = 0, levelPages = 0, starts = 0;
};

TEST_F(CampaignDebugConsoleTest, WithoutTheDebugSwitchThereIsNone) {
    Canvas& canvas = Widgets::CreateScreenCanvas("Menu", 0);
    // Build was not called, so the switch is still off. The searches below include inactive
    // objects, so a console that was made but hidden would fail too.
    EXPECT_EQ(CampaignDebugConsole::EnsureCampaignDebugConsole(canvas, {}), nullptr);
    EXPECT_EQ(World::Find("CampaignDebugConsole", Search::IncludeInactive), nullptr);
    EXPECT_EQ(World::Find("CampaignDebugEntry", Search::IncludeInactive), nullptr);
}

TEST_F(CampaignDebugConsoleTest, OpensByF6OrItsButtonUnlessTheMenuIsBusy) {
    Build();
    EXPECT_FALSE(console->IsShown());
    blocked = true;
    // The button itself can be pressed; it is the host's answer that keeps the console shut.
    Press("CampaignDebugEntry");
    EXPECT_FALSE(console->IsShown());
    blocked = false;
    Input::Get().PostButton(Input::Keys().id, static_cast<int>(Key::F6), true);
    RunFrames();
    EXPECT_TRUE(console->IsShown());
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_FALSE(Shown("ProgressPicker"));
    EXPECT_EQ(World::Find("ClearCacheAndQuit", Search::IncludeInactive), nullptr) << "only on Windows";

    const auto label = [](std::string_view button) {
        return Widgets::LabelOf(*Ref(World::Find(button))->Get<Button>()).text;
    };
    EXPECT_EQ(label("ChooseProgress"), "CHOOSE CHAPTER & STAGE");
    GameLocalization::SetLanguage(GameLanguage::French);
    EXPECT_EQ(label("ChooseProgress"), GameLocalization::Get("progressDebug.choose"));
    // Differing from the English text proves that the language really changed, which the
    // comparison with Get alone would not.
    EXPECT_NE(label("ChooseProgress"), "CHOOSE CHAPTER & STAGE");
    EXPECT_EQ(label("CampaignDebugEntry"), GameLocalization::Get("menu.campaignProgressDebug"));

    Press("PreviewMultiplayerUnlock");
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(console->IsShown());
}

TEST_F(CampaignDebugConsoleTest, ThePickerStartsFromTheProgressAndClampsTheStageToTheChapter) {
    Build();
    // Set before the picker opens, because the picker takes its first selection from the progress.
    Core::CampaignLoadoutConfig::SetProgressForDebug(2, 5);
    Press("CampaignDebugEntry");
    Press("ChooseProgress");
    EXPECT_EQ(console->SelectedChapter(), 2);
    EXPECT_EQ(console->SelectedLevel(), 5);
    EXPECT_TRUE(Shown("ProgressLevel_10"));
    EXPECT_FALSE(Shown("ProgressLevel_11"));

    Press("ProgressChapter_4");
    Press("ProgressLevel_12");
    Press("ProgressChapter_1");
    // Stage 12 was picked in chapter 4, but chapter 1 ends at 9, so the selection drops to 9
    // rather than keeping a stage that does not exist.
    EXPECT_EQ(console->SelectedLevel(), 9);
    EXPECT_EQ(Text("Selection"), "CHAPTER 1 · STAGE 09");

    Press("ProgressChapter_3");
    Press("ProgressLevel_01");
    Press("ApplyProgress");
    // Applying chapter 3, stage 1 also completes the chapter before it, so that the chosen stage
    // can be reached.
    EXPECT_TRUE(Progress::IsChapterCompleted(2));
    EXPECT_EQ(Progress::HighestLevel(3), 1);
    EXPECT_EQ(Core::GameConfig::SelectedCampaignChapter(), 3);
    EXPECT_EQ(Core::GameConfig::SelectedCampaignLevel(), 1);
    EXPECT_FALSE(console->IsShown());
    EXPECT_EQ(levelPages, 1);
}

TEST_F(CampaignDebugConsoleTest, UprightTheChapterButtonsClearTheStages) {
    for (int chapter = 0; chapter < 4; ++chapter) {
        const Layout::Slot button = Layout::PickerChapter(false, chapter);
        const Layout::Slot firstStage = Layout::PickerStage(false, chapter);
        // Positions are centres and y grows upwards, so the bottom edge of a chapter button must
        // lie above the top edge of the stage button with the same index.
        EXPECT_GT(button.position.y - button.size.y / 2, firstStage.position.y + firstStage.size.y / 2) << chapter;
        if (chapter > 0) {
            const Layout::Slot left = Layout::PickerChapter(false, chapter - 1);
            EXPECT_GT(button.position.x - button.size.x / 2, left.position.x + left.size.x / 2) << chapter;
        }
        // Slots are measured from the panel's middle, so the outer edge may reach half the panel's
        // width at most, on either side.
        EXPECT_LE(std::abs(button.position.x) + button.size.x / 2, Layout::PickerSize(false).x / 2);
    }
    // Across, they stand in a column, each clear of the next.
    for (int chapter = 1; chapter < 4; ++chapter) {
        const Layout::Slot above = Layout::PickerChapter(true, chapter - 1);
        const Layout::Slot below = Layout::PickerChapter(true, chapter);
        EXPECT_GE(above.position.y - above.size.y / 2, below.position.y + below.size.y / 2) << chapter;
    }
}

TEST_F(CampaignDebugConsoleTest, EveryConsoleLayoutKeepsItsButtonsApartInsideThePanelAndUnderTheStatus) {
    for (const bool landscape : {true, false}) {
        for (const bool withCleanup : {true, false}) {
            const Vec2 half = Layout::ConsoleSize(landscape, withCleanup) / 2;
            // The status hangs from the panel's top.
            const Layout::Slot status = Layout::ConsoleStatus(landscape, withCleanup);
            // Turns the status's place, given from the top edge, into a height above the panel's
            // middle. With a half height of 180, a position of -50 and a size of 20, the middle of
            // the status lies at 180 - 50 - 10 = 120.
            const float statusMiddle = half.y + status.position.y - status.size.y / 2;
            std::vector<Rect> placed;
            for (int i = 0; i < 6; ++i) {
                // Slot 4 belongs to the clean-up button; the others keep their index when it is
                // absent.
                if (!withCleanup && i == 4) continue;
                const Layout::Slot slot = Layout::ConsoleButton(landscape, withCleanup, i);
                const Rect button = Rect::FromCenter(slot.position, slot.size);
                const auto where = ::testing::Message()
                                   << "landscape " << landscape << ", clean-up " << withCleanup << ", button " << i;
                EXPECT_LE(button.Max().x, half.x) << where;
                EXPECT_GE(button.Min().x, -half.x) << where;
                EXPECT_GE(button.Min().y, -half.y) << where;
                EXPECT_LT(button.Max().y, statusMiddle) << where;
                // Comparing with the buttons placed so far is enough to cover each pair once.
                for (const Rect& other : placed) EXPECT_FALSE(button.Overlaps(other)) << where;
                placed.push_back(button);
            }
        }
    }
}

TEST_F(CampaignDebugConsoleTest, FitsTheWindowBetweenItsOwnSizeAndATenth) {
    // The window has room for more than twice the panel, but the scale stops at 1. With 0.5 as the
    // last argument the limit becomes 2. A width of 310 gives 310 / 620 = 0.5, and 20 / 620 would
    // be about 0.03, so the floor of 0.1 applies.
    EXPECT_FLOAT_EQ(Layout::FitScale({1888, 1048}, {620, 430}, 1), 1);
    EXPECT_FLOAT_EQ(Layout::FitScale({1888, 1048}, {620, 430}, 0.5f), 2) << "a small canvas keeps its pixels";
    EXPECT_FLOAT_EQ(Layout::FitScale({310, 1048}, {620, 430}, 1), 0.5f);
    EXPECT_FLOAT_EQ(Layout::FitScale({20, 20}, {620, 430}, 1), 0.1f);

    Build(false, {390, 844});
    Press("CampaignDebugEntry");
    EXPECT_EQ(Ref(World::Find("Panel"))->Get<UiRect>()->SizeDelta(), Vec2(620, 560)) << "upright";
    // The panel leaves 32 units of the safe area free along each axis, and on this narrow screen
    // the width is the tighter limit.
    const Vec2 available = Ref(World::Find("DebugContentSafeArea"))->Get<UiRect>()->Size() - Vec2::Splat(32);
    EXPECT_NEAR(PanelScale("Panel") * 620, available.x, 0.01f) << "as wide as fits";
}

TEST_F(CampaignDebugConsoleTest, OnWindowsTheFreshStartStartsTheResetAndQuits) {
    Build(true);
    Press("CampaignDebugEntry");
    EXPECT_EQ(Ref(World::Find("Panel"))->Get<UiRect>()->SizeDelta(), Vec2(620, 360));
    Press("ClearCacheAndQuit");
    EXPECT_TRUE(Shown("FreshStartConfirmation"));
    EXPECT_FALSE(Shown("Panel"));
    EXPECT_EQ(UiEvents::Selected(), World::Find("CancelFreshStart")) << "the safe choice has the focus";

    Press("CancelFreshStart");
    EXPECT_TRUE(Shown("Panel"));
    // Cancelling gives the focus back to the button that opened the question, so keyboard users do
    // not lose their place.
    EXPECT_EQ(UiEvents::Selected(), World::Find("ClearCacheAndQuit"));

    Press("ClearCacheAndQuit");
    Press("ConfirmFreshStart");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(std::filesystem::exists(ToPath(Application::DataFolder()) / "FreshStart.pending"));

    // The first reset has not run yet: another is refused, and the game stays.
    Press("ConfirmFreshStart");
    EXPECT_EQ(TakeLogged("A game reset is already running."), 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(quits, 1);
    // A refused reset leads back to the panel, where the status shows the failure.
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_EQ(Text("Status"), "CACHE CLEANUP FAILED. TRY AGAIN");
}

} // namespace
} // namespace Wexmoral::UI
