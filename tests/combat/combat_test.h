/*
 * Gives combat tests a clean arena and guns that can be fired by key. The constructor first resets
 * the static state of time control, effects, fighters and bullets, then sets up a camera with
 * bloom and four walls. AddGun hands out rising player indices, and that one index selects colour,
 * team, keyboard scheme and the key that SetKey posts. Key events are only queued, so a frame has
 * to run before a gun reacts to them.
 */
#pragma once

#include <vector>

#include "arena/bounds/arena_wall.h"
#include "combat/attachments/melee_blade_clash.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/fighter_startup.h"
#include "combat/fighter/fighter_template.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/player_input.h"
#include "combat/fighter/tuning.h"
#include "combat/projectiles/bullet.h"
#include "combat/weapon/repulsor_particle_burst.h"
#include "combat/weapon/weapon.h"
#include "core/appearance/local_player_appearance.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "feel/effects/battle_feedback.h"
#include "feel/effects/heavy_core_impact_vfx.h"
#include "feel/effects/neon_vfx.h"
#include "feel/effects/screen/shockwave_distortion.h"
#include "feel/effects/screen/visual_debug_tuning.h"
#include "feel/effects/strong_impact_feedback.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "support/engine_test.h"

namespace Wexmoral::TwoD {

/// Guns in an empty, walled arena under the game's bloom, each on its own key.
class CombatTest : public EngineTest {
protected:
    // Half the free space inside the walls: their inner faces lie at x = ±8.28 and y = ±4.58,
    // which tests use to place guns near a wall.
    static constexpr Vec2 InnerHalfSize{8.28f, 4.58f};
    static constexpr float WallThickness = 0.22f;
    // Indexed by player like PlayerInput::KeyboardSchemes, so the order has to match: an entry
    // must be the fire key of the scheme with the same index.
    static constexpr Key FireKeys[] = {Key::Space, Key::Enter, Key::Q, Key::P};

    CombatTest() {
        // Comes before any object is created, so that nothing built here starts from the state an
        // earlier test left in the statics.
        ResetStatics();
        camera = SceneObject::Create("Camera").Add<Camera>();
        camera->orthographicSize = 5.6f;
        camera->backgroundColor = {0.012f, 0.018f, 0.04f};
        camera->bloom.active = true;
        camera->Object().Add<VisualDebugTuning2D>();

        // Half a thickness beyond the inner face is the middle of a wall: 8.28 + 0.11 = 8.39 and
        // 4.58 + 0.11 = 4.69. The full outer size is 17 by 9.6, so the walls overlap at the
        // corners and leave no gap.
        const Vec2 center = InnerHalfSize + Vec2::Splat(WallThickness / 2);
        const Vec2 outer = InnerHalfSize * 2 + Vec2::Splat(WallThickness * 2);
        AddWall("ArenaWall_Left", {-center.x, 0}, {WallThickness, outer.y});
        AddWall("ArenaWall_Right", {center.x, 0}, {WallThickness, outer.y});
        AddWall("ArenaWall_Bottom", {0, -center.y}, {outer.x, WallThickness});
        AddWall("ArenaWall_Top", {0, center.y}, {outer.x, WallThickness});
    }

    /// The next versus player. Only the first four have a key.
    GunPlayer2D& AddGun(Vec2 position = {}, float degrees = 0) {
        const int index = gunCount++;
        const auto& palette = Core::LocalPlayerAppearance::Palette;
        SceneObject& object = Instantiate(BuildFighter, position, degrees);
        if (index < std::ssize(FireKeys)) object.Get<PlayerInput>()->Pair(PlayerInput::KeyboardSchemes[index], {});

        GunPlayer2D& gun = *object.Get<GunPlayer2D>();
        // The remainder starts the palette again when there are more guns than colours.
        gun.Initialize(index, palette[index % palette.size()], CombatTeam2D::VersusTeamId(index));
        return gun;
    }

    /// One that stays where it is until something pushes it.
    GunPlayer2D& AddFloatingGun(Vec2 position = {}, float degrees = 0) {
        GunPlayer2D& gun = AddGun(position, degrees);
        Retune(gun).gravityScale = 0;
        return gun;
    }

    /// Gives a gun a copy of its tuning, to be changed.
    static TwoDTuning& Retune(GunPlayer2D& gun) {
        // Gun and weapon hold a pointer each, so both must move to the same copy, or they would
        // act on different values. Other guns keep theirs. A second call copies the present
        // values, and the reference from the first call then no longer affects the gun.
        const auto tuning = std::make_shared<TwoDTuning>(*gun.tuning);
        gun.tuning = gun.Weapon().tuning = tuning;
        return *tuning;
    }

    /// Takes effect in the next frame.
    static void SetKey(const GunPlayer2D& gun, bool down) {
        Input::Get().PostButton(Input::Keys().id, static_cast<int>(FireKeys[gun.PlayerIndex()]), down);
    }

    /// Holds the gun's key that long, and returns after the frame in which it is released.
    void PressFire(const GunPlayer2D& gun, double holdSeconds = 0) {
        // Without a hold time, press and release are both queued before the single frame, in that
        // order, and the gun handles a complete tap in it.
        SetKey(gun, true);
        if (holdSeconds > 0) RunSeconds(holdSeconds);
        SetKey(gun, false);
        RunFrames();
    }

    Ref<Camera> camera;

private:
    static void ResetStatics() {
        GameplayTimeController2D::ResetStaticState();
        SlowMotion2D::ResetStaticState();
        FirstKillFocus2D::ResetStaticState();
        BattleFeedback2D::ResetStatics();
        HeavyCoreImpactVfx2D::ResetStaticState();
        NeonVfx2D::ResetPools();
        ShockwaveDistortion2D::ResetState();
        StrongImpactFeedback2D::ResetStaticState();
        ResetFighterStatics();
        RepulsorParticleBurst2D::ResetPool();
        MeleeBladeClash2D::ResetStaticState();
        Bullet2D::ResetActiveBullets();
        Bullet2D::ConfigureProjectilePhysicsBeforeSceneLoad();
    }

    static void AddWall(std::string name, Vec2 center, Vec2 size) {
        SceneObject& wall = SceneObject::Create(std::move(name));
        wall.SetPosition(center);
        wall.Add<BoxCollider>(size);
        wall.Add<ArenaWall2D>();
    }

    // The index of the next gun. The fixture is built anew for each test, so numbering starts at 0
    // again.
    int gunCount = 0;
};

} // namespace Wexmoral::TwoD
