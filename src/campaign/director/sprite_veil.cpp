/*
 * Switches off the enabled sprite renderers under an object and, once the component is disabled,
 * switches on just those again.
 */
#include "campaign/director/sprite_veil.h"

#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

void SpriteVeil::SetHidden(SceneObject& object, bool hidden) {
    // Showing an object that was never veiled adds no component.
    if (hidden || object.Get<SpriteVeil>()) object.GetOrAdd<SpriteVeil>().SetEnabled(hidden);
}

void SpriteVeil::Hide() {
    for (SpriteRenderer* renderer : Object().GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (!renderer->Enabled()) continue;
        renderer->SetEnabled(false);
        // A renderer switched on again between two calls is hidden anew but listed once.
        if (std::ranges::count(hidden, renderer, &Ref<SpriteRenderer>::Get) == 0) hidden.emplace_back(renderer);
    }
}

void SpriteVeil::OnDisable() {
    for (SpriteRenderer* renderer : std::exchange(hidden, {})) {
        if (renderer) renderer->SetEnabled(true);
    }
}

} // namespace Wexmoral::TwoD
