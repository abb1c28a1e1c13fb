#pragma once

#include <array>
#include <functional>
#include <string>

#include "ui/screens/settings/settings_widgets.h"

namespace Wexmoral {
class InputAction;
}

namespace Wexmoral::UI {

/// The keyboard keys of the four players' fire, two slots each, and the one slot that may wait for a new key.
/// A completed change is saved at once. A key taken from another slot is swapped, never shared.
class KeyRebindSection final : public Referable {
public:
    static constexpr int PlayerCount = 4, SlotsPerPlayer = 2;

    /// Builds its controls under `parent`; the views place them. `onCancelled` hears a wait end without a key, in
    /// the frame of the Escape press that may have ended it.
    KeyRebindSection(Widgets::Parent parent, InputAction& fire, std::function<void()> onCancelled);
    ~KeyRebindSection();

    /// A slot waits for a key.
    bool IsRebinding() const { return isRebinding; }
    /// Ends the wait, as closing the settings does.
    void CancelRebind();

    /// The texts in the current language; while a slot waits, its prompt stays.
    void Refresh();

    /// In the desktop panel's units, about the centre of the rect the section was built in.
    void PlaceOnDesktop();
    void Reveal(float delay);
    /// One line of two slots for each player, for the keyboard's focus.
    void AppendFocusLines(std::vector<std::vector<Selectable*>>& lines) const;

    Button& Slot(int player, int slot) const { return *slots[player * SlotsPerPlayer + slot]; }

private:
    void Press(int index);
    void Complete(int index, const std::string& display);
    void GiveBackClashingSlots(int index);
    void Cancelled(int index);
    void UpdateBindingLabels();
    void SetBindingLabel(int index);
    void RefreshRebindHint();

    InputAction& action;
    std::function<void()> cancelled;
    Ref<Label> controlsLabel;
    Ref<Label> rebindHintLabel;
    std::array<Ref<Label>, PlayerCount> playerLabels;
    std::array<Ref<Button>, PlayerCount * SlotsPerPlayer> slots;
    std::array<Ref<Label>, PlayerCount * SlotsPerPlayer> slotLabels;
    /// The waiting slot's key, for the slot whose key it takes.
    std::string keyBeforeRebind;
    std::int64_t completedFrame = -1;
    bool isRebinding = false;
};

} // namespace Wexmoral::UI
