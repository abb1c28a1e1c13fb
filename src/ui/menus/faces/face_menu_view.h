#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "ui/menus/faces/face_choices.h"
#include "ui/menus/faces/face_gun_preview.h"

namespace Wexmoral::UI {

/// The face chooser's overlay: its objects, layout and motion. It stores nothing.
class FaceMenuView final : public Referable {
public:
    /// Hidden, and stretched over `host`.
    explicit FaceMenuView(SceneObject& host);

    SceneObject& Overlay() const { return rootGroup->Object(); }
    Core::PlayerFaceStyle PreviewStyle() const { return previewStyle; }

    /// Comes in, in front of the host's other children and taking no input. `onEntered` also runs when the entrance is
    /// cut short.
    void Open(Core::PlayerFaceStyle style, SpritePtr body, SpritePtr grip, bool reward, Tween::Callback onEntered);
    /// Puts the content at rest and lets it take input, as far as `SetInteractable` allows.
    void Settle();
    void SetInteractable(bool value) { rootGroup->interactable = value; }
    void FocusPreviewedCard() const { cards[FaceCardIndex(previewStyle)].button->Select(); }
    void PlayExit(Tween::Callback onGone);
    void Hide();

    /// Marks the style's card and puts its face on the gun.
    void Preview(Core::PlayerFaceStyle style);
    void PlayPick();

    /// Lays it out again when the safe area has changed size.
    void FitSafeArea();
    /// Fires the reactions of the preview's cycle as they fall due.
    void UpdateReactions();
    void UpdateFaces();

    Signal<Core::PlayerFaceStyle> picked;
    Signal<> confirmed;

private:
    struct Card {
        Ref<Button> button;
        AnimatedFace face;
    };

    void BuildCard(std::size_t index);
    void ConfigureNavigation();
    void Layout();
    void RefreshLocalizedContent();
    void RestartFaces();
    void RestartReactions();
    void PlayEntrance(Tween::Callback onEntered);

    Ref<CanvasGroup> rootGroup;
    Ref<UiRect> safeRoot;
    Ref<UiRect> motionRoot; ///< slides and fades
    Ref<UiRect> content;    ///< scaled by the layout
    Ref<Label> title;
    Ref<Label> description;
    FaceGunPreview gun;
    Ref<Label> previewLabel;
    Ref<UiRect> cardRoot;
    std::array<Card, FaceChoices.size()> cards;
    Ref<Button> confirmButton;

    Core::PlayerFaceStyle previewStyle = Core::PlayerFaceStyle::None;
    bool isReward = false;
    Vec2 lastLayoutSize;
    double cycleStartedAt = 0; ///< unscaled time
    std::size_t nextReaction = 0;
};

} // namespace Wexmoral::UI
