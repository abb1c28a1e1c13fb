/*
 * Shows release notes over the main menu and hands the menu back afterwards, whether opening them
 * works or fails. Initialize builds the view and connects the signals; RequestShow then sets a
 * pending flag, which is tried at once, when the language picker closes and on each update until
 * the conditions hold. ShowNow opens the panel, Close starts the closing motion, and CompleteClose
 * ends it by telling the listener and restoring the old selection. The flags showRequested, isOpen
 * and closing steer these steps.
 */
#include "ui/menus/notes/main_menu_update_announcement.h"

#include "core/settings/scopes.h"
#include "core/startup/runtime_content_identity.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/scene/time.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/runtime_ui_platform.h"
#include "ui/foundation/safe_area_fitter.h"
#include "ui/menus/language/main_menu_language_selector.h"

namespace Wexmoral::UI {
namespace {

namespace MobilePresentationScope = Core::MobilePresentationScope;
using RuntimeUiPlatform::UsesTouchUi;

struct PanelMotion {
    Vec2 hiddenOffset;
    float duration;
    float hiddenScale;
};
constexpr float ArrowScrollSpeed = 560; // units a second

// The hidden offset and scale describe where opening starts and closing ends. The two offsets have
// opposite signs, so the panel keeps travelling one way, from -24 to 0 and later from 0 to 18.
constexpr PanelMotion Opening{{0, -24}, 0.26f, 0.95f}, Closing{{0, 18}, 0.18f, 0.97f};

/// The credits read larger on a phone.
constexpr std::string_view DesktopCreditsSize = "<size=65%>", PortraitCreditsSize = "<size=80%>";

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// matched again. `from` must not be empty: an empty pattern matches at every position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string ContentIdentityLines() {
    const auto identity = Core::RuntimeContentIdentity::TryRead();
    const std::string unavailable = GameLocalization::Get("announcement.contentHashUnavailable");
    return GameLocalization::Format("announcement.contentVersion", identity ? identity->version : unavailable) + "\n" +
           GameLocalization::Format("announcement.contentHash", identity ? identity->shortCommit : unavailable);
}

} // namespace

bool MainMenuUpdateAnnouncement::IsAnnouncementSeen() {
    return Preferences::GetString(LastSeenPrefKey) == AnnouncementId;
}

MainMenuUpdateAnnouncement::MainMenuUpdateAnnouncement() = default;
MainMenuUpdateAnnouncement::~MainMenuUpdateAnnouncement() = default;

void MainMenuUpdateAnnouncement::Initialize(MainMenuLanguageSelector* selector,
                                            std::function<void(bool)> announcementVisibilityChanged) {
    // A refused call leaves initialized false, and RequestShow checks that flag, so nothing can
    // open later.
    if (!Core::RuntimeDebugPolicy::Enabled()) return SetEnabled(false);
    if (std::exchange(initialized, true)) return;
    languageSelector = selector;
    visibilityChanged = std::move(announcementVisibilityChanged);
    GameLocalization::Initialize();
    try {
        if (EnsureBuilt()) RefreshLocalizedContent();
    } catch (const std::exception& error) {
        Log::Error(
            "[MainMenuUpdateAnnouncement] Could not build the update announcement. The main menu will remain "
            "available.\n{}",
            error.what());
        view.Destroy();
        SetEnabled(false);
    }
    // Covers both failures above, since EnsureBuilt disables the component itself when it finds no
    // canvas. Connecting anyway would leave signals calling into a view that was not built.
    if (!Enabled()) return;
    languageChanged = GameLocalization::LanguageChanged().Connect([this] { RefreshLocalizedContent(); });
    if (selector) selectionClosed = selector->SelectionClosed.Connect([this] { TryShowRequestedAnnouncement(); });
}

bool MainMenuUpdateAnnouncement::EnsureBuilt() {
    const Canvas* menuCanvas = Object().Get<Canvas>();
    if (!menuCanvas) menuCanvas = Object().GetInParents<Canvas>();
    if (!menuCanvas) {
        Log::Error("[MainMenuUpdateAnnouncement] Main menu Canvas was not found.");
        SetEnabled(false);
        return false;
    }
    view = AnnouncementView::Build(*menuCanvas, MobilePresentationScope::Active(), UsesTouchUi(),
                                   [this](int direction) { RefreshNotesPagination(direction); });
    view.closeButton->clicked.Connect(*this, [this] { Close(); });
    if (MobilePresentationScope::Active()) {
        view.safeAreaFitter->RefreshNow();
        UiEvents::ForceLayout();
        RefreshPortraitAnnouncementLayout(true);
    }
    return true;
}

void MainMenuUpdateAnnouncement::RefreshLocalizedContent() {
    if (!view.statusText || !view.titleText || !view.bodyText || !view.closeButtonText) return;
    const char* statusKey = IsAnnouncementSeen() ? "announcement.status.latest" : "announcement.status.new";
    view.statusText->text = AnnouncementRules::StatusLine(GameLocalization::Get(statusKey), AnnouncementDate);
    view.titleText->text = GameLocalization::Get("announcement.title");
    view.contentIdentityText->text = ContentIdentityLines();

    std::string body = BuildReleaseLog();
    if (portraitAnnouncementLayoutApplied) ReplaceAll(body, DesktopCreditsSize, PortraitCreditsSize);
    view.bodyText->text = std::move(body);
    view.FitScrollingBody();
    if (view.notesScroll) view.notesScroll->SetOffset(0);

    notesPage = {};
    RefreshNotesPagination(0);
    view.closeButtonText->text = GameLocalization::Get("announcement.close");
}

void MainMenuUpdateAnnouncement::RequestShow() {
    if (!initialized || !Enabled() || isOpen || closing) return;
    showRequested = true;
    TryShowRequestedAnnouncement();
}

void MainMenuUpdateAnnouncement::TryShowRequestedAnnouncement() {
    // An unmet condition only returns and leaves the request pending; it is cleared by a
    // successful show or by the failure path.
    if (!showRequested || !view.announcementCanvas || !GameLocalization::HasConfirmedLanguageSelection()) return;
    if (languageSelector && languageSelector->IsSelectionOpen()) return;
    try {
        ShowNow();
    } catch (const std::exception& error) {
        FailOpenAfterShowError(error);
    }
}

void MainMenuUpdateAnnouncement::ShowNow() {
    RefreshLocalizedContent();
    previousSelection = UiEvents::Selected();
    UiEvents::Select(nullptr);

    view.announcementCanvas->Object().SetActive(true);
    view.safeAreaFitter->RefreshNow();
    if (InPortraitLayout()) {
        RefreshPortraitAnnouncementLayout(true);
    } else if (!UsesTouchUi()) {
        RefreshPanelSizeIfNeeded(true);
    }
    RefreshNotesPagination(0);

    UiMotion::Kill(this);
    UiMotion::ShowPanel(
        *view.overlay, *view.overlayCanvasGroup, *view.panelRect, {}, Opening.hiddenOffset, this,
        [this] { FocusCloseButton(); }, Opening.duration, Opening.hiddenScale);

    // The flags change only after the motion has been started, and the listener is called
    // directly, not through NotifyVisibility. An exception from it therefore reaches
    // TryShowRequestedAnnouncement, whose failure path takes the opening back.
    showRequested = closing = false;
    isOpen = true;
    if (visibilityChanged) visibilityChanged(true);
}

void MainMenuUpdateAnnouncement::FocusCloseButton() {
    UiEvents::ForceLayout();
    RefreshNotesPagination(0);
    if (!UsesTouchUi() && view.closeButton && view.closeButton->interactable) view.closeButton->Select();
}

void MainMenuUpdateAnnouncement::Close() {
    if (!isOpen || closing) return;
    // Set before the motion starts, so a second click or Escape during it returns at the top.
    // isOpen stays true until CompleteClose.
    closing = true;
    try {
        MarkAnnouncementSeen();
    } catch (const std::exception& error) {
        Log::Error(
            "[MainMenuUpdateAnnouncement] Could not save the announcement read state. The announcement will still "
            "close.\n{}",
            error.what());
    }
    try {
        UiMotion::Kill(this);
        UiMotion::HidePanel(
            *view.overlay, *view.overlayCanvasGroup, *view.panelRect, {}, Closing.hiddenOffset, this,
            [this] { CompleteClose(); }, Closing.duration, Closing.hiddenScale);
    } catch (const std::exception& error) {
        Log::Error("[MainMenuUpdateAnnouncement] Could not animate the announcement close. Closing it immediately.\n{}",
                   error.what());
        CompleteClose();
    }
}

void MainMenuUpdateAnnouncement::MarkAnnouncementSeen() {
    if (IsAnnouncementSeen()) return;
    Preferences::SetString(LastSeenPrefKey, AnnouncementId);
    Preferences::Save();
}

void MainMenuUpdateAnnouncement::CompleteClose() {
    if (!isOpen) return;
    if (view.overlay) view.overlay->SetActive(false);
    if (view.announcementCanvas) view.announcementCanvas->Object().SetActive(false);
    // The flags are cleared before the listener runs, so it sees a closed overlay. The selection
    // comes last because the remembered object must be active in the hierarchy, which it may not
    // be until the listener has brought the menu back.
    closing = isOpen = false;
    NotifyVisibility(false, "[MainMenuUpdateAnnouncement] Could not restore menu visibility after closing.\n{}");
    RestorePreviousSelection();
}

void MainMenuUpdateAnnouncement::NotifyVisibility(bool visible, std::string_view failureMessage) {
    if (!visibilityChanged) return;
    try {
        visibilityChanged(visible);
    } catch (const std::exception& error) {
        Log::Error(fmt::runtime(failureMessage), error.what());
    }
}

void MainMenuUpdateAnnouncement::RestorePreviousSelection() {
    if (UsesTouchUi()) return;
    // The exchange empties the reference, so one opening restores the selection at most once. The
    // object may have been destroyed or hidden meanwhile; one without a Selectable is still
    // accepted, while a Selectable that is not interactable is passed over.
    SceneObject* remembered = std::exchange(previousSelection, {}).Get();
    if (!remembered || !remembered->ActiveInHierarchy()) return;
    const Selectable* selectable = remembered->Get<Selectable>();
    if (!selectable || selectable->interactable) UiEvents::Select(remembered);
}

void MainMenuUpdateAnnouncement::RefreshNotesPagination(int direction) {
    if (!view.IsPaged()) return;
    // notesPage counts from 1 and the text component from 0: page 2 is shown as index 1. A
    // direction of 0 asks for no turn and serves to take in a changed page count.
    notesPage = AnnouncementRules::TurnPage(notesPage.page, direction, view.bodyText->Lines().pageCount);
    view.bodyText->page = notesPage.page - 1;
    view.notesPageCounter->text = notesPage.Counter();
    view.previousNotesPage->interactable = notesPage.HasPrevious();
    view.nextNotesPage->interactable = notesPage.HasNext();
}

bool MainMenuUpdateAnnouncement::InPortraitLayout() const {
    return MobilePresentationScope::Active() || portraitAnnouncementLayoutApplied;
}

void MainMenuUpdateAnnouncement::RefreshPanelSizeIfNeeded(bool force) {
    if (InPortraitLayout()) return RefreshPortraitAnnouncementLayout(force);
    const Vec2 size = view.SafeAreaSize();
    // `force` skips the comparison with the last size but not the check for a usable one, so a
    // safe area of 1 unit or less leaves the panel as it was.
    if (size.x <= 1 || size.y <= 1 || (!force && !AnnouncementRules::HasMoved(size, lastSafeAreaSize))) return;
    lastSafeAreaSize = size;
    view.SetDesktopPanelSize(AnnouncementRules::DesktopPanelSizeFor(size));
}

void MainMenuUpdateAnnouncement::RefreshPortraitAnnouncementLayout(bool force) {
    const Vec2 size = view.SafeAreaSize();
    if (size.x <= 0 || size.y <= 0 ||
        (!force && !AnnouncementRules::HasMovedOnPhone(size, lastPortraitAnnouncementSize)))
        return;
    // Has to be set before RefreshLocalizedContent runs below, which reads it to choose the
    // credits size.
    portraitAnnouncementLayoutApplied = true;
    lastPortraitAnnouncementSize = size;
    // Read before ApplyPortraitLayout, which can turn the body into a paged one that needs its
    // text filled in again. A view that was already paged keeps its text, and the ReplaceAll below
    // changes its credits tag in place.
    const bool rebuilt = !view.IsPaged();
    view.ApplyPortraitLayout(size);
    if (rebuilt) RefreshLocalizedContent();
    ReplaceAll(view.bodyText->text, DesktopCreditsSize, PortraitCreditsSize);
    UiEvents::ForceLayout();
    RefreshNotesPagination(0);
}

void MainMenuUpdateAnnouncement::FailOpenAfterShowError(const std::exception& error) {
    Log::Error(
        "[MainMenuUpdateAnnouncement] Could not show the update announcement. The main menu will remain available.\n{}",
        error.what());
    // Motions stop first, since they work on parts of the view destroyed below. Disabling at the
    // end makes RequestShow refuse, so there is no second try.
    UiMotion::Kill(this);
    showRequested = closing = isOpen = false;
    view.Destroy();
    NotifyVisibility(false, "[MainMenuUpdateAnnouncement] Could not restore menu visibility after a show error.\n{}");
    RestorePreviousSelection();
    SetEnabled(false);
}

void MainMenuUpdateAnnouncement::OnUpdate() {
    if (showRequested) TryShowRequestedAnnouncement();
    if (!isOpen || closing) return;
    if (Input::Pressed(Key::Escape)) return Close();
    if (InPortraitLayout()) RefreshPortraitAnnouncementLayout(false);
    ScrollWithArrowKeys();
}

/// The close button keeps the focus, so the arrows are free to move the notes.
void MainMenuUpdateAnnouncement::ScrollWithArrowKeys() const {
    if (!view.notesScroll) return;
    // Both keys held cancel out. With Down alone, a frame of 0.02 s moves the notes by 560 * 0.02
    // = 11.2 units; unscaled time keeps this working while game time is stopped.
    const float direction =
        static_cast<float>(Input::Held(Key::DownArrow)) - static_cast<float>(Input::Held(Key::UpArrow));
    if (direction != 0)
        view.notesScroll->SetOffset(view.notesScroll->Offset() + direction * ArrowScrollSpeed * Time::UnscaledDelta());
}

void MainMenuUpdateAnnouncement::OnDestroy() {
    // The connected callbacks and the motions refer to this object, so all of them go before the
    // view does.
    languageChanged.Disconnect();
    selectionClosed.Disconnect();
    UiMotion::Kill(this);
    view.Destroy();
}

} // namespace Wexmoral::UI
