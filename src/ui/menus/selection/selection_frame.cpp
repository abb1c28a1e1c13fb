/*
 * Builds the hidden overlay once, then controls when it shows, moves and takes input. `Open` and
 * `Close` flip `open`, from which `RefreshInputBlockState` derives the canvas group's input flags,
 * together with the host's block and the page's animation. That runs on each of these changes and
 * again every frame. After `Close` the object stays active until the fade completes and
 * `CancelMotion` switches it off.
 */
#include "ui/menus/selection/selection_frame.h"

#include "core/settings/scopes.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/post_processed_canvas_utility.h"
#include "ui/foundation/safe_area_fitter.h"

namespace Wexmoral::UI {
namespace {

constexpr int SortingOrder = 60;
constexpr float TitleFontSize = 38, SmallestTitleFontSize = 21;
constexpr float BackFontSize = 42, SmallestBackFontSize = 23;
constexpr float HeaderIntroDuration = 0.22f;
constexpr float ExitDuration = 0.14f;

} // namespace

SelectionFrame& SelectionFrame::Create() {
    Canvas& canvas = Widgets::CreateScreenCanvas("MainMenuSelectionCanvas", SortingOrder);
    if (!Core::MobilePresentationScope::Active()) PostProcessedCanvasUtility::Configure(canvas);
    Widgets::CreateBackdrop(canvas, "Backdrop", Palette::Backdrop);

    CanvasGroup& group = UiMotion::EnsureCanvasGroup(canvas.Object());
    SelectionFrame& frame = canvas.Object().Add<SelectionFrame>();
    frame.group = group;
    frame.safeArea = Widgets::CreateSafeArea(canvas);
    frame.fitter = frame.safeArea->Object().Get<SafeAreaFitter>();
    frame.surface = Widgets::CreateBackdrop(*frame.safeArea, "PageSurface", Palette::Backdrop);
    frame.title = Widgets::CreateText(*frame.surface, "Title", {}, {}, TitleFontSize, {.color = Color::White});
    frame.backButton = Widgets::CreateButton(*frame.surface, "Back", "<", {}, BackFontSize);
    frame.content = Widgets::CreateStretched(*frame.surface, "Content");
    canvas.Object().SetActive(false);
    return frame;
}

void SelectionFrame::Open() {
    // Set before `CancelMotion`, which deactivates the object whenever `open` is false.
    open = true;
    launchPending = false;
    CancelMotion();
    Object().SetActive(true);
    Object().SetAsLastSibling();
    RefreshSafeArea();
    RefreshInputBlockState();
}

void SelectionFrame::Close() {
    // A second call ends here, so it neither restarts the fade nor moves `hideFrame`.
    if (!std::exchange(open, false)) return;
    launchPending = false;
    // Recorded before the refresh that reads it. Closed on frame 100, the canvas still catches
    // pointers on 100 (100 >= 100) and lets them through from 101 on, while it is still fading.
    hideFrame = Time::Frame();
    RefreshInputBlockState();
    exitFade = UiMotion::FadeCanvas(*group, 0, ExitDuration, this, Ease::InQuad).OnComplete([this] { CancelMotion(); });
}

void SelectionFrame::CancelMotion() {
    CancelContentMotion();
    exitFade.Kill();
    hideFrame = -1;
    // The fade leaves alpha at 0, so it is restored here for the next `Open`.
    group->alpha = 1;
    if (!open) Object().SetActive(false);
}

void SelectionFrame::SetHostBlocked(bool blocked) {
    hostBlocked = blocked;
    RefreshInputBlockState();
}

void SelectionFrame::SetAnimating(bool playing) {
    animating = playing;
    RefreshInputBlockState();
}

// Either block stops the controls, but they differ for pointers: under the host's block alone they
// pass through the canvas, and with both set the animation wins and they are caught.
void SelectionFrame::RefreshInputBlockState() {
    group->interactable = open && !IsInputBlocked();
    // The click that closes the overlay must not reach the home page.
    group->blocksRaycasts = open ? animating || !hostBlocked : hideFrame >= Time::Frame();
    const SceneObject* selected = UiEvents::Selected();
    // Drops the focus so that keys and gamepads cannot work a blocked control. A selection outside
    // the overlay belongs to another screen and is left alone.
    if (open && IsInputBlocked() && selected && selected->IsUnder(Object())) UiEvents::Select(nullptr);
}

bool SelectionFrame::RefreshSafeArea() {
    // Nothing is recorded for an empty screen, so the next real size is still compared with the
    // last real one.
    if (Screen::Width() <= 0 || Screen::Height() <= 0) return false;
    if (Screen::Size() == lastScreenSize && Screen::SafeArea() == lastSafeArea) return false;
    lastScreenSize = Screen::Size();
    lastSafeArea = Screen::SafeArea();
    UiEvents::ForceLayout();
    fitter->RefreshNow();
    return true;
}

float SelectionFrame::PhoneUnit() const {
    return PortraitMenuLayout::Unit(safeArea->Size());
}

void SelectionFrame::ApplyStandardChrome() {
    surface->color = Palette::Backdrop;
    content->Stretch({.left = 80, .bottom = 64, .right = 80, .top = 126});

    title->Layout().Place(Align::Top, {0, -62}, {900, 72});
    title->style.font = nullptr;
    title->style.bold = true;
    title->style.size = TitleFontSize;
    title->style.alignment = Align::Center;
    title->style.FitBetween(SmallestTitleFontSize, TitleFontSize);

    UiMotion::ApplyButtonTheme(*backButton);
    backButton->navigation = {};
    PortraitMenuLayout::Button(*backButton, Align::TopLeft, {60, -60}, {86, 64}, 1);
    Widgets::LabelOf(*backButton).style.font = nullptr;
    Widgets::LabelOf(*backButton).style.FitBetween(SmallestBackFontSize, BackFontSize);
}

void SelectionFrame::ClearContent() {
    for (SceneObject* child : content->Object().Children()) {
        // Switched off at once, so that the old page is gone from view even if the destruction
        // takes effect later.
        child->SetActive(false);
        child->Destroy();
    }
}

void SelectionFrame::PlayHeaderIntro() {
    if (animating) return;
    PlayContentIntro(title->Layout(), {0, -10}, HeaderIntroDuration);
    UiMotion::PlayButtonIntro(*backButton, 0, {-10, 0}, HeaderIntroDuration, true);
}

void SelectionFrame::PlayContentIntro(UiRect& rect, Vec2 offset, float duration, float delay) {
    // Drops finished tweens, so the list does not grow with every entrance played.
    std::erase_if(contentTweens, [](const Tween& tween) { return !tween.IsActive(); });
    contentTweens.push_back(UiMotion::PlayContentIntro(rect, offset, duration, delay));
}

void SelectionFrame::CancelContentMotion() {
    // The list is emptied before the first kill, so the loop runs over a separate copy that
    // changes to the member cannot disturb.
    for (const Tween& tween : std::exchange(contentTweens, {})) tween.Kill();
}

} // namespace Wexmoral::UI
