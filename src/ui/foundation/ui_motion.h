#pragma once

#include "engine/ui/ui_tweens.h"
#include "ui/foundation/ui_button_motion.h"

/// How every screen styles its controls and moves them. All motion runs on unscaled time, and is tagged with `owner`,
/// or without one with the thing that moves, so that `Kill` can end it. Positions and offsets are anchored positions.
namespace Wexmoral::UI::UiMotion {

constexpr float PanelOpenDuration = 0.24f;
constexpr float PanelCloseDuration = 0.18f;
constexpr float ButtonIntroDuration = 0.26f;
constexpr float ChapterContentExitDuration = 0.16f;
constexpr float ChapterContentEnterDuration = 0.28f;

/// Shorter fades, moves and panel motions take this long.
constexpr float MinDuration = 0.01f;
/// The same for content motions and pulses.
constexpr float MinContentDuration = 2 * MinDuration;

using Owner = const Referable*;

// Themes

/// The rounded surface, in Accent with Ink for a primary button and in Control with Paper for any other.
void ApplyButtonTheme(Button& button, bool primary = false);
/// The button's motion, added if it has none.
UiButtonMotion& EnhanceButton(Button& button);
/// Inactive ones too.
void EnhanceButtonsIn(SceneObject& root);
/// Without a content colour, the one that reads on the background.
void SetButtonPalette(Button& button, Color background, std::optional<Color> content = {});
void ApplySurfaceTheme(Image& image, Color color = Palette::Panel);
/// The image that is the button's background, if it has one.
Image* SurfaceOf(const Button& button);
/// A white rounded rectangle, for slicing.
SpritePtr GetControlSurfaceSprite();
/// Stands a little outside its parent.
UiSelectionFrame& CreateSelectionFrame(UiRect& parent, std::string name, Color color);

// Single tweens

inline CanvasGroup& EnsureCanvasGroup(SceneObject& object) {
    return object.GetOrAdd<CanvasGroup>();
}
inline void Kill(Owner owner, bool complete = false) {
    Tween::KillOwnedBy(owner, complete);
}
/// Kills nothing: an earlier fade runs on beside it.
Tween FadeCanvas(CanvasGroup& group, float targetAlpha, float duration, Owner owner = {}, Ease ease = Ease::OutCubic);
/// First kills the owner's tweens.
Tween MoveAnchored(UiRect& rect, Vec2 target, float duration, Owner owner = {}, Ease ease = Ease::OutCubic);
/// Swells and settles back. First completes the owner's tweens.
Tween Pulse(UiRect& rect, float amount = 0.04f, float duration = 0.18f, Owner owner = {});

// Content. Each cancels only the rect's previous content motion, and leaves an inactive rect alone.

/// Puts the rect back at rest, if one of these is moving it.
void CancelContentMotion(UiRect& rect);
Tween PlayContentIntro(UiRect& target, Vec2 offset, float duration = 0.24f, float delay = 0, Owner owner = {});
Tween Reveal(UiRect& rect, float delay = 0, Vec2 offset = {0, -14}, float duration = 0.22f);
/// Without a group nothing fades.
Tween RefreshContent(UiRect& rect, CanvasGroup* group, Vec2 shownPosition, Vec2 offset, float duration = 0.2f,
                     Owner owner = {});
Tween RevealGraphic(Graphic& graphic, Vec2 shownPosition, Vec2 offset, float duration = 0.22f,
                    float hiddenScale = 0.86f, Owner owner = {});
/// Ends with the graphic back in view: it is for `onComplete` to hide it.
Tween DismissGraphic(Graphic& graphic, Vec2 shownPosition, Vec2 offset, float duration = 0.16f, Owner owner = {},
                     Tween::Callback onComplete = {});
Tween DrawRule(UiRect& rect, float delay = 0, float duration = 0.22f);

// Panels, texts and buttons

/// Activates `panel`, fades `group` and moves `rect`. Input is swallowed until it is open. First kills the owner's
/// tweens, and turns round a panel that is closing.
Tween ShowPanel(SceneObject& panel, CanvasGroup& group, UiRect& rect, Vec2 shownPosition, Vec2 hiddenOffset,
                Owner owner = {}, Tween::Callback onComplete = {}, float duration = PanelOpenDuration,
                float hiddenScale = 0.965f);
/// Ends with the panel inactive and at rest. For one that is inactive already, `onComplete` runs at once.
Tween HidePanel(SceneObject& panel, CanvasGroup& group, UiRect& rect, Vec2 shownPosition, Vec2 hiddenOffset,
                Owner owner = {}, Tween::Callback onComplete = {}, float duration = PanelCloseDuration,
                float hiddenScale = 0.98f);
Tween ShowText(Label& text, Vec2 offset = {0, -24}, float duration = 0.28f);
/// Ends with the text inactive and at rest.
Tween HideText(Label& text, float duration = 0.16f, Vec2 offset = {0, 12});
void PlayButtonIntro(Button& button, float delay = 0, Vec2 offset = {0, -22}, float duration = ButtonIntroDuration,
                     bool allowInput = false);

// Staged sequences. These come bare: add `.Unscaled().OwnedBy(...)`. Killed half-way, they restore nothing.

/// Three ever harder shakes about `origin`, `reveal`, a flash of gold, the new colours, a hold, `complete`.
Tween CreateButtonUnlockSequence(UiRect& rect, Image& image, Label& label, Vec2 origin, Color restingColor,
                                 Tween::Callback reveal, Tween::Callback complete, float settledHold = 1.2f);
Tween CreateUnlockButtonShake(UiRect& target, Vec2 origin, float duration, Vec2 amplitude, float cycles);
/// `exitFrame` from 0 to 1, `replaceContent`, `enterFrame` from 0 to 1, `complete`. `resumeIncoming` skips the first
/// two.
Tween CreateChapterContentTransition(std::function<void(float)> exitFrame, Tween::Callback replaceContent,
                                     std::function<void(float)> enterFrame, Tween::Callback complete,
                                     bool resumeIncoming = false);

} // namespace Wexmoral::UI::UiMotion
