#pragma once

#include <map>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

class PowerupPickup2D;
class PowerupSpawner2D;

/// What pickups look like, and how they fall.
struct PickupSettings {
    /// Without one a plain ring is drawn.
    SpritePtr pickupSprite;
    /// A kind without one shows a second ring.
    std::map<PowerupType2D, SpritePtr> powerupIconSprites;
    MaterialPtr pickupMaterial;

    float pickupScale = 1;
    float solidRadius = 0.42f;
    float triggerRadius = 0.72f;
    float fallGravityScale = 0.18f;
    float fallDrag = 1.6f;
};

/// A pickup's ring tells the slot that it is for.
Color SlotColorFor(PowerupType2D type);
/// Colours the ring and the icon of a pickup or of its warning.
void TintPickup(SceneObject& pickup, Color ringColor, float iconAlpha);

/// The faint picture that announces a pickup.
SceneObject& BuildPickupWarning(PowerupType2D type, const PickupSettings& settings, SceneObject* parent);
/// A pickup that is already falling.
PowerupPickup2D& BuildPickup(PowerupType2D type, Vec2 position, const PickupSettings& settings, SceneObject* parent);

/// The arena scene's spawner, with the ring and the icons.
PowerupSpawner2D& BuildPowerupSpawner();
/// Has the renderer draw ahead the ways in which a pickup's ring and icons are drawn into a scene of that kind
/// (`Renderer::DrawAhead`): a fight's first pickup draws them.
void DrawPickupsAhead(Renderer::SceneKind scene);

} // namespace Wexmoral::TwoD
