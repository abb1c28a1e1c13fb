#pragma once

#include "engine/math/rect.h"

namespace Wexmoral {
class SceneObject;
}

namespace Wexmoral::TwoD {

class ArenaMapDefinition2D;
class MapPlaytestMechanism2D;

/// Maps and levels are authored in landscape. On phones this carries them into the portrait arena.
namespace MobileArenaLayout2D {

constexpr Vec2 AuthoredArenaSize{17, 9.6f};
constexpr Vec2 ArenaSize{9.6f, 16};
constexpr Vec2 PositionScale = ArenaSize / AuthoredArenaSize;
/// What backdrops and bridges must cover.
constexpr float MapVisualHeight = 18;
constexpr float BalanceScale = 0.8f;

bool Active();

/// Of a point relative to the arena's centre.
constexpr Vec2 MapPosition(Vec2 source) {
    return source * PositionScale;
}
constexpr Rect MapPowerupArea(const Rect& source) {
    return Rect::FromCorners(MapPosition(source.Min()), MapPosition(source.Max()));
}
/// `MapPosition` for whichever layout is in effect.
Vec2 EncounterPosition(Vec2 source);
float PowerupFallStartY(const Rect& mappedArea, float authoredFallHeight, float arenaTop);
Vec2 TransitionSize(float slideDistance);

/// The actor's position, moved sideways until all of it is inside the arena that is centred on `arenaOffset`.
Vec2 FitPortraitEnemyOpeningPosition(const SceneObject& actor, Vec2 arenaOffset);

bool KeepsCircularShape(const MapPlaytestMechanism2D* mechanism);
/// Remaps a map that has just been built and has not woken yet. A second call does nothing.
void Apply(ArenaMapDefinition2D& map, float slideDistance);

} // namespace MobileArenaLayout2D

namespace MobileArenaFraming2D {

constexpr float HorizontalMargin = 0.8f;
constexpr float VerticalMargin = 4.8f;

/// The camera size at which the portrait arena, with its margins, fits the centred part of the safe area.
float CalculateOrthographicSize(float cameraAspect, const Rect& viewportPixels, const Rect& safeAreaPixels);

} // namespace MobileArenaFraming2D
} // namespace Wexmoral::TwoD
