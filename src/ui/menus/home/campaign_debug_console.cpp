/*
 * Builds and runs a debug overlay on the menu that shows the campaign progress and can rewrite it,
 * with a console panel, a stage picker and a panel that confirms a fresh start. ShowOnly swaps
 * between the panels, and FitCampaignDebugPanels then lays out the console and the picker from the
 * CampaignDebugLayout slots and scales every panel that exists. The picker's choice stays in two
 * fields until ApplyCampaignDebugProgress hands it to the loadout config. Steps that belong to the
 * menu, such as quitting or opening the level list, go through the `host` callbacks.
 */
#include "ui/menus/home/campaign_debug_console.h"

#include "core/progress/campaign_loadout_config.h"
#include "core/progress/campaign_progress_service.h"
#include "core/settings/scopes.h"
#include "core/startup/windows_local_cache_cleaner.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI {
namespace {

namespace Progress = Core::CampaignProgressService;
namespace Localization = GameLocalization;

using Core::WindowsLocalCacheCleaner::IsSupported;
using Slot = CampaignDebugLayout::Slot;

// The stage buttons are built once and shared by all chapters, so this must not be lower than any
// chapter's MaxLevelForChapter. A stage above it would have no button.
constexpr int StageButtonCount = Progress::ChapterFourMaxLevel;

constexpr float EntryFontSize = 18;
constexpr float ButtonFontSize = 22;
constexpr float HeadingFontSize = 28;
constexpr Vec2 EntryPosition{18, 18};
constexpr Vec2 EntrySize{204, 46};
/// What a placed button's label leaves free of its button.
constexpr Vec2 LabelInset{12, 8};

// Object name and text key of each console button. The order is shared with the `actions` array in
// BuildConsolePanel and with CleanupButtonIndex, and Close must stay last because ConsoleButton
// knows it by its index. The names are also used to find the buttons again for layout and
// selection.
constexpr std::array ConsoleButtons = {
    std::pair{"ChooseProgress", "progressDebug.choose"},
    std::pair{"SimulateChapterOneReward", "progressDebug.reward"},
    std::pair{"PreviewMultiplayerUnlock", "progressDebug.previewMultiplayerUnlock"},
    std::pair{"ClearProgress", "progressDebug.clear"},
    std::pair{"ClearCacheAndQuit", "progressDebug.clearCacheAndQuit"},
    std::pair{"Close", "settings.close"},
};
// Place of "ClearCacheAndQuit" in the table, the entry that is built only where the cache cleaner
// is supported. It has to move along with that entry.
constexpr int CleanupButtonIndex = 4;

/// The first text under the button, even an inactive one.
void SetDebugLabel(const Button& button, std::string text) {
    Label& label = Widgets::LabelOf(button);
    label.text = std::move(text);
    label.style.FitBetween(12, ButtonFontSize);
}

// Serves plain labels and buttons alike. A button's label is a separate rect and has to be resized
// with it: a 270 by 54 button gets a label of 258 by 46.
void PlaceDebugControl(UiRect& rect, Slot slot) {
    rect.SetAnchoredPosition(slot.position).SetSizeDelta(slot.size);
    if (const Button* button = rect.Object().Get<Button>()) {
        Widgets::LabelOf(*button).Layout().SetSizeDelta(slot.size - LabelInset);
    }
}

// The text starts empty, and its 540 by 54 size is only a start value. A refresh or show method
// fills in the text, and the layout or the caller sets the final place.
Label& CreateHeading(UiRect& parent, std::string name, Vec2 anchor, float size, float smallest, bool bold) {
    Label& text = Widgets::CreateText(parent, std::move(name), "", {.anchor = anchor, .size{540, 54}}, size,
                                      {.bold = bold, .color = Color::White});
    text.style.FitBetween(smallest, size);
    return text;
}

} // namespace

// Layout

namespace CampaignDebugLayout {

float FitScale(Vec2 available, Vec2 panelSize, float canvasScaleFactor) {
    // Undoes a canvas scale below 1, so that a panel doesn't shrink along with the canvas. At a
    // factor of 0.5 the preferred scale is 2, but a 620 by 430 panel in 1000 by 600 units is held
    // to 600 / 430, about 1.4. The 0.01 keeps a zero factor from dividing by zero.
    const float preferred = std::max(1.0f, 1 / std::max(0.01f, canvasScaleFactor));
    // Less the margin, the available size can be zero or negative. The lower bound keeps the panel
    // from vanishing or being mirrored then.
    return std::max(0.1f, std::min({preferred, available.x / panelSize.x, available.y / panelSize.y}));
}

Vec2 ConsoleSize(bool landscape, bool withCleanup) {
    if (withCleanup) return landscape ? Vec2{620, 360} : Vec2{620, 660};
    return landscape ? Vec2{620, 430} : Vec2{620, 560};
}

Slot ConsoleStatus(bool landscape, bool withCleanup) {
    return {{0, withCleanup ? -18.0f : landscape ? -50.0f : -54.0f}, {540, 72}};
}

Slot ConsoleButton(bool landscape, bool withCleanup, int index) {
    const bool close = index == static_cast<int>(ConsoleButtons.size()) - 1;
    if (withCleanup) {
        // Two columns and three rows. The integer division gives both buttons of a pair the same
        // row, so indices 4 and 5 sit at -150 and 150, both at height -68.
        if (landscape) return {{index % 2 == 0 ? -150.0f : 150.0f, 60.0f - 64.0f * (index / 2)}, {270, 54}};
        return {{0, 170.0f - 90.0f * index}, {close ? 180.0f : 420.0f, 78}};
    }
    // The fresh start's place is skipped.
    const int row = index < CleanupButtonIndex ? index : index - 1;
    // Here Close, index 5, becomes row 4 and lands at -166 in landscape or -240 upright. Index 4
    // would share row 3 with ClearProgress, but without cleanup no such button is built, so
    // LayoutCampaignDebugButton finds nothing to place.
    constexpr float LandscapeY[] = {78, 18, -42, -102, -166};
    constexpr float PortraitY[] = {110, 20, -70, -160, -240};
    const Vec2 size{close ? 180.0f : 420.0f, landscape ? 54.0f : 78.0f};
    return {{0, landscape ? LandscapeY[row] : PortraitY[row]}, size};
}

Vec2 PickerSize(bool landscape) {
    return landscape ? Vec2{760, 420} : Vec2{620, 730};
}

Slot PickerSelection(bool landscape) {
    return {{0, landscape ? 171.0f : 310.0f}, {560, 54}};
}

Slot PickerChapter(bool landscape, int index) {
    // Upright, the four share one row above the stages: two rows of two would reach into the first row of stages.
    if (!landscape) return {{150.0f * (static_cast<float>(index) - 1.5f), 226}, {140, 78}};
    return {{-276, 108.0f - 50.0f * index}, {170, 46}};
}

Slot PickerStage(bool landscape, int index) {
    // Five stages to a row, with the row taken by integer division before the cast. Index 7, stage
    // 8, is column 2 of row 1: {118, 26} in landscape, right of the chapter column, and {0, 30}
    // upright.
    const float column = static_cast<float>(index % 5), row = static_cast<float>(index / 5);
    if (landscape) return {{100 * column - 82, 90 - 64 * row}, {88, 54}};
    return {{112 * (column - 2), 128 - 98 * row}, {100, 82}};
}

Slot PickerHint(bool landscape) {
    return landscape ? Slot{{0, -102}, {710, 56}} : Slot{{0, -190}, {550, 132}};
}

Slot PickerCancel(bool landscape) {
    return {{-140, landscape ? -169.0f : -302.0f}, {260, landscape ? 54.0f : 78.0f}};
}

Slot PickerApply(bool landscape) {
    return {{140, landscape ? -169.0f : -302.0f}, {260, landscape ? 54.0f : 78.0f}};
}

} // namespace CampaignDebugLayout

// Building

CampaignDebugConsole* CampaignDebugConsole::EnsureCampaignDebugConsole(Component& menu, Host host) {
    // Null when debugging is off, so callers have to check the result. A second call for the same
    // menu returns the first console and leaves its host as it was.
    if (!Core::RuntimeDebugPolicy::Enabled()) return nullptr;
    if (CampaignDebugConsole* existing = menu.Object().Get<CampaignDebugConsole>()) return existing;
    CampaignDebugConsole& console = menu.Object().Add<CampaignDebugConsole>();
    // Set before Build, because the button handlers and OnUpdate call the host's functions without
    // checking them.
    console.host = std::move(host);
    console.Build(menu.Object());
    return &console;
}

void CampaignDebugConsole::Build(SceneObject& canvas) {
    // A canvas of its own, so that it covers the menu's other overlays, the language button among them.
    Canvas& console = Canvas::Create("CampaignDebugConsole", SortingOrder, &canvas);
    console.Layout().Stretch();
    campaignDebugConsole = console.Object();
    UiMotion::EnsureCanvasGroup(*campaignDebugConsole).SetInput(true);
    Widgets::CreateBackdrop(console, "Backdrop", BackdropColor);
    // Both panels built next are parented to this safe area, so it has to exist first.
    campaignDebugSafeContent = Widgets::CreateSafeArea(console, "DebugContentSafeArea");
    BuildConsolePanel();
    EnsureCampaignProgressPicker();

    // Parented to the menu's canvas and not to the console's, so that the entry button stays on
    // screen while the console is inactive.
    UiRect& corner = Widgets::CreateSafeArea(canvas, "CampaignDebugSafeArea");
    campaignDebugEntryButton = Widgets::CreateButton(
        corner, "CampaignDebugEntry", Localization::Get("menu.campaignProgressDebug"),
        {.anchor = Align::BottomLeft, .size = EntrySize, .position = EntryPosition}, EntryFontSize);
    Widgets::LabelOf(*campaignDebugEntryButton).style.FitBetween(12, EntryFontSize);
    campaignDebugEntryButton->clicked.Connect(*this, [this] { ShowCampaignDebugConsole(); });
    Localization::LanguageChanged().Connect(*this, [this] { RefreshCampaignProgressLabels(); });

    // Only the console's own canvas is switched off. This component sits on the menu's object, so
    // OnUpdate keeps listening for the key.
    campaignDebugConsole->SetActive(false);
}

void CampaignDebugConsole::BuildConsolePanel() {
    campaignDebugPanel = Widgets::CreatePanel(*campaignDebugSafeContent, "Panel", {}).Layout();
    campaignDebugStatus = CreateHeading(*campaignDebugPanel, "Status", Align::Top, HeadingFontSize, 18, true);

    // One action per entry of ConsoleButtons, in the same order. The shared array size catches a
    // missing slot but not two swapped ones.
    const auto actions = std::array<std::function<void()>, ConsoleButtons.size()>{
        [this] { ShowCampaignProgressPicker(); },
        [this] {
            Core::CampaignLoadoutConfig::SimulateChapterOneRewardForDebug();
            RefreshCampaignDebugStatus();
        },
        [this] {
            // Hidden first, so that the console's canvas no longer covers the menu when the host
            // takes over.
            campaignDebugConsole->SetActive(false);
            host.previewMultiplayerUnlock();
        },
        [this] {
            Core::CampaignLoadoutConfig::ResetForDebug();
            RefreshCampaignDebugStatus();
        },
        [this] { ShowFreshStartConfirmation(); },
        [this] { campaignDebugConsole->SetActive(false); },
    };
    for (std::size_t i = 0; i < ConsoleButtons.size(); ++i) {
        if (static_cast<int>(i) == CleanupButtonIndex && !IsSupported()) continue;
        const auto [name, key] = ConsoleButtons[i];
        // Position and size are only start values. LayoutCampaignDebugConsole sets the real ones
        // each time the panels are fitted.
        DebugLocalizedButton(*campaignDebugPanel, name, key, {}, {420, 54}).clicked.Connect(*this, actions[i]);
        consoleButtonNames.emplace_back(name);
    }
}

void CampaignDebugConsole::EnsureCampaignProgressPicker() {
    if (campaignProgressPicker) return;
    campaignProgressPanel = Widgets::CreatePanel(*campaignDebugSafeContent, "ProgressPicker", {}).Layout();
    campaignProgressPicker = campaignProgressPanel->Object();
    campaignProgressSelection =
        CreateHeading(*campaignProgressPanel, "Selection", Align::Center, HeadingFontSize, 18, true);

    for (int chapter = 1; chapter <= Progress::ChapterCount; ++chapter) {
        Button& button = Widgets::CreateButton(*campaignProgressPanel, fmt::format("ProgressChapter_{}", chapter), "",
                                               {.size{170, 58}}, 20);
        // The chapter is captured by value, so each button keeps its own number after the loop has
        // moved on. The stage is not touched here: the refresh brings it into the new chapter's
        // range.
        button.clicked.Connect(*this, [this, chapter] {
            debugSelectedChapter = chapter;
            RefreshCampaignProgressLabels();
        });
        debugChapterButtons.emplace_back(button);
    }
    // Every stage button is made up front, and RefreshCampaignProgressLabels hides those that the
    // selected chapter doesn't have.
    for (int stage = 1; stage <= StageButtonCount; ++stage) {
        Button& button = Widgets::CreateButton(*campaignProgressPanel, fmt::format("ProgressLevel_{:02}", stage),
                                               fmt::format("{:02}", stage), {.size{88, 54}}, 26);
        button.clicked.Connect(*this, [this, stage] {
            debugSelectedLevel = stage;
            RefreshCampaignProgressLabels();
        });
        debugLevelButtons.emplace_back(button);
    }
    campaignProgressHint = CreateHeading(*campaignProgressPanel, "Hint", Align::Center, 21, 15, false);
    debugCancelButton = DebugLocalizedButton(*campaignProgressPanel, "CancelProgress", "settings.close", {}, {260, 54});
    // Goes back to the console without storing the choice. The next opening of the picker
    // overwrites it with the real progress.
    debugCancelButton->clicked.Connect(*this, [this] {
        ShowOnly(campaignDebugPanel);
        FitCampaignDebugPanels();
    });
    debugApplyButton =
        DebugLocalizedButton(*campaignProgressPanel, "ApplyProgress", "progressDebug.apply", {}, {260, 54});
    debugApplyButton->clicked.Connect(*this, [this] { ApplyCampaignDebugProgress(); });

    // Fills in the texts that were created empty. The entry button doesn't exist yet when Build
    // gets here, hence the null check for it in the refresh.
    RefreshCampaignProgressLabels();
    campaignProgressPicker->SetActive(false);
}

// Called on the first request only, so freshStartPanel is null until then and other methods have
// to check it. Title and body get their texts on each showing, while the two buttons join the list
// that is relabelled on a language change.
void CampaignDebugConsole::BuildFreshStartPanel() {
    freshStartPanel =
        Widgets::CreatePanel(*campaignDebugSafeContent, "FreshStartConfirmation", {.size{620, 340}}).Layout();
    Label& title = CreateHeading(*freshStartPanel, "Title", Align::Center, HeadingFontSize, 20, true);
    title.Layout().Place({0, 112}, {540, 54});
    Label& body = CreateHeading(*freshStartPanel, "Body", Align::Center, 22, 16, false);
    body.Layout().Place({0, 10}, {540, 142});
    body.style.wrap = true;
    DebugLocalizedButton(*freshStartPanel, "CancelFreshStart", "progressDebug.resetCancel", {-140, -112}, {260, 56})
        .clicked.Connect(*this, [this] { CancelFreshStart(); });
    DebugLocalizedButton(*freshStartPanel, "ConfirmFreshStart", "progressDebug.resetConfirm", {140, -112}, {260, 56})
        .clicked.Connect(*this, [this] { ClearLocalCacheAndQuit(); });
}

Button& CampaignDebugConsole::DebugLocalizedButton(UiRect& parent, std::string name, std::string key, Vec2 position,
                                                   Vec2 size) {
    Button& button = Widgets::CreateButton(parent, std::move(name), Localization::Get(key),
                                           {.size = size, .position = position}, ButtonFontSize);
    SetDebugLabel(button, Localization::Get(key));
    // Remembers the key, so that a refresh can look the text up again in the current language. The
    // key is moved from here, so this must stay its last use.
    debugLocalizedButtons.emplace_back(button, std::move(key));
    return button;
}

// Showing

void CampaignDebugConsole::OnUpdate() {
    // The policy is asked again although the console is only built when it allows debugging, so
    // the key stops working if the policy is turned off later.
    if (Core::RuntimeDebugPolicy::Enabled() && Input::Pressed(Key::F6) && !host.isMenuInputBlocked())
        ShowCampaignDebugConsole();
}

// Expects one of the three panels and hides the others. Callers that leave the console open fit
// the panels afterwards.
void CampaignDebugConsole::ShowOnly(UiRect* panel) {
    campaignDebugPanel->Object().SetActive(panel == campaignDebugPanel);
    campaignProgressPicker->SetActive(panel == campaignProgressPanel);
    if (freshStartPanel) freshStartPanel->Object().SetActive(panel == freshStartPanel);
}

void CampaignDebugConsole::ShowCampaignDebugConsole() {
    if (!Core::RuntimeDebugPolicy::Enabled() || host.isMenuInputBlocked() || !campaignDebugConsole) return;
    RefreshCampaignDebugStatus();
    ShowOnly(campaignDebugPanel);
    campaignDebugConsole->SetAsLastSibling();
    campaignDebugConsole->SetActive(true);
    // The safe area's size is read right after this. The console must already be active, as
    // FitCampaignDebugPanels does nothing for an inactive one, and the layout must be up to date.
    UiEvents::ForceLayout();
    FitCampaignDebugPanels();
}

void CampaignDebugConsole::ShowCampaignProgressPicker() {
    if (!Core::RuntimeDebugPolicy::Enabled() || host.isMenuInputBlocked()) return;
    // Starts from the stored progress and not from the last choice. The chapter comes first
    // because the highest level is looked up for it.
    debugSelectedChapter = Progress::UnlockedChapterCount();
    debugSelectedLevel = Progress::HighestLevel(debugSelectedChapter);
    RefreshCampaignProgressLabels();
    ShowOnly(campaignProgressPanel);
    FitCampaignDebugPanels();
}

void CampaignDebugConsole::RefreshCampaignProgressLabels() {
    const int stageCount = Progress::MaxLevelForChapter(debugSelectedChapter);
    // Chapters differ in length. With stage 12 selected, a change to a chapter of 10 stages moves
    // the selection to 10, so the stage shown and applied exists in that chapter.
    debugSelectedLevel = Clamp(debugSelectedLevel, 1, stageCount);
    for (const auto& [button, key] : debugLocalizedButtons) {
        if (button) SetDebugLabel(*button, Localization::Get(key));
    }
    if (campaignDebugEntryButton) {
        Widgets::LabelOf(*campaignDebugEntryButton).text = Localization::Get("menu.campaignProgressDebug");
    }
    for (int i = 0; i < static_cast<int>(debugChapterButtons.size()); ++i) {
        Button& button = *debugChapterButtons[i];
        Widgets::LabelOf(button).text = Localization::Format("progressDebug.chapter", i + 1);
        SetDebugSelected(button, i + 1 == debugSelectedChapter);
    }
    for (int i = 0; i < static_cast<int>(debugLevelButtons.size()); ++i) {
        Button& button = *debugLevelButtons[i];
        // `i` counts from 0 and stages from 1, so a chapter of 10 stages shows indices 0 to 9. The
        // others are hidden and also made unselectable.
        const bool shown = i < stageCount;
        button.Object().SetActive(shown);
        button.interactable = shown;
        if (shown) SetDebugSelected(button, i + 1 == debugSelectedLevel);
    }
    campaignProgressSelection->text =
        Localization::Format("progressDebug.stage", debugSelectedChapter, debugSelectedLevel);
    campaignProgressHint->text = Localization::Get("progressDebug.hint");
    RefreshCampaignDebugStatus();
}

void CampaignDebugConsole::SetDebugSelected(Button& button, bool selected) {
    UiMotion::SetButtonPalette(button, selected ? Palette::SelectedControl : Palette::Control, Palette::Paper);
    UiMotion::EnhanceButton(button).SetPersistentSelection(selected);
}

void CampaignDebugConsole::RefreshCampaignDebugStatus() {
    // Can be reached through the label refresh, so it tolerates a status label that doesn't exist.
    // The text shows the stored progress, not the picker's choice.
    if (!campaignDebugStatus) return;
    const int chapter = Progress::UnlockedChapterCount();
    campaignDebugStatus->text = Localization::Format("progressDebug.current", chapter, Progress::HighestLevel(chapter));
}

void CampaignDebugConsole::ApplyCampaignDebugProgress() {
    if (host.isMenuInputBlocked()) return;
    // When the config refuses the pair, the picker stays open with the choice as it was.
    if (!Core::CampaignLoadoutConfig::SetProgressForDebug(debugSelectedChapter, debugSelectedLevel)) return;
    RefreshCampaignDebugStatus();
    ShowOnly(campaignDebugPanel);
    // The console is closed before the host opens the levels, as its canvas would otherwise lie
    // over them.
    campaignDebugConsole->SetActive(false);
    host.showCampaignLevels();
}

// Fitting

void CampaignDebugConsole::FitCampaignDebugPanels() {
    if (!campaignDebugConsole || !campaignDebugConsole->ActiveInHierarchy() || !campaignDebugSafeContent) return;
    const Vec2 available = campaignDebugSafeContent->Size() - Vec2::Splat(PanelMargin);
    // A square area counts as upright, since only a strictly wider one is landscape.
    const bool landscape = available.x > available.y;
    // Both layouts set the panels' sizes, which the scaling below reads. In the other order the
    // scale would fit the sizes of the previous orientation.
    LayoutCampaignDebugConsole(landscape);
    LayoutCampaignProgressPicker(landscape);

    // The scale factor comes from the menu's canvas, on the object this component was added to,
    // with 1 as the fallback when that object has none.
    const Canvas* canvas = Object().Get<Canvas>();
    const float scaleFactor = canvas ? canvas->PixelsPerUnit() : 1;
    for (UiRect* panel : {campaignDebugPanel.Get(), campaignProgressPanel.Get(), freshStartPanel.Get()}) {
        if (panel)
            panel->Object().SetLocalScale(CampaignDebugLayout::FitScale(available, panel->SizeDelta(), scaleFactor));
    }
}

void CampaignDebugConsole::LayoutCampaignDebugConsole(bool landscape) {
    // The same test decides in BuildConsolePanel whether the cleanup button exists, so the slots
    // match the buttons that were built.
    const bool withCleanup = IsSupported();
    campaignDebugPanel->SetSizeDelta(CampaignDebugLayout::ConsoleSize(landscape, withCleanup));
    PlaceDebugControl(campaignDebugStatus->Layout(), CampaignDebugLayout::ConsoleStatus(landscape, withCleanup));
    for (int i = 0; i < static_cast<int>(ConsoleButtons.size()); ++i) {
        LayoutCampaignDebugButton(ConsoleButtons[i].first,
                                  CampaignDebugLayout::ConsoleButton(landscape, withCleanup, i));
    }
}

void CampaignDebugConsole::LayoutCampaignDebugButton(std::string_view name, Slot slot) {
    if (SceneObject* button = campaignDebugPanel->Object().FindChild(name))
        PlaceDebugControl(*button->Get<UiRect>(), slot);
}

void CampaignDebugConsole::LayoutCampaignProgressPicker(bool landscape) {
    namespace Layout = CampaignDebugLayout;
    campaignProgressPanel->SetSizeDelta(Layout::PickerSize(landscape));
    PlaceDebugControl(campaignProgressSelection->Layout(), Layout::PickerSelection(landscape));
    for (int i = 0; i < static_cast<int>(debugChapterButtons.size()); ++i) {
        PlaceDebugControl(debugChapterButtons[i]->Layout(), Layout::PickerChapter(landscape, i));
    }
    for (int i = 0; i < static_cast<int>(debugLevelButtons.size()); ++i) {
        PlaceDebugControl(debugLevelButtons[i]->Layout(), Layout::PickerStage(landscape, i));
    }
    PlaceDebugControl(campaignProgressHint->Layout(), Layout::PickerHint(landscape));
    PlaceDebugControl(debugCancelButton->Layout(), Layout::PickerCancel(landscape));
    PlaceDebugControl(debugApplyButton->Layout(), Layout::PickerApply(landscape));
}

// The fresh start

void CampaignDebugConsole::ShowFreshStartConfirmation() {
    // The cleanup can't run on an unsupported platform, so not even the question is shown there.
    if (host.isMenuInputBlocked() || !IsSupported() || !IsShown()) return;
    if (!freshStartPanel) BuildFreshStartPanel();
    freshStartPanel->Object().FindChild("Title")->Get<Label>()->text = Localization::Get("progressDebug.resetTitle");
    freshStartPanel->Object().FindChild("Body")->Get<Label>()->text = Localization::Get("progressDebug.resetBody");
    RefreshCampaignProgressLabels();
    ShowOnly(freshStartPanel);
    FitCampaignDebugPanels();
    // Focus starts on the harmless answer, so a submit press that comes straight away cancels and
    // doesn't wipe anything.
    UiEvents::Select(freshStartPanel->Object().FindChild("CancelFreshStart"));
}

void CampaignDebugConsole::CancelFreshStart() {
    ShowOnly(campaignDebugPanel);
    FitCampaignDebugPanels();
    // Focus returns to the button that opened the confirmation, found by its name from
    // ConsoleButtons.
    UiEvents::Select(campaignDebugPanel->Object().FindChild("ClearCacheAndQuit"));
}

void CampaignDebugConsole::ClearLocalCacheAndQuit() {
    if (!host.mayQuit() || !IsSupported() || !IsShown()) return;
    Preferences::Save();
    if (!freshStartPanel || !freshStartPanel->Object().ActiveSelf()) return;
    std::string error;
    // The game quits only if the reset could be started. Otherwise the console comes back with a
    // failure text in its status line, which stays until the next status refresh writes the
    // progress over it.
    if (Core::WindowsLocalCacheCleaner::TryStartFreshReset(error)) return host.quitGame();
    CancelFreshStart();
    campaignDebugStatus->text = Localization::Get("progressDebug.cacheCleanupFailed");
}

} // namespace Wexmoral::UI
