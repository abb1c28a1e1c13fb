/*
 * Edits a string of digits from key presses while typing is on. Clicks and submits switch typing,
 * OnUpdate reads the keys, and Show puts the result into the label. Typed digits and text set from
 * outside both pass through SetText, which holds the filter and the length limit.
 */
#include "engine/ui/number_field.h"

#include <charconv>

#include "engine/input/input.h"
#include "engine/ui/label.h"

namespace Wexmoral {
namespace {

/// In the order of the keys, both in the top row and on the number pad.
constexpr std::string_view KeyDigits = "1234567890";
constexpr std::string_view Caret = "|";

// Needs the enumerators after Digit1 and Numpad1 to follow the order of KeyDigits: offset 9 must
// be the 0.
bool PressedAfter(Key first, std::size_t offset) {
    return Input::Pressed(static_cast<Key>(static_cast<std::size_t>(first) + offset));
}

} // namespace

void NumberField::SetText(std::string_view text) {
    std::string kept;
    for (const char character : text) {
        if (character >= '0' && character <= '9' && kept.size() < maxDigits) kept += character;
    }
    digits = std::move(kept);
    Show();
}

std::optional<int> NumberField::Value() const {
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // An empty field gives nothing, as does a number too big for an int, which maxDigits of 10 or
    // more lets in.
    return result.ec == std::errc{} ? std::optional(value) : std::nullopt;
}

void NumberField::OnPointerClick(const PointerEvent& event) {
    if (!event.IsPrimary() || !IsInteractable()) return;
    Select();
    typing = true;
}

void NumberField::OnSubmit() {
    if (!IsInteractable()) return;
    typing = !typing;
    if (!typing) submitted.Emit();
}

void NumberField::OnUpdate() {
    typing = typing && IsInteractable();
    if (typing) ReadKeys();
    // Repeated on each update, since OnCancel and OnDeselect change typing without calling Show.
    Show();
}

void NumberField::OnDisable() {
    typing = false;
    Selectable::OnDisable();
}

void NumberField::ReadKeys() {
    if (Input::Pressed(Key::Backspace) && !digits.empty()) digits.pop_back();
    for (std::size_t i = 0; i < KeyDigits.size(); ++i) {
        if (PressedAfter(Key::Digit1, i) || PressedAfter(Key::Numpad1, i)) SetText(digits + KeyDigits[i]);
    }
}

void NumberField::Show() {
    if (label) label->text = typing ? digits + std::string(Caret) : digits;
    if (placeholder) placeholder->SetEnabled(digits.empty() && !typing);
}

} // namespace Wexmoral
