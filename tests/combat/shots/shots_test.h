#pragma once

#include "arena/mechanics/destructible_cover.h"
#include "combat/attachments/attachment_instance.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/combat_test.h"
#include "combat/projectiles/projectile_template.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

using enum PowerupType2D;
using Behavior = BulletBehavior2D;

/// Empty space with no slow motion, and two guns far out of the way to own the shots.
class ShotsTest : public CombatTest {
protected:
    /// The height of the middle of a gun's barrel above its origin.
    static constexpr float BarrelY = 0.16f;

    ShotsTest() {
        for (ArenaWall2D* wall : World::FindAll<ArenaWall2D>()) wall->Object().DestroyImmediately();
        SlowMotion2D::EnsureInstance().enableSlowMotion = false;
        blue = Gun(0, {-50, 50});
        red = Gun(1, {50, 50});
    }

    /// It hangs where it is put.
    static GunPlayer2D& Gun(int seat, Vec2 position, float degrees = 0) {
        GunPlayer2D& gun = *Instantiate(BuildFighter, position, degrees).Get<GunPlayer2D>();
        gun.Initialize(seat, Core::LocalPlayerAppearance::Palette[seat], CombatTeam2D::VersusTeamId(seat));
        gun.Body().type = BodyType::Kinematic;
        return gun;
    }

    static PowerupInventory2D& Inventory(const GunPlayer2D& gun) { return *gun.Object().Get<PowerupInventory2D>(); }

    static BoxCollider& Wall(Vec2 center, Vec2 size = {0.22f, 10}) {
        SceneObject& wall = SceneObject::Create("Wall");
        wall.SetPosition(center);
        wall.Add<ArenaWall2D>();
        return wall.Add<BoxCollider>(size);
    }

    static Ref<DestructibleCover2D> Cover(Vec2 center, int durability) {
        SceneObject& object = SceneObject::CreateInactive("Cover");
        object.SetPosition(center);
        object.Add<SpriteRenderer>(Sprite::Load("art/fighter/GunFull2D"));
        object.Add<BoxCollider>(Vec2{0.5f, 2});
        auto& cover = object.Add<DestructibleCover2D>();
        cover.maxDurability = durability;
        object.SetActive(true);
        return cover;
    }

    /// A standard shot of speed 10 flies at 15 units a second.
    static Ref<Bullet2D> Shoot(const GunPlayer2D& owner, Vec2 position, Vec2 direction,
                               Behavior behavior = Behavior::Standard, float speed = 10) {
        return Bullet2D::Spawn({.owner = owner.Object(),
                                .direction = direction,
                                .speed = speed,
                                .behavior = behavior,
                                .sourceTemplate = BuildProjectile},
                               position);
    }

    Ref<GunPlayer2D> blue, red;
};

} // namespace Wexmoral::TwoD
