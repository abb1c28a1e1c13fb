#pragma once

#include "engine/ui/ui_rect.h"

namespace Wexmoral {

/// Fades and gates everything below it. Alphas multiply; the two flags must hold in every group above.
class CanvasGroup final : public Component {
public:
    float alpha = 1; ///< at 0 it still catches pointers
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Sets both flags.
    void SetInput(bool allowed) { interactable = blocksRaycasts = allowed; }
};

/// Clips what is drawn below it, and the pointer hits there, to its rect.
class RectMask final : public UiElement {};

/// What the groups and masks on an object and its ancestors add up to.
struct InheritedUiState {
    static InheritedUiState Of(const SceneObject& object);
    /// The state of a child of the object that this one describes.
    InheritedUiState Within(const SceneObject& child) const;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<Rect> clip; ///< screen pixels
};

} // namespace Wexmoral
