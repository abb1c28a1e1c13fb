#pragma once

#include <optional>
#include <string>

#include "engine/ui/selectable.h"

namespace Wexmoral {

class Label;

/// A box into which a whole number is typed. It takes input from a click or a submit until the next submit, a cancel
/// or the loss of the selection.
class NumberField final : public Selectable {
public:
    Ref<Label> label;       ///< shows the digits
    Ref<Label> placeholder; ///< shows while there are none
    std::size_t maxDigits = 9;

    /// Raised by the submit that ends the typing.
    Signal<> submitted;

    const std::string& Text() const { return digits; }
    /// Keeps only the digits, and only as many as fit.
    void SetText(std::string_view text);
    std::optional<int> Value() const;
    bool IsTakingInput() const { return typing; }
    bool TakesTypedInput() const override { return true; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;
    void OnCancel() override { typing = false; }
    void OnDeselect() override { typing = false; }

private:
    void OnUpdate() override;
    void OnDisable() override;
    void ReadKeys();
    void Show();

    std::string digits;
    bool typing = false;
};

} // namespace Wexmoral
