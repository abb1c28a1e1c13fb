/*
 * Keeps a gun part's polygon collider in step with its source, either a sprite renderer or a
 * stored set of paths. The configure methods record the source, rebuild the shape and then decide
 * whether the collider is on. `RebuildShape` starts from the unmirrored source each time, so
 * turning the gun back and forth adds up no errors. `MatchesSpritePart` compares a wanted set-up
 * with the recorded one, which lets a caller skip the rebuild.
 */
#include "combat/fighter/weapon_collider_part.h"

#include "combat/fighter/sprite_collider_shape.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

SpriteRenderer* WeaponColliderPart2D::SourceRenderer() const {
    return sourceRenderer;
}

PolygonCollider& WeaponColliderPart2D::Collider() const {
    // Adds the collider on first use, so even a const query can change the object.
    return Object().GetOrAdd<PolygonCollider>();
}

void WeaponColliderPart2D::ConfigureSpritePart(std::string_view id, SpriteRenderer& renderer, Vec2 alphaBoundsSize,
                                               Vec2 alphaBoundsOffset, bool solid, bool isMirrored) {
    SetIdentity(id, isMirrored);
    spriteDriven = true;
    sourceRenderer = renderer;
    fitSize = alphaBoundsSize;
    fitOffset = alphaBoundsOffset;
    customUnmirroredPaths.clear();
    RebuildShape();
    // Must follow the rebuild, because it looks at the new paths to decide.
    SetPartEnabled(solid);
}

bool WeaponColliderPart2D::MatchesSpritePart(std::string_view id, const SpriteRenderer& renderer, Vec2 alphaBoundsSize,
                                             Vec2 alphaBoundsOffset, bool solid, bool isMirrored) const {
    const PolygonCollider& collider = Collider();
    // Gives null once the sprite is gone or if the last rebuild failed, and the part then counts
    // as not matching.
    const SpritePtr applied = appliedSprite.lock();
    return applied && applied == renderer.sprite && sourceRenderer.Get() == &renderer && partId == id &&
           fitSize == alphaBoundsSize && fitOffset == alphaBoundsOffset && mirrored == isMirrored &&
           collider.Enabled() == solid && !collider.isTrigger && !collider.Paths().empty();
}

void WeaponColliderPart2D::ConfigureCustomPart(std::string_view id, std::vector<Path> paths, bool solid,
                                               bool isMirrored) {
    SetIdentity(id, isMirrored);
    spriteDriven = false;
    sourceRenderer = nullptr;
    std::erase_if(paths, [](const Path& path) { return path.size() < 3; });
    // Kept as given; `RebuildShape` mirrors a copy.
    customUnmirroredPaths = std::move(paths);
    RebuildShape();
    SetPartEnabled(solid);
}

void WeaponColliderPart2D::SetIdentity(std::string_view id, bool isMirrored) {
    partId = IsBlank(id) ? Object().Name() : std::string(id);
    mirrored = isMirrored;
}

void WeaponColliderPart2D::SetMirrored(bool isMirrored) {
    // `exchange` stores the new side and returns the old one, so an unchanged side costs no
    // rebuild.
    if (std::exchange(mirrored, isMirrored) != isMirrored) RebuildShape();
}

void WeaponColliderPart2D::SetPartEnabled(bool solid) {
    Collider().SetEnabled(solid && !Collider().Paths().empty());
}

void WeaponColliderPart2D::ClearShape() {
    // The part keeps its id and side but becomes a custom part without paths, so its sprite source
    // is dropped.
    ConfigureCustomPart(partId, {}, false, mirrored);
}

void WeaponColliderPart2D::RebuildShape() {
    PolygonCollider& collider = Collider();
    collider.isTrigger = false;
    // Forgotten first, so that a rebuild that fails cannot leave a match with the old sprite.
    appliedSprite.reset();

    if (spriteDriven) {
        RebuildFromSprite();
    } else if (customUnmirroredPaths.empty()) {
        SpriteColliderShape2D::Clear(collider);
    } else {
        collider.SetOffset(Vec2::Zero);
        collider.SetPaths(mirrored ? SpriteColliderShape2D::Mirrored(customUnmirroredPaths) : customUnmirroredPaths);
    }
}

void WeaponColliderPart2D::RebuildFromSprite() {
    const SpritePtr sprite = sourceRenderer ? sourceRenderer->sprite : nullptr;
    // Checked before `Apply`, so even a sprite with an authored outline needs a physics shape. A
    // missing sprite is no error: `Apply` clears the collider and answers false.
    if (sprite && sprite->physicsShapes.empty()) {
        SpriteColliderShape2D::Clear(Collider());
        Log::Error(
            "[WeaponColliderPart2D] '{}' requires a Sprite physics shape; a silent rectangle fallback is "
            "forbidden for structural weapon parts.",
            partId);
    } else if (SpriteColliderShape2D::Apply(Collider(), sprite.get(), mirrored, fitSize, fitOffset)) {
        appliedSprite = sprite;
    }
}

} // namespace Wexmoral::TwoD
