#pragma once

#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

class SafeAreaFitter;

/// What every page of the selection overlay shares: the canvas, the title, the back button, the area that a page
/// fills, and the gate on their input.
class SelectionFrame final : public Component {
public:
    /// Hidden, on a canvas of its own.
    static SelectionFrame& Create();

    Ref<UiRect> safeArea;
    Ref<Image> surface; ///< holds the three below
    Ref<Label> title;
    Ref<Button> backButton;
    Ref<UiRect> content;

    /// The hand-over to the arena has begun.
    bool launchPending = false;

    void Open();
    /// Fades out.
    void Close();
    /// Ends the fade-out and the page's motion.
    void CancelMotion();

    bool IsInputBlocked() const { return hostBlocked || animating; }
    bool AcceptsInput() const { return !IsInputBlocked() && !launchPending; }
    void SetHostBlocked(bool blocked);
    /// A page's animation that must not be interrupted. Unlike the host's block, it swallows pointers.
    void SetAnimating(bool playing);

    /// Whether the screen or its safe area changed since the last call.
    bool RefreshSafeArea();
    float PhoneUnit() const;
    /// Undoes whatever the last page did to the title, the back button and the content area.
    void ApplyStandardChrome();
    void ClearContent();

    void PlayHeaderIntro();
    void PlayContentIntro(UiRect& rect, Vec2 offset, float duration, float delay = 0);
    void CancelContentMotion();

private:
    void OnUpdate() override { RefreshInputBlockState(); }
    void RefreshInputBlockState();

    Ref<CanvasGroup> group;
    Ref<SafeAreaFitter> fitter;
    std::vector<Tween> contentTweens;
    Tween exitFade;
    Vec2 lastScreenSize;
    Rect lastSafeArea;
    std::int64_t hideFrame = -1;
    bool open = false;
    bool hostBlocked = false;
    bool animating = false;
};

} // namespace Wexmoral::UI
