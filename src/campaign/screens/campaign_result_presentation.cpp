/*
 * Drives one shared label through entrance, idle breathing and exit, or lays it out as a still
 * hint for spectators. ConfigureText resets the label's whole look, and the methods that start a
 * motion first pass through ComeToRest, which kills the running tweens and restores position,
 * scale and alpha. The entrance and the idle loop share one tween handle, and Show uses it to tell
 * whether a prompt is already waiting. After Dispose the showing methods return without effect.
 */
#include "campaign/screens/campaign_result_presentation.h"

#include "ui/foundation/portrait_menu_layout.h"
#include "ui/foundation/runtime_ui_platform.h"
#include "ui/foundation/ui_motion.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float FontSize = 64;
constexpr float SmallestFontSize = 24;
constexpr Vec2 PromptSize{1180, 130};
/// Of its parent, with room left for its swelling and for the camera's lens.
constexpr float WidestPromptShare = 0.82f;
constexpr float HiddenScale = 0.28f;

// The prompt starts small, grows past its full size to `peakScale` and then settles at 1.
struct Entrance {
    Vec2 offset;
    float startScale;
    float peakScale;
    float fadeDuration;
};
constexpr Entrance PopEntrance{{}, 0.42f, 1.06f, 0.18f};
constexpr Entrance GentleEntrance{{0, -14}, 0.94f, 1.018f, 0.24f};
constexpr float RiseDuration = 0.3f;
constexpr float SettleDuration = 0.1f;

struct Breath {
    float scale;
    Vec2 offset;
    float duration;
};
// One round takes 0.86 + 0.92 + 0.68 = 2.46 seconds. The last step has to end at scale 1 with no
// offset, because PlayIdle resets the label to that pose between rounds and would otherwise make
// it jump.
constexpr Breath IdleLoop[] = {{1.055f, {0, 8}, 0.86f}, {0.985f, {0, -5}, 0.92f}, {1, {}, 0.68f}};

// The spectator's hint, in shares of its parent.
constexpr float HintWidthShare = 0.84f;
constexpr float TouchHintDropShare = 0.42f;
constexpr float DesktopHintDropShare = 0.455f; ///< under the arena's floor, whose line would strike it through
constexpr float HintSmallestFontShare = 0.8f;

float HintFontSize(Vec2 area) {
    if (UI::RuntimeUiPlatform::UsesTouchUi()) return 18 * UI::PortraitMenuLayout::Unit(area);
    // Grows with the width between the limits: 1600 gives 22.4, while 1920 gives 26.88 and is cut
    // to 26.
    return std::clamp(0.014f * area.x, 18.0f, 26.0f);
}

float HintDrop(Vec2 area) {
    return area.y * (UI::RuntimeUiPlatform::UsesTouchUi() ? TouchHintDropShare : DesktopHintDropShare);
}

Vec2 ParentSizeOf(const SceneObject& object) {
    const UiRect* parent = object.Parent() ? object.Parent()->Get<UiRect>() : nullptr;
    // A label without a parent rect is measured against a 1920 by 1080 screen.
    return parent ? parent->Size() : Vec2{1920, 1080};
}

} // namespace

// The position is read once, here, so the label must not be displaced at this moment. The group is
// kept out of input, since the prompt is there only to be read.
CampaignResultPresentation2D::CampaignResultPresentation2D(Label& promptText)
    : text(promptText),
      group(UI::UiMotion::EnsureCanvasGroup(promptText.Object())),
      restingPosition(promptText.Layout().AnchoredPosition()) {
    group->SetInput(false);
}

void CampaignResultPresentation2D::Show(std::string prompt, bool animate, bool exiting, bool gentleEntrance,
                                        float delay) {
    if (!IsUsable()) return;
    // Has to be read before ConfigureText, which activates the label. A hidden label whose tween
    // is still alive does not count as waiting.
    const bool alreadyWaiting = text->Object().ActiveSelf() && waiting.IsActive();
    ConfigureText(std::move(prompt));
    if (animate) return PlayEntrance(gentleEntrance, delay);
    // A prompt already waiting keeps its motion, and one that is leaving keeps its exit, which
    // PlayIdle would kill.
    if (!exiting && !alreadyWaiting) PlayIdle();
}

void CampaignResultPresentation2D::ShowSpectatorRetry(std::string prompt) {
    if (!IsUsable()) return;
    // Stops the breathing, which would otherwise pull the hint back to the resting position.
    // ConfigureText then sets the prompt's look, and the lines below override size, weight, margin
    // and place, so they must come after it.
    ComeToRest();
    ConfigureText(std::move(prompt));

    const Vec2 area = ParentSizeOf(text->Object());
    const float size = HintFontSize(area);
    text->style.size = size;
    text->style.FitBetween(HintSmallestFontShare * size, size);
    text->style.bold = false;
    text->margin = {};
    // On a 1920 by 1080 parent without touch, the hint is 1612.8 wide and 52 high and lies 491.4
    // below the anchor. The height counts from the anchor and not from the resting position; only
    // x is taken over.
    text->Layout()
        .SetSizeDelta({HintWidthShare * area.x, 2 * size})
        .SetAnchoredPosition({restingPosition.x, -HintDrop(area)});
}

void CampaignResultPresentation2D::PlayExit() {
    if (!IsUsable() || !text->Object().ActiveInHierarchy()) return;
    // Comes before the new tween, since it kills both handles and would end an exit started
    // earlier. The next call to it also undoes the shrunk, transparent state the exit leaves
    // behind.
    ComeToRest();
    exit = Tween::Sequence()
               .Join(TweenScale(text->Object(), HiddenScale, ExitDuration).Eased(Ease::InCubic))
               .Join(TweenAlpha(*group, 0, ExitDuration).Eased(Ease::InQuad))
               .Unscaled()
               .OwnedBy(text);
}

// Does not ask whether the object was disposed, so the label can still be hidden afterwards.
void CampaignResultPresentation2D::HideImmediate() {
    ComeToRest();
    if (!text) return;
    text->margin = {};
    text->Object().SetActive(false);
}

void CampaignResultPresentation2D::Dispose() {
    // The exchange lets the destructor follow an explicit call without resetting the label twice.
    // The tweens must be stopped here because their completion callbacks hold `this`.
    if (!std::exchange(disposed, true)) ComeToRest();
}

void CampaignResultPresentation2D::ConfigureText(std::string prompt) {
    TextStyle& style = text->style;
    style.size = FontSize;
    style.FitBetween(SmallestFontSize, FontSize);
    style.bold = true;
    style.alignment = Align::Center;
    style.characterSpacing = 0;
    style.wrap = false;
    text->raycastTarget = false;
    text->color = UI::Palette::Paper;
    text->text = std::move(prompt);
    text->Layout().SetSizeDelta(PromptSize);
    // A portrait screen is narrower than the rect, and a long prompt has to shrink to the screen.
    const float overhang = std::max(PromptSize.x - WidestPromptShare * ParentSizeOf(text->Object()).x, 0.0f) / 2;
    text->margin = {.left = overhang, .right = overhang};
    text->Object().SetActive(true);
}

void CampaignResultPresentation2D::PlayEntrance(bool gentle, float delay) {
    const Entrance& entrance = gentle ? GentleEntrance : PopEntrance;
    SceneObject& object = text->Object();
    ComeToRest();
    // Set after ComeToRest, which puts alpha back to 1, and before the tween, so that the label
    // stays unseen during the delay.
    group->alpha = 0;
    object.SetLocalScale(entrance.startScale);
    text->Layout().SetAnchoredPosition(restingPosition + entrance.offset);

    // After the delay, fade, growth and rise start together; the growth takes 0.3 seconds and the
    // settling 0.1, so breathing begins 0.4 seconds later. The delay is part of the tween, so a
    // prompt not yet visible already counts as waiting. A negative delay counts as none.
    waiting = Tween::Sequence()
                  .AppendInterval(std::max(delay, 0.0f))
                  .Append(TweenAlpha(*group, 1, entrance.fadeDuration))
                  .Join(TweenScale(object, entrance.peakScale, RiseDuration).Eased(Ease::OutCubic))
                  .Join(TweenAnchoredPosition(text->Layout(), restingPosition, RiseDuration).Eased(Ease::OutCubic))
                  .Append(TweenScale(object, 1, SettleDuration).Eased(Ease::InOutSine))
                  .Unscaled()
                  .OwnedBy(text)
                  .OnComplete([this] { PlayIdle(); });
}

void CampaignResultPresentation2D::PlayIdle() {
    ComeToRest();
    // Ends the loop when the label or a parent is inactive. The handle is then no longer running,
    // so a later Show without animation starts the breathing again.
    if (!text->Object().ActiveInHierarchy()) return;

    waiting = Tween::Sequence().Unscaled().OwnedBy(text);
    for (const auto& [scale, offset, duration] : IdleLoop) {
        waiting.Append(TweenScale(text->Object(), scale, duration).Eased(Ease::InOutSine))
            .Join(TweenAnchoredPosition(text->Layout(), restingPosition + offset, duration).Eased(Ease::InOutSine));
    }
    // The loop goes on by building a new round each time one completes.
    waiting.OnComplete([this] { PlayIdle(); });
}

void CampaignResultPresentation2D::ComeToRest() {
    // Stopped before the label is checked, so the tweens end even when the label is gone.
    waiting.Kill();
    exit.Kill();
    if (!text) return;
    group->alpha = 1;
    text->Layout().SetAnchoredPosition(restingPosition);
    text->Object().SetLocalScale(1);
}

} // namespace Wexmoral::TwoD
