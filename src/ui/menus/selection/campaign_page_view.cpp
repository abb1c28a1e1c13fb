/*
 * Builds the level page's controls for one chapter and later updates how they look and link. Build
 * sets up the frame, measures the content to pick a wide or tall layout, and then adds the
 * composition, utility buttons, tabs, level grid and detail; on a phone a portrait pass follows.
 * Grid and detail sit in chapterContent, apart from the tabs and utility buttons, so a chapter
 * switch can animate them alone. The texts of the selected level are left to the caller, which
 * also runs HighlightLevel and ConfigureNavigation when the selection changes.
 */
#include "ui/menus/selection/campaign_page_view.h"

#include "core/appearance/player_cosmetic_config.h"
#include "core/progress/campaign_progress_service.h"
#include "core/settings/scopes.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/text_font_fallback_runtime.h"
#include "ui/menus/selection/portrait_campaign_layout.h"

namespace Wexmoral::UI {
namespace {

using GameLocalization::Format;
using GameLocalization::Get;

// Indexed by chapter - 1. With a ChapterCount above four the extra entries would be null without a
// compile error, so a numeral has to be added with each chapter.
constexpr const char* ChapterNumerals[Core::CampaignProgressService::ChapterCount] = {"I", "II", "III", "IV"};
constexpr Color LockedChapterBackground{0.1f, 0.115f, 0.125f, 0.94f};
constexpr Color LockedChapterContent{0.34f, 0.36f, 0.37f, 0.9f};
constexpr Color LockedChapterSelection{0.28f, 0.5f, 0.54f, 0.95f};

constexpr float CompositionWidth = 900;
// Captions shrink to fit a longer translation, down to this share: one of size 23 stops at 14.95.
constexpr float SmallestCaptionShare = 0.65f;

// Desktop fixes the rows and grows sideways; a phone fixes the columns and grows downwards.
constexpr int DesktopRows = 3, PhoneColumns = 3;
// As fractions of the grid.
constexpr Vec2 CellSize{0.166f, 0.285f}, CellPitch{0.207f, 0.347f};
// Three rows end at 2 * 0.347 + 0.285 + 0.004 = 0.983 of the height. Across, five columns take 4 *
// 0.207 + 0.166 = 0.994, so 15 levels are the most that fit the desktop grid.
constexpr float GridBottomMargin = 0.004f;

struct Slot {
    Rect area; ///< as fractions of the parent
    float fontSize;
};

/// The desktop page, in a window that is wider than tall or taller than wide.
struct DesktopLayout {
    float compositionHeight;
    Vec2 loadoutPosition, facePosition, utilitySize;
    float utilityFontSize;
    Placement detail;
    Slot level, state, map, objective, enemies, enter;
};

// The face button stands 18 units left of the loadout button, so its x follows from the button
// width: -(184 + 18) = -202 here and -(240 + 18) = -258 in Tall. A new utilitySize needs a new
// facePosition.
constexpr DesktopLayout Wide{
    .compositionHeight = 780,
    .loadoutPosition{0, 66},
    .facePosition{-202, 66},
    .utilitySize{184, 68},
    .utilityFontSize = 23,
    .detail{.size{820, 110}, .position{0, -284}},
    .level{{0, 0.73f, 0.4f, 0.26f}, 20},
    .state{{0.4f, 0.73f, 0.24f, 0.26f}, 19},
    .map{{0, 0.29f, 0.64f, 0.42f}, 32},
    .objective{{0, 0, 0.43f, 0.26f}, 20},
    .enemies{{0.45f, 0, 0.19f, 0.26f}, 20},
    .enter{{0.69f, 0.16f, 0.31f, 0.66f}, 26},
};
constexpr DesktopLayout Tall{
    .compositionHeight = 1040,
    .loadoutPosition{0, 94},
    .facePosition{-258, 94},
    .utilitySize{240, 114},
    .utilityFontSize = 32,
    .detail{.size{820, 320}, .position{0, -390}},
    .level{{0, 0.85f, 0.4f, 0.14f}, 28},
    .state{{0.52f, 0.85f, 0.48f, 0.14f}, 26},
    .map{{0, 0.65f, 1, 0.18f}, 36},
    .objective{{0, 0.5f, 0.7f, 0.13f}, 26},
    .enemies{{0.76f, 0.5f, 0.24f, 0.13f}, 26},
    .enter{{0, 0, 1, 0.4f}, 34},
};

bool IsTall(const UiRect& rect) {
    return rect.Size().x < rect.Size().y;
}

Color SelectionColor(bool chapterLocked) {
    return chapterLocked ? LockedChapterSelection : Palette::Accent;
}

// The anchors alone set the rect and the offsets are zero, so it scales with its parent: an area
// from 0.4 with width 0.24 ends at 0.64.
UiRect& Fill(UiRect& rect, const Rect& area) {
    return rect.SetAnchors(area.Min(), area.Max()).SetOffsets({}, {});
}

Label& CampaignText(UiRect& parent, std::string name, const Slot& slot, Vec2 alignment,
                    Color color = Palette::PaperMuted) {
    Label& label =
        Widgets::CreateText(parent, std::move(name), {}, {}, slot.fontSize, {.alignment = alignment, .color = color});
    label.style.font = TextFontFallbackRuntime::GetMultilingualFont();
    Fill(label.Layout(), slot.area);
    return label;
}

Button& CampaignButton(UiRect& parent, std::string name, std::string text, Placement placement, float fontSize) {
    Button& button = Widgets::CreateButton(parent, std::move(name), std::move(text), placement, fontSize);
    Label& label = Widgets::LabelOf(button);
    label.Layout().Stretch({.left = 8, .bottom = 6, .right = 8, .top = 6});
    label.style.font = TextFontFallbackRuntime::GetMultilingualFont();
    label.style.FitBetween(SmallestCaptionShare * fontSize, fontSize);
    return button;
}

Button& CampaignButton(UiRect& parent, std::string name, std::string text, const Slot& slot) {
    Button& button = CampaignButton(parent, std::move(name), std::move(text), {}, slot.fontSize);
    Fill(button.Layout(), slot.area);
    return button;
}

void ConfigureDesktopChrome(SelectionFrame& frame) {
    const bool tall = IsTall(*frame.safeArea);
    // The tall title starts at 190 and leaves 80 free on the right, hence the safe area's width
    // less 270.
    frame.title->Layout().Place(Align::TopLeft, tall ? Vec2{190, -38} : Vec2{148, -46},
                                tall ? Vec2{frame.safeArea->Size().x - 270, 84} : Vec2{500, 60});
    frame.title->style.font = TextFontFallbackRuntime::GetMultilingualFont();
    frame.title->style.maxSize = tall ? 44 : 34;
    frame.backButton->Layout().SetSizeDelta(Vec2::Splat(tall ? 114 : 68));
    // Set through the motion, so that its animations return to this place and not to an earlier
    // one.
    UiMotion::EnhanceButton(*frame.backButton).SetRestingPosition({60, tall ? -30.0f : -42.0f});
    if (tall) frame.content->Stretch({.left = 80, .bottom = 64, .right = 80, .top = 214});
}

void CreateComposition(CampaignPageView& view, UiRect& content, const DesktopLayout& layout) {
    // The parts are placed in fixed units and the whole is scaled to the content, with 20 units of
    // height to spare. A wide layout in 1200 by 700 gives 1200 / 900 = 1.33 and 700 / 800 = 0.875,
    // so it is drawn at 0.875. Larger content does not enlarge it beyond 1.
    const Vec2 fit = content.Size() / Vec2{CompositionWidth, layout.compositionHeight + 20};
    view.composition =
        Widgets::CreateRect(content, "CampaignComposition", {.size{CompositionWidth, layout.compositionHeight}});
    view.composition->Object().SetLocalScale(Clamp(std::min(fit.x, fit.y), 0.1f, 1));
    view.chapterContent = Widgets::CreateStretched(*view.composition, "ChapterContent");
}

void CreateUtilityButtons(CampaignPageView& view, UiRect& content, const DesktopLayout& layout) {
    view.loadoutButton =
        CampaignButton(content, "CampaignLoadout", Get("campaign.loadoutAction"),
                       {Align::TopRight, layout.utilitySize, layout.loadoutPosition}, layout.utilityFontSize);
    view.faceButton =
        CampaignButton(content, "CampaignFace", Get("face.action"),
                       {Align::TopRight, layout.utilitySize, layout.facePosition}, layout.utilityFontSize);
    view.faceButton->interactable = Core::PlayerCosmeticConfig::IsFaceUnlocked();
}

void CreateTabs(CampaignPageView& view, int shownChapter) {
    for (int chapter = 1; chapter <= Core::CampaignProgressService::ChapterCount; ++chapter) {
        const bool locked = CampaignChapterStatus::Of(chapter).locked;
        // 2.5 is the middle of four chapters: x runs from -315 to 315 in steps of 210, which
        // leaves 16 between tabs 194 wide. Another number of chapters needs another middle.
        Button& tab = CampaignButton(*view.composition, fmt::format("Chapter_{:02}", chapter), {},
                                     {.size{194, 60}, .position{(chapter - 2.5f) * 210, 345}}, 23);
        CampaignPageView::DrawChapterTab(tab, chapter, locked);
        UiMotion::EnhanceButton(tab).SetPersistentSelection(chapter == shownChapter, SelectionColor(locked));
        view.tabs.emplace_back(tab);
    }
}

UiRect& CreateCompletionCheck(Button& button, bool cleared) {
    constexpr Color CheckColor = Palette::Accent.WithAlpha(0.72f);
    UiRect& marker = Widgets::CreateRect(button, "CompletionMarker", {Align::TopRight, {22, 22}, {-14, -13}});
    Widgets::CreateImage(marker, "CheckShort", {.size{8, 2.4f}, .position{-4, -2}}, CheckColor)
        .Object()
        .SetLocalRotation(-42);
    Widgets::CreateImage(marker, "CheckLong", {.size{15, 2.4f}, .position{3, 1}}, CheckColor)
        .Object()
        .SetLocalRotation(48);
    // Each level gets a marker, hidden when not cleared, so completionMarkers and levelButtons
    // share their indices.
    marker.Object().SetActive(cleared);
    return marker;
}

Rect CellArea(const LevelGrid& grid, int index) {
    // Rows count from the top but areas from the bottom: row 0 starts at 2 * 0.347 + 0.004 =
    // 0.698, row 2 at 0.004.
    return {0.5f + grid.OffsetFromCenter(index) * CellPitch.x - CellSize.x / 2,
            (DesktopRows - 1 - grid.RowOf(index)) * CellPitch.y + GridBottomMargin, CellSize.x, CellSize.y};
}

void CreateLevelGrid(CampaignPageView& view, const CampaignChapterStatus& chapter, bool phone) {
    view.gridSection =
        Widgets::CreateRect(*view.chapterContent, "LevelGridSection", {.size{820, 500}, .position{0, 50}});
    view.progress = CampaignText(*view.gridSection, "OverallProgress", {{0, 0.912f, 1, 0.08f}, 22}, Align::Right);
    view.progress->text = Format("selection.progress", chapter.clearedLevels, chapter.levelCount);
    view.gridRect = Fill(view.gridSection->CreateChild("LevelGrid"), {0, 0, 1, 0.9f});
    // The desktop columns are rounded up, so that three rows hold every level: 10 levels give (10
    // + 2) / 3 = 4 columns. A locked chapter has no usable cells, although its Frontier is 1.
    view.grid = {.count = chapter.levelCount,
                 .columns = phone ? PhoneColumns : (chapter.levelCount + DesktopRows - 1) / DesktopRows,
                 .usable = chapter.locked ? 0 : chapter.Frontier()};

    for (int level = 1; level <= chapter.levelCount; ++level) {
        Button& button = CampaignButton(*view.gridRect, fmt::format("Level_{:03}", level), fmt::format("{:02}", level),
                                        {CellArea(view.grid, level - 1), 38});
        button.interactable = chapter.IsPlayable(level);
        view.levelButtons.emplace_back(button);
        view.completionMarkers.emplace_back(CreateCompletionCheck(button, level <= chapter.clearedLevels));
    }
}

void CreateDetail(CampaignPageView& view, const CampaignChapterStatus& chapter, const DesktopLayout& layout) {
    UiRect& detail = Widgets::CreateRect(*view.chapterContent, "LevelDetail", layout.detail);
    view.detail = detail;
    view.levelLabel = CampaignText(detail, "SelectedLevel", layout.level, Align::Left);
    view.stateLabel = CampaignText(detail, "LevelState", layout.state, Align::Right, Palette::Accent);
    view.mapLabel = CampaignText(detail, "MapName", layout.map, Align::Left, Palette::Paper);
    view.mapLabel->style.bold = true;
    view.objectiveLabel = CampaignText(detail, "Objective", layout.objective, Align::Left);
    view.objectiveLabel->text = Get("selection.objective");
    view.enemyLabel = CampaignText(detail, "EnemyCount", layout.enemies, Align::Left);

    // In a locked chapter the button only explains the lock, naming the chapter before it: 2 for a
    // locked 3. IsPlayable is false there, so ShowSelection keeps it disabled.
    const std::string caption =
        chapter.locked ? Format("selection.unlockPreviousChapter", chapter.number - 1) : Get("selection.enter");
    view.enterButton = CampaignButton(detail, "EnterCampaignLevel", caption, layout.enter);
    UiMotion::SetButtonPalette(*view.enterButton, Palette::Accent, Palette::Ink);
}

// The substitute is not checked, so callers pass a control that can take the focus.
Button* UsableOr(Button* wanted, Button* otherwise) {
    return wanted->interactable ? wanted : otherwise;
}

void Link(Button& button, Navigation targets) {
    targets.mode = Navigation::Mode::Explicit;
    button.navigation = targets;
}

} // namespace

CampaignPageView CampaignPageView::Build(SelectionFrame& frame, const CampaignChapterStatus& chapter) {
    const bool phone = Core::MobilePresentationScope::Active();
    frame.surface->color = Palette::Ink;
    frame.title->text = Get(chapter.locked ? "selection.chapterPreview" : "selection.level");
    frame.title->style.alignment = Align::Left;
    UiMotion::SetButtonPalette(*frame.backButton, Palette::Ink, Palette::Paper);
    // Comes before the content is measured below, since it can change the content's margins.
    if (!phone) ConfigureDesktopChrome(frame);

    const DesktopLayout& layout = IsTall(*frame.content) ? Tall : Wide;
    CampaignPageView view;
    CreateComposition(view, *frame.content, layout);
    CreateUtilityButtons(view, *frame.content, layout);
    CreateTabs(view, chapter.number);
    CreateLevelGrid(view, chapter, phone);
    CreateDetail(view, chapter, layout);
    if (phone) ApplyPortraitCampaignLayout(frame, view);
    return view;
}

void CampaignPageView::DrawChapterTab(Button& tab, int chapter, bool locked) {
    std::string& caption = Widgets::LabelOf(tab).text;
    // Assigned, not appended, so a tab can be drawn again with another lock state without keeping
    // the old second line.
    caption = fmt::format("{}  {}", ChapterNumerals[chapter - 1], Get(fmt::format("selection.chapter.{}", chapter)));
    UiButtonMotion& motion = UiMotion::EnhanceButton(tab);
    if (locked) {
        caption += fmt::format("\n<size=65%>{}</size>", Get("selection.locked"));
        motion.SetBaseColors(LockedChapterBackground, LockedChapterContent);
        // Same colours as the line above, so a locked tab looks alike whether or not it is
        // interactable.
        motion.SetDisabledColors(LockedChapterBackground, LockedChapterContent);
    } else {
        motion.SetBaseColors(Palette::CampaignTile, Palette::Paper);
        motion.SetDisabledColors(Palette::DisabledBackground, Palette::DisabledContent);
    }
}

void CampaignPageView::HighlightLevel(int level, bool chapterLocked) const {
    for (int number = 1; Button * button : levelButtons) {
        // Numbers start at 1, so level 0 matches nothing and clears the highlight.
        const bool selected = number++ == level;
        UiMotion::SetButtonPalette(*button, selected ? Palette::CampaignSelectedTile : Palette::CampaignTile,
                                   Palette::Paper);
        UiMotion::EnhanceButton(*button).SetPersistentSelection(selected, SelectionColor(chapterLocked));
    }
}

void CampaignPageView::ConfigureNavigation(Button& back, int chapter, int selectedLevel) const {
    Button* tab = tabs[chapter - 1];
    Button* onward = UsableOr(enterButton, tab);
    Button* utility = UsableOr(faceButton, loadoutButton);
    // With no level selected the first one stands in: max(0, 1) - 1 is index 0, so the grid needs
    // at least one button. In a locked chapter no level is interactable, and the loadout button
    // takes over.
    Button* level = UsableOr(levelButtons[std::max(selectedLevel, 1) - 1], loadoutButton);

    const auto cellOr = [&](std::optional<int> cell, Button* otherwise) {
        return cell ? levelButtons[*cell].Get() : otherwise;
    };
    // Edges lead out of the grid: up to the shown chapter's tab, down or right to the enter button
    // (the tab while that is disabled), left to the back button.
    for (int i = 0; i < grid.count; ++i) {
        Link(*levelButtons[i], {.up = cellOr(grid.VerticalNeighbor(i, -1), tab),
                                .down = cellOr(grid.VerticalNeighbor(i, 1), onward),
                                .left = cellOr(grid.HorizontalNeighbor(i, -1), &back),
                                .right = cellOr(grid.HorizontalNeighbor(i, 1), onward)});
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Link(*tabs[i], {.up = utility,
                        .down = level,
                        .left = i > 0 ? tabs[i - 1].Get() : &back,
                        .right = i + 1 < tabs.size() ? tabs[i + 1] : loadoutButton});
    }
    Link(*enterButton, {.up = level, .down = tab, .left = level, .right = loadoutButton});
    Link(*loadoutButton, {.up = &back, .down = tab, .left = UsableOr(faceButton, tab), .right = &back});
    Link(*faceButton, {.up = &back, .down = tab, .left = &back, .right = loadoutButton});
    // Nothing lies above or to the left of the back button, and the null targets stop the focus
    // there.
    Link(back, {.up = nullptr, .down = tab, .left = nullptr, .right = utility});
}

} // namespace Wexmoral::UI
