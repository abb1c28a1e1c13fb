/*
 * Switches a blocking box on and off with its map and feeds the screen's shader and node sprites.
 * A change of map state sets the collider and draws one picture with the clock at 0, dimmed if the
 * map is off; while the map is live, OnUpdate redraws it with a running clock.
 */
#include "arena/mechanics/map_overload_screen.h"

#include "engine/physics/collider.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

void MapOverloadScreen2D::SetLayoutSize(Vec2 size) {
    screenCollider->SetSize(size);
}

bool MapOverloadScreen2D::IsBlockingPlayers() const {
    return IsMapActive() && IsActiveAndEnabled() && screenCollider->Enabled();
}

void MapOverloadScreen2D::OnMapActiveChanged(bool active) {
    screenCollider->SetEnabled(active);
    ApplyVisuals(0, active ? 1 : DormantOpacity);
}

void MapOverloadScreen2D::OnUpdate() {
    if (IsMapActive()) ApplyVisuals(static_cast<float>(Time::Now()), 1);
}

void MapOverloadScreen2D::OnDisable() {
    screenCollider->SetEnabled(false);
}

void MapOverloadScreen2D::ApplyVisuals(float flowTime, float opacity) {
    PropertyBlock& screen = screenRenderer->properties;
    screen.SetColor("_ReadyColor", readyColor);
    screen.SetColor("_OverloadColor", overloadColor);
    screen.SetColor("_RecoveryColor", recoveryColor);
    screen.SetFloat("_FlowTime", flowTime);
    screen.SetFloat("_Opacity", opacity);
    // The screen is permanent: always fully charged, never hit.
    screen.SetFloat("_HitPulse", 0);
    screen.SetFloat("_HitCenter", 0.5f);
    screen.SetFloat("_Charge01", 1);
    screen.SetFloat("_Overload", 0);
    screen.SetFloat("_Recovery", 0);

    for (std::size_t i = 0; i < chargeNodes.size(); ++i) {
        const TintedSprite& node = chargeNodes[i];
        node.renderer->color = Lerp(node.baseColor, readyColor, 0.82f).WithAlpha(0.38f * opacity);
        // Each node runs 0.19 s ahead of the one before it, so the swelling travels along the row
        // instead of beating in unison. Node 2, for example, is 0.38 s ahead of node 0.
        node.Swell(Lerp(0.96f, 1.04f, Wave01((0.19 * i + Time::Now()) * 3.6)));
    }
}

} // namespace Wexmoral::TwoD
