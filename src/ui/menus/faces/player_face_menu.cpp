/*
 * Runs the face chooser as a small state machine over a lazily built view: Show enters,
 * FinishIntro makes it Shown, ConfirmAndClose starts the exit and FinishClose hides it and reports
 * back. Input counts only once the entrance is over and the opening press has been let go. Picks
 * go to the cosmetic store, whose change signal brings the preview back in line through
 * OnCosmeticChanged.
 */
#include "ui/menus/faces/player_face_menu.h"

#include "core/appearance/player_cosmetic_config.h"
#include "core/appearance/player_face_art_2d.h"
#include "engine/input/input.h"
#include "engine/ui/ui_events.h"
#include "ui/menus/faces/face_menu_view.h"

namespace Wexmoral::UI {
namespace {

namespace Cosmetics = Core::PlayerCosmeticConfig;
using Core::PlayerFaceStyle;

bool BackPressed() {
    const Gamepad* pad = Input::CurrentGamepad();
    return Input::Pressed(Key::Escape) || (pad && (*pad)[PadButton::East].pressed);
}

} // namespace

PlayerFaceMenu::PlayerFaceMenu() = default;
PlayerFaceMenu::~PlayerFaceMenu() = default;

void PlayerFaceMenu::OnCreate() {
    Cosmetics::Changed.Connect(*this, [this] { OnCosmeticChanged(); });
}

void PlayerFaceMenu::OnDestroy() {
    if (view) view->Overlay().Destroy();
}

void PlayerFaceMenu::EnsureBuilt() {
    if (view) return;
    Core::PlayerFaceArt2D::Prewarm();
    view = std::make_unique<FaceMenuView>(Object());
    view->picked.Connect(*this, [this](PlayerFaceStyle style) { Select(style); });
    view->confirmed.Connect(*this, [this] { ConfirmAndClose(); });
}

void PlayerFaceMenu::Show(std::function<void()> onClosed, SpritePtr bodySprite, SpritePtr gripSprite,
                          bool completionReward) {
    // Ends an earlier showing first, which drops its `onClosed` and gives its selection back
    // before the current selection is read below.
    HideImmediate();
    if (!Cosmetics::IsFaceUnlocked()) return;
    SetEnabled(true);
    EnsureBuilt();

    closed = std::move(onClosed);
    isReward = completionReward;
    previousSelection = UiEvents::Selected();
    UiEvents::Select(nullptr);
    state = State::Entering;
    inputGate.Capture();

    const bool firstChoice = isReward && !Cosmetics::HasChosenFace();
    view->Open(firstChoice ? PlayerFaceStyle::Happy : Cosmetics::SelectedFace(), std::move(bodySprite),
               std::move(gripSprite), isReward, [this] { FinishIntro(); });
}

void PlayerFaceMenu::HideImmediate() {
    closed = {};
    // The exchange makes repeated calls harmless. Any state but Hidden means that Show has already
    // built the view, so it can be used unchecked here.
    if (std::exchange(state, State::Hidden) == State::Hidden) return;
    UiEvents::DeselectUnder(view->Overlay());
    view->Hide();
    RestorePreviousSelection();
}

bool PlayerFaceMenu::IsVisible() const {
    return state != State::Hidden && view->Overlay().ActiveInHierarchy();
}

bool PlayerFaceMenu::CanInteract() const {
    return IsVisible() && state == State::Shown && inputGate.IsArmed();
}

void PlayerFaceMenu::OnUpdate() {
    if (!IsVisible()) return;
    view->FitSafeArea();
    if (state == State::Shown) view->UpdateReactions();
    if (state != State::Closing) view->UpdateFaces();

    if (!Cosmetics::IsFaceUnlocked()) return HideImmediate();
    if (inputGate.Update()) RefreshInputGate();
    if (!isReward && BackPressed()) ConfirmAndClose();
}

void PlayerFaceMenu::FinishIntro() {
    // The entrance callback also runs when the entrance is cut short, so a menu that is already
    // hidden or closing must not become Shown again.
    if (state != State::Entering) return;
    state = State::Shown;
    view->Settle();
    RefreshInputGate();
}

void PlayerFaceMenu::RefreshInputGate() {
    // Called both when the entrance ends and when the gate opens. Whichever comes first fails this
    // check, and the later one turns input on.
    if (!CanInteract()) return;
    view->SetInteractable(true);
    view->FocusPreviewedCard();
}

void PlayerFaceMenu::Select(PlayerFaceStyle style) {
    // The store's signal brings the preview up to date.
    if (CanInteract() && Cosmetics::SelectFace(style)) view->PlayPick();
}

void PlayerFaceMenu::OnCosmeticChanged() {
    if (IsVisible() && state != State::Closing) view->Preview(Cosmetics::SelectedFace());
}

void PlayerFaceMenu::ConfirmAndClose() {
    // Stores the previewed face even if no card was picked. If the store refuses it, the menu
    // stays open.
    if (!CanInteract() || !Cosmetics::SelectFace(view->PreviewStyle())) return;
    state = State::Closing;
    UiEvents::DeselectUnder(view->Overlay());
    view->PlayExit([this] { FinishClose(); });
}

void PlayerFaceMenu::FinishClose() {
    // Moved out because HideImmediate clears `closed`. Running it last lets the callback see a
    // hidden menu and call Show again.
    const std::function<void()> callback = std::move(closed);
    HideImmediate();
    if (callback) callback();
}

void PlayerFaceMenu::RestorePreviousSelection() {
    SceneObject* previous = std::exchange(previousSelection, nullptr);
    if (previous && previous->ActiveInHierarchy()) UiEvents::Select(previous);
}

} // namespace Wexmoral::UI
