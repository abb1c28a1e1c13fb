/*
 * Works out the alpha, input flags and clip that reach an object: Of recurses up to the root, then
 * applies Within on the way back down.
 */
#include "engine/ui/canvas_group.h"

namespace Wexmoral {

InheritedUiState InheritedUiState::Of(const SceneObject& object) {
    return (object.Parent() ? Of(*object.Parent()) : InheritedUiState{}).Within(object);
}

InheritedUiState InheritedUiState::Within(const SceneObject& child) const {
    InheritedUiState state = *this;
    if (const CanvasGroup* group = child.Get<CanvasGroup>(); group && group->Enabled()) {
        // Resets everything but the clip, so masks above still cut a group that ignores its
        // parents.
        if (group->ignoreParentGroups) state = {.clip = clip};
        state.alpha *= Clamp01(group->alpha);
        state.interactable &= group->interactable;
        state.blocksRaycasts &= group->blocksRaycasts;
    }
    if (const RectMask* mask = child.Get<RectMask>(); mask && mask->Enabled()) {
        const Rect area = mask->Layout().ScreenRect();
        state.clip = clip ? clip->Intersection(area) : area;
    }
    return state;
}

} // namespace Wexmoral
