#pragma once

#include <array>

#include "arena/arena_stage.h"
#include "arena/bounds/arena_bounds.h"
#include "arena/maps/arena_map_manager.h"
#include "combat/fighter/fighter_startup.h"
#include "combat/projectiles/bullet.h"
#include "feel/effects/screen/arena_camera.h"
#include "support/engine_test.h"

namespace Wexmoral::TwoD {

/// The arena scene with its map manager and four spawn points, and no fighter yet. The parameter is whether it is on
/// a phone.
class ArenaStageTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    ArenaStageTest() {
        options.phone = GetParam();
        if (options.phone) options.screenSize = {390, 844};
        RestartEngine();
        ResetFighterStatics();
        Bullet2D::ResetActiveBullets();
        Bullet2D::ConfigureProjectilePhysicsBeforeSceneLoad();
        ArenaBounds2D::ResetConfiguredPhysicalBounds();
        CreateArenaCamera();
        manager = BuildArenaStage();
        for (Ref<SceneObject>& spawn : spawns) spawn = SceneObject::Create("Spawn");
    }

    Ref<ArenaMapManager2D> manager;
    std::array<Ref<SceneObject>, 4> spawns;
};

} // namespace Wexmoral::TwoD
