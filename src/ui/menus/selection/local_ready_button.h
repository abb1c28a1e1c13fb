#pragma once

#include <set>

#include "engine/ui/selectable.h"

namespace Wexmoral::UI {

/// A button on a ready card. Only a pointer works it, and never the press that claimed the seat under it.
class LocalReadyButton final : public Button {
public:
    /// Presses count only in later frames than this. Without one, none does.
    std::optional<std::int64_t> pressAfterFrame;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override { acceptedPointers.erase(event.pointerId); }
    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override {}

private:
    void OnDisable() override;

    std::set<int> acceptedPointers;
};

} // namespace Wexmoral::UI
