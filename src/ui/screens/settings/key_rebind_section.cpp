/*
 * Builds the grid of fire-key buttons and runs the change of one key from click to saved binding.
 * A click notes the slot's present key and starts a wait in SettingsBindings, which answers
 * through one of two callbacks: completion swaps the key with a slot that already held it, saves
 * and tells the listeners, while cancellation puts the old label back. Grid cells are numbered
 * player by player, and that number indexes the buttons, their labels and, by way of BindingOf,
 * the action's bindings.
 */
#include "ui/screens/settings/key_rebind_section.h"

#include "combat/fighter/player_controls.h"
#include "core/build_switches.h"
#include "engine/base/strings.h"
#include "engine/scene/time.h"
#include "ui/foundation/game_localization.h"
#include "ui/screens/settings/settings_bindings.h"
#include "ui/screens/settings/settings_view.h"

namespace Wexmoral::UI {
namespace {

using TwoD::PlayerControls::KeyboardBindingIndex;

constexpr const char* WaitingCaption = "...";
constexpr Vec2 SlotSize{122, 38};

// The desktop column, about its centre.
constexpr Placement DesktopHeading{.size{380, 34}, .position{0, 325}};
/// Level with the settings rows beside them: the sound effects, the filter, bloom and quality.
constexpr float DesktopRowY[KeyRebindSection::PlayerCount] = {265, 195, 135, 75};
constexpr float DesktopCaptionX = -135, DesktopFirstSlotX = 0, DesktopSlotPitch = 132;
constexpr Vec2 DesktopCaptionSize{110, 34};
constexpr Placement DesktopHint{.size{380, 30}, .position{0, 15}};
constexpr float HintFontSize = 16;

constexpr Vec2 RevealOffset{12, 0};
constexpr float RevealDuration = 0.16f, RevealStagger = 0.015f;

// Splits a grid index into player and slot, the reverse of the sum in the constructor: index 5
// gives player 2, slot 1, both counted from zero.
int BindingOf(int index) {
    return static_cast<int>(
        KeyboardBindingIndex(index / KeyRebindSection::SlotsPerPlayer, index % KeyRebindSection::SlotsPerPlayer));
}

} // namespace

KeyRebindSection::KeyRebindSection(Widgets::Parent parent, InputAction& fire, std::function<void()> onCancelled)
    : action(fire), cancelled(std::move(onCancelled)) {
    controlsLabel = SettingsWidgets::CreateCaption(parent, "ControlsLabel");
    for (int player = 0; player < PlayerCount; ++player) {
        playerLabels[player] = SettingsWidgets::CreateCaption(parent, fmt::format("RebindP{}Label", player + 1));
        for (int slot = 0; slot < SlotsPerPlayer; ++slot) {
            const int index = player * SlotsPerPlayer + slot;
            Button& button = SettingsWidgets::CreateButton(parent, fmt::format("RebindP{}Slot{}", player + 1, slot),
                                                           {.size = SlotSize});
            button.clicked.Connect(*this, [this, index] { Press(index); });
            slots[index] = button;
            slotLabels[index] = Widgets::LabelOf(button);
        }
    }
    rebindHintLabel = SettingsWidgets::CreateCaption(parent, "RebindHint");
    rebindHintLabel->color = Palette::PaperMuted;
    rebindHintLabel->style.FitBetween(HintFontSize * 0.7f, HintFontSize);
    Refresh();
}

KeyRebindSection::~KeyRebindSection() {
    // The callbacks handed to SettingsBindings capture this section, so a wait must not outlive
    // it.
    CancelRebind();
}

void KeyRebindSection::CancelRebind() {
    // The active wait is global to SettingsBindings: without the flag, this would also end a wait
    // that the section did not start.
    if (isRebinding) SettingsBindings::CancelActiveRebind();
    isRebinding = false;
}

/// A press on another slot first ends the earlier wait, whose cancel handling would otherwise mark the new one idle.
/// The key that ends a wait may be one that also presses the focused slot (Space, Enter): that press is the key
/// being bound, not a new wait.
void KeyRebindSection::Press(int index) {
    if (completedFrame == Time::Frame()) return;
    SettingsBindings::CancelActiveRebind();
    isRebinding = true;
    // Read before the wait starts, because completion replaces the binding's path and the swap
    // then needs the former one.
    keyBeforeRebind = action.Bindings()[BindingOf(index)].EffectivePath();
    slotLabels[index]->text = WaitingCaption;
    rebindHintLabel->text = GameLocalization::Get("settings.pressKey");
    // With no such binding, StartRebind calls the cancel callback before it returns, so the flag
    // and texts above have to be set first.
    SettingsBindings::StartRebind(
        &action, BindingOf(index), [this, index](const std::string& display) { Complete(index, display); },
        [this, index] { Cancelled(index); });
}

void KeyRebindSection::Complete(int index, const std::string& display) {
    isRebinding = false;
    completedFrame = Time::Frame();
    slotLabels[index]->text = display;
    // The swap comes before the save, so that both changed bindings are stored together, and the
    // listeners hear of the change only after that.
    GiveBackClashingSlots(index);
    SettingsBindings::SaveOverrides(&action);
    TwoD::PlayerControls::Changed.Emit();
    RefreshRebindHint();
}

/// One key fires one slot: a slot that held the new key takes the key that the changed slot had, so that a key taken
/// from another player is swapped rather than shared.
void KeyRebindSection::GiveBackClashingSlots(int index) {
    const std::string newKey = action.Bindings()[BindingOf(index)].EffectivePath();
    for (int other = 0; other < std::ssize(slots); ++other) {
        // Paths are compared without regard to case, and the changed slot is skipped because it
        // matches itself.
        if (other == index || !EqualsIgnoreCase(action.Bindings()[BindingOf(other)].EffectivePath(), newKey)) continue;
        // If slot 0 had A and takes B from slot 3, slot 3 receives A. If slot 0 had an empty path,
        // slot 3 receives that and ends up without a key.
        action.OverrideBinding(BindingOf(other), keyBeforeRebind);
        SetBindingLabel(other);
    }
}

void KeyRebindSection::Cancelled(int index) {
    // The listener runs while the flag is still set, so IsRebinding answers true during the call.
    // A wait ended by a press on another slot comes through here too.
    if (cancelled) cancelled();
    isRebinding = false;
    SetBindingLabel(index);
    rebindHintLabel->text = GameLocalization::Get("settings.rebindCancelled");
}

void KeyRebindSection::Refresh() {
    controlsLabel->text = GameLocalization::Get("settings.controls");
    for (int player = 0; player < PlayerCount; ++player)
        playerLabels[player]->text = GameLocalization::PlayerFireLabel(player + 1);
    // The captions above are translated even during a wait, but the slot labels are left alone:
    // updating them would overwrite the waiting slot's dots with its old key.
    if (isRebinding) {
        rebindHintLabel->text = GameLocalization::Get("settings.pressKey");
        return;
    }
    RefreshRebindHint();
    UpdateBindingLabels();
}

void KeyRebindSection::UpdateBindingLabels() {
    for (int index = 0; index < std::ssize(slots); ++index) SetBindingLabel(index);
}

void KeyRebindSection::SetBindingLabel(int index) {
    std::string display = SettingsBindings::GetBindingDisplayString(&action, BindingOf(index));
    // A slot without a key says so in the player's language.
    slotLabels[index]->text =
        display == SettingsBindings::UnboundText ? GameLocalization::Get("settings.keyUnbound") : std::move(display);
}

void KeyRebindSection::RefreshRebindHint() {
    rebindHintLabel->text = GameLocalization::Get("settings.rebindHint");
}

void KeyRebindSection::PlaceOnDesktop() {
    controlsLabel->Layout().Place(DesktopHeading.anchor, DesktopHeading.position, DesktopHeading.size);
    controlsLabel->style.bold = true;
    for (int player = 0; player < PlayerCount; ++player) {
        const float y = DesktopRowY[player];
        playerLabels[player]->Layout().Place(Align::Center, {DesktopCaptionX, y}, DesktopCaptionSize);
        for (int slot = 0; slot < SlotsPerPlayer; ++slot) {
            const Vec2 position{DesktopFirstSlotX + DesktopSlotPitch * static_cast<float>(slot), y};
            Button& button = Slot(player, slot);
            button.Layout().Place(Align::Center, position, SlotSize);
            if (auto* motion = button.Object().Get<UiButtonMotion>()) motion->SetRestingPosition(position);
        }
    }
    rebindHintLabel->Layout().Place(DesktopHint.anchor, DesktopHint.position, DesktopHint.size);
}

void KeyRebindSection::Reveal(float delay) {
    UiMotion::Reveal(controlsLabel->Layout(), delay, -RevealOffset, RevealDuration);
    for (int player = 0; player < PlayerCount; ++player) {
        // Rows follow one another by 0.015 s: with a delay of 0, player 0 starts at 0.015, player
        // 3 at 0.06 and the hint, last, at 0.075.
        const float rowDelay = delay + RevealStagger * static_cast<float>(player + 1);
        UiMotion::Reveal(playerLabels[player]->Layout(), rowDelay, -RevealOffset, RevealDuration);
        for (int slot = 0; slot < SlotsPerPlayer; ++slot)
            UiMotion::PlayButtonIntro(Slot(player, slot), rowDelay, RevealOffset, RevealDuration);
    }
    UiMotion::Reveal(rebindHintLabel->Layout(), delay + RevealStagger * (PlayerCount + 1), {}, RevealDuration);
}

void KeyRebindSection::AppendFocusLines(std::vector<std::vector<Selectable*>>& lines) const {
    // Names both slots by hand, so a change of SlotsPerPlayer needs a change here as well.
    for (int player = 0; player < PlayerCount; ++player) lines.push_back({&Slot(player, 0), &Slot(player, 1)});
}

void SettingsView::CreateRebinding(Widgets::Parent parent) {
    // With the switch off no section is made here, so users of `rebinding` must allow for null.
    if (!Core::buildSwitches.keyRebinding) return;
    rebinding =
        std::make_unique<KeyRebindSection>(parent, TwoD::PlayerControls::Fire(), [this] { rebindCancelled.Emit(); });
}

} // namespace Wexmoral::UI
