/*
 * Records the edge pieces below a map's root, with their base colour and whether they were
 * visible, and later fades them as one. Pieces have to be recorded before a slide, while they have
 * their normal look, because that is what full opacity brings back.
 */
#include "arena/mechanics/map_stationary_perimeter.h"

#include "arena/mechanics/map_bullet_deflector.h"

namespace Wexmoral::TwoD {

void MapStationaryPerimeter2D::Initialize() {
    for (auto* rail : Object().GetAllInChildren<MapBulletDeflector2D>(Search::IncludeInactive))
        AddPart(*rail->Object().Parent());
    AddNamedParts(Object());
}

void MapStationaryPerimeter2D::AddNamedParts(SceneObject& object) {
    if (object.Name().starts_with("OuterGuide_") || object.Name().starts_with("CornerMarker_")) AddPart(object);
    for (SceneObject* child : object.Children()) AddNamedParts(*child);
}

void MapStationaryPerimeter2D::AddPart(SceneObject& part) {
    for (const SceneObject* recorded : parts) {
        // The recorded part's renderers already include those of the parts under it.
        if (recorded && part.IsUnder(*recorded)) return;
    }
    parts.emplace_back(part);
    for (auto* renderer : part.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive))
        renderers.push_back({*renderer, renderer->Enabled()});
}

void MapStationaryPerimeter2D::SetSlideAppearance(float opacity) {
    for (const auto& [sprite, visible] : renderers) {
        if (!sprite.renderer) continue;
        sprite.renderer->color = sprite.baseColor.Faded(Clamp01(opacity));
        // A renderer that was off when recorded stays off at full opacity too.
        sprite.renderer->SetEnabled(visible && opacity > 0);
    }
}

} // namespace Wexmoral::TwoD
