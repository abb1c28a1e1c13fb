/*
 * Builds the corner button and the selection overlay on one canvas, and shows in them the state
 * that callers pass in. Create makes the desktop arrangement first; on phones it then adds a few
 * parts, and the two portrait layout methods replace the placements, again on every resize of
 * their safe areas. Sprites, texts and the pending choice are filled in by the Show methods, so
 * building the objects does not need the flags to be loaded.
 */
#include "ui/menus/language/language_picker_view.h"

#include "core/settings/scopes.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/ui_button_motion.h"
#include "ui/menus/language/language_flag_art.h"

namespace Wexmoral::UI {
namespace {

constexpr int LocalizationCanvasSortingOrder = 90;
constexpr int FlagsPerRow = 3;

/// Columns from the middle, and rows down from the first. Each row is centred on its own.
Vec2 GridCell(int index, int count) {
    // With eight flags the last row holds two: index 6 gives column -0.5 and index 7 gives 0.5,
    // both in row 2. A full row has columns -1, 0 and 1.
    const int row = index / FlagsPerRow;
    const int inRow = std::min(count - row * FlagsPerRow, FlagsPerRow);
    return {index % FlagsPerRow - (inRow - 1) / 2.0f, static_cast<float>(row)};
}

/// The picker is for the pointer alone.
Button& CreatePlainButton(Widgets::Parent parent, std::string name, Placement placement, bool primary = false) {
    Image& surface = Widgets::CreateImage(parent, std::move(name), placement, Palette::Control);
    surface.raycastTarget = true;
    Button& button = surface.Object().Add<Button>();
    button.navigation.mode = Navigation::Mode::None;
    UiMotion::ApplyButtonTheme(button, primary);
    return button;
}

/// Its sound is the language's own cue.
Button& CreateFlagButton(Widgets::Parent parent, std::string name, Placement placement) {
    Button& button = CreatePlainButton(parent, std::move(name), placement);
    UiMotion::EnhanceButton(button).SetSubmitAudioEnabled(false);
    return button;
}

Button& CreateIconButton(Widgets::Parent parent, std::string name, const char* symbol, Placement placement,
                         bool primary) {
    Button& button = CreatePlainButton(parent, std::move(name), placement, primary);
    Widgets::CreateText(button, "Icon", symbol, {}, 46, {.bold = true, .autoSize = false}).Layout().Stretch();
    return button;
}

Label& CreatePortraitLanguageText(Widgets::Parent parent, std::string name) {
    Label& text = Widgets::CreateText(parent, std::move(name), {}, {}, 24, {.alignment = Align::Left});
    text.style.wrap = false;
    return text;
}

} // namespace

LanguagePickerView& LanguagePickerView::Create() {
    Canvas& canvas = Widgets::CreateScreenCanvas("LocalizationOverlayCanvas", LocalizationCanvasSortingOrder);
    LanguagePickerView& view = canvas.Object().Add<LanguagePickerView>();
    view.CreateCurrentLanguageButton(canvas.Layout());
    view.CreateSelectionOverlay(canvas.Layout());
    // The portrait parts hang on the corner button and the overlay's safe area, so both must exist
    // by now.
    if (Core::MobilePresentationScope::Active()) view.AddPortraitParts();
    view.selectionOverlay->Object().SetActive(false);
    // Comes after the portrait parts, because it fills their texts too.
    view.ShowCurrentLanguage();
    return view;
}

void LanguagePickerView::CreateCurrentLanguageButton(UiRect& parent) {
    currentButtonSafeArea = Widgets::CreateSafeArea(parent, "LanguageButtonSafeArea");
    currentLanguageButton =
        CreateFlagButton(*currentButtonSafeArea, "CurrentLanguageFlag", {Align::BottomRight, {82, 58}, {-28, 28}});
    currentFlagImage = Widgets::CreateIcon(*currentLanguageButton, "Flag", {.size{68, 44}}, nullptr);
}

// These placements are the desktop ones; ApplyPortraitSelectionLayout overrides them on phones.
void LanguagePickerView::CreateSelectionOverlay(UiRect& parent) {
    selectionOverlay =
        Widgets::CreateBackdrop(parent, "LanguageSelectionOverlay", Palette::Backdrop).Object().Add<CanvasGroup>();
    modalSafeArea = Widgets::CreateSafeArea(*selectionOverlay, "LanguageSelectionSafeArea");
    backButton =
        CreateIconButton(*modalSafeArea, "LanguageBackButton", "←", {Align::TopLeft, {76, 70}, {28, -28}}, false);
    CreateFlagButtons();
    selectedLanguageLabel =
        Widgets::CreateText(*modalSafeArea, "LanguageSelectedName", {}, {Align::Bottom, {900, 66}, {0, 128}}, 38,
                            {.bold = true, .smallestSize = 22});
    confirmButton =
        CreateIconButton(*modalSafeArea, "LanguageConfirmButton", "✓", {Align::Bottom, {96, 72}, {0, 28}}, true);
}

void LanguagePickerView::CreateFlagButtons() {
    flagGrid = Widgets::CreateRect(*modalSafeArea, "LanguageFlagGrid", {.size{760, 500}, .position{0, 78}});
    const auto languages = GameLocalization::SupportedLanguages();
    for (const GameLanguage language : languages) {
        // The number of options made so far is this flag's index, as each is added at the end of
        // its turn.
        const Vec2 cell = GridCell(static_cast<int>(options.size()), static_cast<int>(languages.size()));
        Button& button = CreateFlagButton(
            *flagGrid, fmt::format("LanguageFlag{}Button", GameLocalization::GetLanguageObjectCode(language)),
            {.size{220, 142}, .position{cell.x * 250, (1 - cell.y) * 170}});
        Image& flag = Widgets::CreateIcon(button, "Flag", {}, nullptr);
        flag.Layout().Stretch(Insets::All(9));
        // Stays off until ShowFlags finds a sprite for it.
        flag.SetEnabled(false);
        options.push_back({language, button, flag});
    }
}

// The presence of these parts is what later marks the view as portrait: ShowCurrentLanguage and
// SetForced test the title's Ref, so the parts must be made together.
void LanguagePickerView::AddPortraitParts() {
    portraitCurrentLanguageName = CreatePortraitLanguageText(*currentLanguageButton, "CurrentLanguageName");
    portraitLanguageTitle = CreatePortraitLanguageText(*modalSafeArea, "LanguagePageTitle");
    portraitLanguageRule = Widgets::CreateImage(*modalSafeArea, "LanguageHeaderDivider", {}, Palette::ControlEdge);
    currentButtonSafeArea->resized.Connect(*this, [this] { ApplyPortraitCurrentLanguageButtonLayout(); });
    modalSafeArea->resized.Connect(*this, [this] { ApplyPortraitSelectionLayout(); });
    // Only the corner button is laid out here. The overlay's turn comes when its safe area is
    // resized or SetForced is called.
    ApplyPortraitCurrentLanguageButtonLayout();
}

void LanguagePickerView::ApplyPortraitCurrentLanguageButtonLayout() {
    const float unit = PortraitMenuLayout::Unit(currentButtonSafeArea->Size());
    PortraitMenuLayout::Button(*currentLanguageButton, Align::BottomRight, {-24, 24}, {160, 48}, unit);
    PortraitMenuLayout::Place(currentFlagImage->Layout(), Align::Left, {16, 0}, {30, 22}, unit);
    // The flag ends at 46 and the name runs from 56 to 148, inside a button 160 wide.
    PortraitMenuLayout::Place(portraitCurrentLanguageName->Layout(), Align::Left, {56, 0}, {92, 32}, unit);
    PortraitMenuLayout::Font(*portraitCurrentLanguageName, 13, unit);
}

void LanguagePickerView::ApplyPortraitSelectionLayout() {
    namespace Phone = PortraitMenuLayout;
    const float unit = Phone::Unit(modalSafeArea->Size());
    // Beside the back button the title starts at 24 + 48 + 16 = 88; without it, at the margin. The
    // width below makes up the difference, so the right edge stays at 366.
    const float titleX = backButton->Object().ActiveSelf() ? 88 : 24;
    // A quarter of the height in units: 211 for a height of 844. The limits take over below 512
    // and above 864.
    const float gridTop = Clamp(0.25f * modalSafeArea->Size().y / unit, 128, 216);

    Phone::Button(*backButton, Align::TopLeft, {24, -8}, {48, 48}, unit);
    Phone::Font(Widgets::LabelOf(*backButton), 24, unit);
    Phone::Place(portraitLanguageTitle->Layout(), Align::TopLeft, {titleX, -8}, {366 - titleX, 48}, unit);
    Phone::Font(*portraitLanguageTitle, 28, unit, true);
    Phone::Place(portraitLanguageRule->Layout(), Align::TopLeft, {24, -72}, {342, 1}, unit);
    Phone::Place(*flagGrid, Align::TopLeft, {24, -gridTop}, {342, 264}, unit);
    for (int index = 0; const Option& option : options) {
        const Vec2 cell = GridCell(index++, static_cast<int>(options.size()));
        // Adding 1 turns the centred columns into left edges: 0, 118 and 236 in a full row, whose
        // last button ends at 342, and 59 and 177 in a row of two. Three rows take 2 * 92 + 80 =
        // 264, the grid's height.
        Phone::Button(*option.button, Align::TopLeft, {(cell.x + 1) * 118, cell.y * -92}, {106, 80}, unit);
        // The inset is scaled by hand, since stretching takes no unit.
        option.flag->Layout().Stretch(Insets::All(8 * unit));
    }
    // 24 units below the grid, which is 264 high.
    Phone::Place(selectedLanguageLabel->Layout(), Align::TopLeft, {24, -288 - gridTop}, {342, 40}, unit);
    Phone::Font(*selectedLanguageLabel, 18, unit, true);
    Phone::Button(*confirmButton, Align::BottomLeft, {24, 24}, {342, 56}, unit);
    Phone::Font(Widgets::LabelOf(*confirmButton), 26, unit);
}

void LanguagePickerView::ShowCurrentLanguage() {
    const GameLanguage language = GameLocalization::CurrentLanguage();
    currentFlagImage->sprite = LanguageFlagArt::GetSprite(language);
    // Without a sprite the image is switched off, and it comes back on the next call that finds
    // one.
    currentFlagImage->SetEnabled(currentFlagImage->sprite != nullptr);
    // The title is made together with the other portrait parts, so this one test covers the name
    // as well.
    if (!portraitLanguageTitle) return;
    portraitCurrentLanguageName->text = GameLocalization::GetLanguageNativeName(language);
    portraitLanguageTitle->text = GameLocalization::Get("settings.language");
}

void LanguagePickerView::ShowFlags() {
    for (const Option& option : options) {
        // Fetched again on each call, because the registry may have been refilled or its sprites
        // released since the last one.
        option.flag->sprite = LanguageFlagArt::GetSprite(option.language);
        option.flag->SetEnabled(option.flag->sprite != nullptr);
    }
}

void LanguagePickerView::ShowPending(std::optional<GameLanguage> pending) {
    for (const Option& option : options) {
        // An empty pending choice equals no language, so every flag is then shown as not chosen.
        const bool chosen = option.language == pending;
        UiMotion::SetButtonPalette(*option.button, chosen ? Palette::SelectedControl : Palette::Control,
                                   Palette::Paper);
        UiMotion::EnhanceButton(*option.button).SetPersistentSelection(chosen);
    }
    selectedLanguageLabel->text = pending ? GameLocalization::GetLanguageNativeName(*pending) : "";
    // There is nothing to confirm until a flag has been picked.
    confirmButton->interactable = pending.has_value();
    UiMotion::SetButtonPalette(*confirmButton, Palette::Accent, Palette::Ink);
}

void LanguagePickerView::SetForced(bool forced) {
    backButton->Object().SetActive(!forced);
    // Must follow the change above: the title's left edge depends on whether the back button is
    // active.
    if (portraitLanguageTitle) ApplyPortraitSelectionLayout();
}

void LanguagePickerView::PlayOpeningIntros() const {
    // Each flag follows the one before by 0.014, which makes 0.098 for the eighth, so they come in
    // one after another in the order of the options.
    for (int index = 0; const Option& option : options)
        UiMotion::PlayButtonIntro(*option.button, index++ * 0.014f, {0, -12}, 0.2f, true);
    UiMotion::PlayButtonIntro(*backButton, 0, {-12, 0}, 0.18f, true);
    UiMotion::PlayButtonIntro(*confirmButton, 0, {0, -10}, 0.2f, true);
}

} // namespace Wexmoral::UI
