#pragma once

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

class Bumper2D;
class ClockworkShutter2D;
class DestructibleCover2D;
class MapBulletCurtain2D;
class MapBulletDeflector2D;
class MapBunker2D;
class MapForceField2D;
class MapGravityWell2D;
class MapKineticPulse2D;
class MapMomentumBalance2D;
class MapOverloadScreen2D;
class MapPhaseBarrier2D;
class MapTimeLens2D;
class MapTournamentGate2D;
class RotatingPlatform2D;

// Each of these makes an empty, inactive object into a whole piece: colliders, art and a wired mechanic. The caller
// tunes the mechanic and then activates the object.

void BuildWall(SceneObject& root, Vec2 size, Color color);
DestructibleCover2D& BuildCover(SceneObject& root, Vec2 size, Color color, int durability);
/// For a wall or a cover that has been built.
RotatingPlatform2D& MakeRotating(SceneObject& root);
/// It starts from where the object stands; `farPoint` is in the parent's space.
ClockworkShutter2D& BuildShutter(SceneObject& root, Vec2 size, Color color, Vec2 farPoint);
MapPhaseBarrier2D& BuildPhaseBarrier(SceneObject& root, Vec2 size, Color color);
MapOverloadScreen2D& BuildOverloadScreen(SceneObject& root, Color color);
MapMomentumBalance2D& BuildBalance(SceneObject& root, Color color);
MapTournamentGate2D& BuildTournamentGate(SceneObject& root, Color color);
/// Its back lies on the object's origin, and it faces +x.
MapBunker2D& BuildBunker(SceneObject& root, Color color);

Bumper2D& BuildBumper(SceneObject& root, float radius, Color color);
MapBulletCurtain2D& BuildCurtain(SceneObject& root, float length, Color color);
/// The object becomes the rail's frame, and the rail its child.
MapBulletDeflector2D& BuildDeflector(SceneObject& root, Vec2 size, Color color);

MapGravityWell2D& BuildGravityWell(SceneObject& root, float radius, Color color);
MapKineticPulse2D& BuildKineticPulse(SceneObject& root, float radius, Color color);
MapTimeLens2D& BuildTimeLens(SceneObject& root, float radius, Color color);
MapForceField2D& BuildForceField(SceneObject& root, Vec2 size, Color color);

} // namespace Wexmoral::TwoD
