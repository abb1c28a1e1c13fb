#pragma once

#include <cstdint>
#include <unordered_set>

#include "arena/mechanics/tinted_sprite.h"
#include "feel/effects/neon_vfx.h"

namespace Wexmoral::TwoD {

/// A piece of map geometry that cracks under fire and then shatters. Its own object's sprite is its body.
class DestructibleCover2D final : public Component {
public:
    int maxDurability = 1;
    std::vector<Ref<SpriteRenderer>> crackRenderers; ///< one more shows for each point of damage
    EffectTemplate breakBurstTemplate = nullptr;     ///< played on a character-style break
    bool enableHitFlash = false;
    /// A grid of flying fragments, in place of four falling quarters.
    bool useCharacterStyleShatter = false;
    int shatterFragmentCount = 6;

    int MaxDurability() const { return std::max(1, maxDurability); }
    int RemainingDurability() const { return durability; }
    bool IsBroken() const { return broken; }
    SpriteRenderer* BodyRenderer() const { return body.renderer; }
    int ShatterFragmentCount() const { return Clamp(shatterFragmentCount, 4, 16); }

    // Cover swallows every hit, so these all return true.

    /// A shot counts once, however many of its projectiles arrive. Shot id 0 always counts.
    bool TryHitByBullet(Vec2 hitDirection, Vec2 hitPoint, std::uint32_t shotId);
    bool TryHitByShockwave(Vec2 hitDirection, Vec2 hitPoint, int damage);
    /// Breaks silently: the blade has a sound of its own.
    bool TryHitByMelee(Vec2 hitDirection, Vec2 hitPoint, int damage);
    bool ApplyDamage(int damage, Vec2 hitDirection, Vec2 hitPoint, bool playBreakAudio);

private:
    void OnCreate() override;
    void OnDisable() override { StopHitFlash(); }

    void RefreshCracks();
    Routine HitFlash();
    void StopHitFlash();
    void Break(Vec2 direction, Vec2 hitPoint);
    Routine RemoveAfterPhysicsStep();

    TintedSprite body;
    std::unordered_set<std::uint32_t> processedShotIds;
    int durability = 1;
    bool broken = false;
    RoutineHandle hitFlashRoutine;
};

} // namespace Wexmoral::TwoD
