#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ui/menus/notes/announcement_rules.h"
#include "ui/menus/notes/announcement_view.h"
#include "ui/menus/notes/release_history.h"

namespace Wexmoral::UI {

class MainMenuLanguageSelector;

/// The update notes over the main menu: the newest releases, which content is installed, and the credits. The
/// player opens them from the menu's news button; closing them marks this announcement read, which only changes the
/// wording of their status line. Only a build with the debug switch has them.
class MainMenuUpdateAnnouncement final : public Component {
public:
    using ReleaseUpdate = UI::ReleaseUpdate;

    static constexpr std::string_view AnnouncementId = "2026-11-12-public-startup-overlay";
    static constexpr std::string_view AnnouncementDate = "2026.11.12";
    static constexpr std::string_view LastSeenPrefKey = "Wexmoral.UpdateAnnouncement.LastSeenId";
    static constexpr int VisibleReleaseCount = ReleaseNotes::VisibleReleaseCount;

    static std::span<const ReleaseUpdate> ReleaseHistory() { return ReleaseNotes::ReleaseHistory(); }
    static std::string BuildReleaseLog() { return ReleaseNotes::BuildReleaseLog(); }
    /// Whether the player has closed this announcement before.
    static bool IsAnnouncementSeen();

    MainMenuUpdateAnnouncement();
    ~MainMenuUpdateAnnouncement() override;

    /// Once, when the menu starts, after its language picker exists (which may be absent). `visibilityChanged`
    /// hears true once the notes are open, and false once they have closed or failed to open.
    void Initialize(MainMenuLanguageSelector* selector, std::function<void(bool)> visibilityChanged);
    /// Opens the notes as soon as a language is confirmed and the language picker is closed.
    void RequestShow();
    void Close();

    /// Also while they close.
    bool IsOpen() const { return isOpen; }
    /// The page that shows, with touch UI.
    AnnouncementRules::NotesPage NotesPage() const { return notesPage; }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    bool EnsureBuilt();
    void RefreshLocalizedContent();
    void TryShowRequestedAnnouncement();
    void ShowNow();
    void FocusCloseButton();
    void MarkAnnouncementSeen();
    void CompleteClose();
    void RestorePreviousSelection();
    void RefreshNotesPagination(int direction);
    void RefreshPanelSizeIfNeeded(bool force);
    void RefreshPortraitAnnouncementLayout(bool force);
    bool InPortraitLayout() const;
    void ScrollWithArrowKeys() const;
    void FailOpenAfterShowError(const std::exception& error);
    void NotifyVisibility(bool visible, std::string_view failureMessage);

    AnnouncementView view;
    Ref<MainMenuLanguageSelector> languageSelector;
    std::function<void(bool)> visibilityChanged;
    Ref<SceneObject> previousSelection;
    AnnouncementRules::NotesPage notesPage;
    Connection languageChanged;
    Connection selectionClosed;
    Vec2 lastSafeAreaSize{-1, -1};
    Vec2 lastPortraitAnnouncementSize{-1, -1};
    bool initialized = false;
    bool showRequested = false;
    bool closing = false;
    bool isOpen = false;
    bool portraitAnnouncementLayoutApplied = false;
};

} // namespace Wexmoral::UI
