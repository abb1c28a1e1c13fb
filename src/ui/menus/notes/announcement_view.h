#pragma once

#include <functional>

#include "ui/foundation/widgets.h"

namespace Wexmoral {
class ScrollView;
}

namespace Wexmoral::UI {

class SafeAreaFitter;

/// The objects of the update notes, built once, with the desktop panel's and the phone screen's layouts.
struct AnnouncementView {
    /// Inactive, as is the overlay under it. Null when the menu's canvas cannot be found.
    /// `turnPage` hears the page buttons, with -1 or +1.
    static AnnouncementView Build(const Canvas& menuCanvas, bool phonePresentation, bool touchUi,
                                  std::function<void(int)> turnPage);

    bool IsPaged() const { return static_cast<bool>(notesPageCounter); }
    /// The rect that the layouts fit.
    Vec2 SafeAreaSize() const { return safeAreaRoot->Size(); }

    /// Lays the scrolling body's text out at its height, for the viewport to scroll.
    void FitScrollingBody() const;
    void SetDesktopPanelSize(Vec2 size) const;
    /// Fills the safe area, in phone layout units. A panel built for the desktop gets the paged body first.
    void ApplyPortraitLayout(Vec2 safeSize);

    void Destroy();

    Ref<Canvas> announcementCanvas;
    Ref<SceneObject> overlay;
    Ref<CanvasGroup> overlayCanvasGroup;
    Ref<UiRect> safeAreaRoot;
    Ref<SafeAreaFitter> safeAreaFitter;
    Ref<UiRect> panelRect;
    Ref<Label> statusText;
    Ref<Label> titleText;
    Ref<Label> contentIdentityText;
    Ref<Label> bodyText;
    Ref<Label> notesPageCounter;
    Ref<Button> previousNotesPage;
    Ref<Button> nextNotesPage;
    Ref<Button> closeButton;
    Ref<Label> closeButtonText;
    Ref<ScrollView> notesScroll;
    std::function<void(int)> turnPage;

private:
    void BuildHeader();
    void BuildPagedBody(bool phonePresentation);
    void BuildScrollingBody();
    void BuildCloseButton(bool phonePresentation);
};

} // namespace Wexmoral::UI
