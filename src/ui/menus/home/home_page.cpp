/*
 * Builds the title and a column of buttons on the given canvas, then shows, hides and blocks them
 * together through one canvas group. Create fills in each reference before it returns, also for
 * buttons that stay hidden, so the other methods use them without checks. SetVisible may be called
 * every frame: it renews the input state each time, but starts motion only when the visibility
 * changes. The clicks are left to whoever created the page.
 */
#include "ui/menus/home/home_page.h"

#include "core/build_switches.h"
#include "core/settings/scopes.h"
#include "engine/input/input.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/runtime_ui_platform.h"
#include "ui/menus/home/portrait_home_layout.h"

namespace Wexmoral::UI {
namespace {

constexpr Vec2 ButtonSize{360, 64};
constexpr float ButtonFontSize = 28;
constexpr float TitleFontSize = 80, SmallestTitleFontSize = 18;

/// Heights of the home buttons, from the campaign's down to quitting.
struct Column {
    float campaign, roguelike, versus, settings, quit;
};
constexpr Column HomeColumn{120, 80, 40, -40, -120};
/// A fifth button needs the column to spread.
constexpr Column HomeColumnWithRoguelike{160, 80, 0, -80, -160};

Button& CreateMenuButton(Canvas& canvas, std::string name, float y) {
    Button& button =
        Widgets::CreateButton(canvas, std::move(name), {}, {.size = ButtonSize, .position{0, y}}, ButtonFontSize);
    Label& label = Widgets::LabelOf(button);
    label.style.wrap = false;
    label.margin = {12, 0, 12, 0};
    return button;
}

bool IsNavigationHeld() {
    constexpr Key Keys[] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::Tab};
    const Gamepad* pad = Input::CurrentGamepad();
    // Lengths are compared squared, so 0.25 means half deflection: a stick at (0.4, 0.4) gives
    // 0.32 and counts as held, one at (0.4, 0.2) gives 0.2 and does not.
    return std::ranges::any_of(Keys, Input::Held) ||
           (pad && std::max(pad->Dpad().LengthSquared(), pad->LeftStick().LengthSquared()) > 0.25f);
}

} // namespace

HomePage& HomePage::Create(Canvas& canvas) {
    HomePage& page = canvas.Object().Add<HomePage>();
    page.homePageCanvasGroup = UiMotion::EnsureCanvasGroup(canvas.Object());
    page.homeTitle = Widgets::CreateText(canvas, "Title", DisplayName, {.size{900, 120}, .position{0, 280}},
                                         TitleFontSize, {.bold = true});
    page.homeTitle->style.wrap = false;
    page.homeTitle->style.FitBetween(SmallestTitleFontSize, TitleFontSize);
    const bool roguelike = Core::buildSwitches.roguelikeEntry;
    const Column& column = roguelike ? HomeColumnWithRoguelike : HomeColumn;
    // The campaign button is also the first return selection, so keyboard focus has a target
    // before any page has been opened.
    page.campaignButton = page.homePageReturnSelection = CreateMenuButton(canvas, "BtnCampaign", column.campaign);
    page.roguelikeButton = CreateMenuButton(canvas, "BtnRoguelike", column.roguelike);
    page.versus2PButton = CreateMenuButton(canvas, "BtnVersus", column.versus);
    page.settingsButton = CreateMenuButton(canvas, "BtnSettings", column.settings);
    page.quitButton = CreateMenuButton(canvas, "BtnQuit", column.quit);
    page.versus2PButton->Object().SetActive(!Core::PortraitPreviewScope::Active());
    // The button exists even when the build does not offer it, which keeps the reference valid for
    // the labels. Being inactive, it is skipped by Buttons and takes no step in the staggered
    // intros.
    page.roguelikeButton->interactable = roguelike;
    page.roguelikeButton->Object().SetActive(roguelike);
    if (Core::MobilePresentationScope::Active()) canvas.Object().Add<PortraitHomeLayout>(page);
    page.savingNotice = SavingNotice::Create(canvas);

    page.RefreshLocalizedLabels();
    GameLocalization::LanguageChanged().Connect(page, [&page] { page.RefreshLocalizedLabels(); });
    return page;
}

std::vector<Button*> HomePage::Buttons() const {
    std::vector<Button*> shown;
    for (Button* button : {campaignButton, roguelikeButton, versus2PButton, settingsButton, quitButton}) {
        if (button->Object().ActiveSelf()) shown.push_back(button);
    }
    return shown;
}

void HomePage::SetVisible(bool visible, bool inputBlocked) {
    homePageCanvasGroup->interactable = visible && !inputBlocked;
    homePageCanvasGroup->blocksRaycasts = visible;
    // The target is empty before the first call, and an empty optional equals neither true nor
    // false, so that call always gets past the comparison. If it shows the page, it stops before
    // the return motion, leaving the first appearance to PlayEntryIntros.
    const std::optional<bool> before = std::exchange(homePageTargetVisible, visible);
    if (before == visible) return;

    UiMotion::Kill(this);
    homePageCanvasGroup->alpha = visible ? 1 : 0;
    if (!visible) return;
    // UpdateHomeNavigationSelection gives up while something is selected, so an old selection
    // would keep the page from taking the focus.
    UiEvents::Select(nullptr);
    if (!before) return;
    UiMotion::PlayContentIntro(*Object().Get<UiRect>(), {}, 0.16f, 0, this);
    for (int index = 0; Button * button : Buttons())
        UiMotion::PlayButtonIntro(*button, index++ * 0.04f, {0, -12}, 0.22f, true);
}

void HomePage::PlayEntryIntros() const {
    for (int index = 0; Button * button : Buttons())
        UiMotion::PlayButtonIntro(*button, 0.08f + index++ * 0.07f, {0, -24}, 0.3f);
}

void HomePage::RefreshLocalizedLabels() {
    Widgets::LabelOf(*campaignButton).text = GameLocalization::Get("menu.campaign");
    Widgets::LabelOf(*roguelikeButton).text = GameLocalization::Get("menu.roguelike");
    Widgets::LabelOf(*versus2PButton).text = GameLocalization::Get("menu.multiplayer");
    Widgets::LabelOf(*settingsButton).text = GameLocalization::Get("menu.settings");
    Widgets::LabelOf(*quitButton).text = GameLocalization::Get("menu.quit");
}

void HomePage::ShowMultiplayerUnlocked(bool unlocked) const {
    versus2PButton->interactable = unlocked;
    UiMotion::SetButtonPalette(*versus2PButton, unlocked ? Palette::Control : Palette::DisabledBackground,
                               unlocked ? Palette::Paper : Palette::DisabledContent);
}

void HomePage::UpdateHomeNavigationSelection(bool mayTakeFocus) {
    // The exchange returns last frame's state and stores this frame's, so only the change from
    // released to held goes on. The press is used up even if the focus is refused below: the
    // direction must be released and pressed again.
    if (std::exchange(homeNavigationWasHeld, IsNavigationHeld()) || !homeNavigationWasHeld) return;
    if (!mayTakeFocus || RuntimeUiPlatform::UsesTouchUi() || !IsInteractable() || UiEvents::Selected()) return;
    // The remembered button may have been hidden or disabled since, and then nothing is selected.
    if (homePageReturnSelection->IsActiveAndEnabled() && homePageReturnSelection->IsInteractable())
        homePageReturnSelection->Select();
}

} // namespace Wexmoral::UI
