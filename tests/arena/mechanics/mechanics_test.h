/*
 * Gives each mechanics test a fresh map and short helpers to put pieces, fighters and shots on it.
 * Static state is cleared first, then the map is created, and pieces are built from JSON beneath
 * it. Nothing moves until the test runs simulated time, so a scene can be set up completely before
 * anything acts.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "arena/maps/arena_map_definition.h"
#include "arena/mechanics/map_mechanic_variant_controller.h"
#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/piece_factory.h"
#include "combat/fighter/combat_duel_filter.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/fighter_template.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/tuning.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/projectile_template.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"

namespace Wexmoral::TwoD {

/// An empty map without walls, for pieces, weightless fighters and shots.
class MechanicsTest : public EngineTest {
protected:
    MechanicsTest() {
        // This state is static and outlives a test. Without the resets, a variant turn taken in
        // one test would shift the order seen in the next.
        Bullet2D::ResetActiveBullets();
        Bullet2D::ConfigureProjectilePhysicsBeforeSceneLoad();
        GunPlayer2D::ResetActiveInstances();
        CombatDuelFilter2D::Clear();
        MapMechanicVariantController2D::ResetVisitRotation();
        map = SceneObject::Create("Map");
        map->Add<ArenaMapDefinition2D>();
    }

    SceneObject& Build(std::string_view json) { return BuildPiece(nlohmann::json::parse(json), *map); }

    /// Builds a piece and switches it on.
    template <class T>
    T& Place(std::string_view json) {
        // The JSON has to describe a piece that holds a T, since the result is dereferenced
        // straight away.
        T& piece = *Build(json).GetInChildren<T>();
        if constexpr (std::is_base_of_v<MapPlaytestMechanism2D, T>) piece.SetMapActive(true);
        return piece;
    }

    GunPlayer2D& Fighter(Vec2 position) {
        constexpr Color colors[] = {{0.1f, 0.6f, 1}, {1, 0.2f, 0.2f}, {1, 0.9f, 0.1f}, {0.2f, 1, 0.3f}};
        // The index picks the colour and the team. Colours repeat from the fifth fighter on.
        const int index = fighters++;
        GunPlayer2D& gun = *Instantiate(BuildFighter, position).Get<GunPlayer2D>();
        gun.Initialize(index, colors[index % std::size(colors)], CombatTeam2D::VersusTeamId(index));
        // The tuning is held by shared pointer, so a copy is changed to leave other holders alone.
        // The body gets 0 too, as it keeps a scale of its own.
        const auto weightless = std::make_shared<TwoDTuning>(*gun.tuning);
        weightless->gravityScale = 0;
        gun.tuning = weightless;
        gun.Body().gravityScale = 0;
        return gun;
    }

    /// It flies at 15 units a second.
    static Ref<Bullet2D> Shoot(Vec2 position, Vec2 direction, std::uint32_t shotId = 0) {
        // The speed passed in is not the flight speed, so tests reckon with 15: a shot covers 3
        // units in 0.2 s.
        return Bullet2D::Spawn(
            {.direction = direction, .speed = 10, .shotId = shotId, .sourceTemplate = BuildProjectile}, position);
    }

    static void Kill(GunPlayer2D& gun) { gun.Health().DefeatForDebug(Vec2::Up); }

    Ref<SceneObject> map;
    int fighters = 0;
};

} // namespace Wexmoral::TwoD
