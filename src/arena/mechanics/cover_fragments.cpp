/*
 * Builds the debris of a broken cover as rigid bodies that copy its sprite, material and colour.
 * Both entry points make a holder under the map that removes itself, place each fragment through
 * one shared spawning step, set its motion and hand it to a fading component. The cover itself is
 * only read, so hiding and removing it is left to the caller.
 */
#include "arena/mechanics/cover_fragments.h"

#include <fmt/core.h>

#include "arena/maps/arena_map_definition.h"
#include "arena/mechanics/map_geometry_size.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "feel/effects/cover_fragment_fade.h"
#include "feel/effects/sprite_fade_destroy.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float ShatterImpulse = 5;
constexpr float ShatterTorque = 320;
constexpr float ShatterLifetime = 1.5f;
constexpr int ShardSortingOrder = 7;
constexpr float QuarterLifetime = 1.2f;

/// Debris goes under the map's root, so that it slides away with the map. Null for a cover outside any map.
SceneObject* CreateHolder(const SceneObject& cover, float lifetime) {
    const auto* map = cover.GetInParents<ArenaMapDefinition2D>();
    if (!map) return nullptr;

    // The holder undoes the map's scale, so that a fragment's local scale is also its world scale:
    // under a map scaled by 2 the holder gets 0.5. A scale near zero yields 1 instead of a huge
    // quotient.
    const auto inverse = [](float scale) { return std::abs(scale) > 1e-4f ? 1 / scale : 1; };
    const Vec2 mapScale = map->Object().WorldScale();
    SceneObject& holder = map->Object().CreateChild("CoverFragments");
    holder.SetLocalScale({inverse(mapScale.x), inverse(mapScale.y)});
    holder.Destroy(lifetime + 0.05f);
    return &holder;
}

struct Fragment {
    int index;
    Vec2 place; ///< in fractions of the body's size, from its centre
    float turn;
    Vec2 scale;
    int sortingOrder;
};

RigidBody& Spawn(const SpriteRenderer& body, SceneObject* holder, const Fragment& fragment) {
    const SceneObject& cover = body.Object();
    SceneObject& object = SceneObject::Create(fmt::format("CoverFragment_{:02}", fragment.index), holder);
    object.SetPose(cover.TransformPoint(fragment.place * body.LocalSize()), cover.Rotation() + fragment.turn);
    object.SetLocalScale(fragment.scale);
    object.Add<SpriteRenderer>(body.sprite, fragment.sortingOrder, body.material).color = body.color;
    auto& rigidBody = object.Add<RigidBody>();
    rigidBody.angularDrag = 0.2f;
    return rigidBody;
}

/// Every fourth shard is a splinter.
Vec2 ShardSize(Vec2 cell, int index) {
    const Vec2 size = cell * Vec2{Random::Range(0.55f, 0.72f), Random::Range(0.72f, 0.94f)};
    return index % 4 == 3 ? size * Vec2{Random::Range(0.48f, 0.68f), Random::Range(0.52f, 0.72f)} : size;
}

} // namespace

void CoverFragments::Shatter(const SpriteRenderer& body, int count, Vec2 direction) {
    // The grid is laid out with x along the cover's longer side.
    const Vec2 scale = Abs(MapGeometrySize2D::EffectiveSpriteScale(body));
    // Swapping x and y is its own inverse, so the same lambda takes the size into grid space and
    // brings places and scales back out.
    const auto lengthwise = [upright = scale.x <= scale.y](Vec2 v) { return upright ? Vec2{v.y, v.x} : v; };
    const Vec2 size = lengthwise(scale);
    const int pairs = (count + 1) / 2;
    // Two rows need at least 8 shards and cells that are not too long. Eight shards on a 4 by 1
    // cover give 4 pairs and 1 <= 4, so a 4 by 2 grid; on 20 by 0.5 they give 5 > 2, so one row of
    // 8. With two rows, an odd count leaves the last cell empty.
    const int rows = count >= 8 && size.x / pairs <= 8 * (size.y / 2) ? 2 : 1;
    const Vec2 grid{static_cast<float>(rows == 2 ? pairs : count), static_cast<float>(rows)};

    SceneObject* holder = CreateHolder(body.Object(), ShatterLifetime);
    for (int i = 0; i < count; ++i) {
        const Vec2 jitter{Random::Range(-0.12f, 0.12f), Random::Range(-0.12f, 0.12f)};
        const Vec2 cell{static_cast<float>(i / rows), static_cast<float>(i % rows)};
        // In a 4 by 2 grid the first shard, before jitter, sits at (0.5 / 4 - 0.5, 0.5 / 2 - 0.5)
        // = (-0.375, -0.25) of the body's size.
        RigidBody& shard = Spawn(body, holder,
                                 {.index = i,
                                  .place = lengthwise((cell + Vec2::Half + jitter) / grid - Vec2::Half),
                                  .turn = Random::Range(0, 360),
                                  .scale = lengthwise(ShardSize(size / grid, i)),
                                  .sortingOrder = std::max(body.sortingOrder + 2, ShardSortingOrder)});
        shard.gravityScale = 0;
        shard.linearDrag = 0.25f;
        // The random offset stays shorter than the unit direction, so no shard flies back against
        // the hit.
        const Vec2 heading = (direction + Random::InsideUnitCircle() * 0.85f).DirectionOr(direction);
        shard.AddImpulse(heading * (ShatterImpulse * Random::Range(0.7f, 1.3f)));
        shard.AddAngularImpulse(Random::Range(-ShatterTorque, ShatterTorque));
        shard.Object().Add<SpriteFadeDestroy2D>().Initialize(ShatterLifetime);
    }
}

void CoverFragments::Quarter(const SpriteRenderer& body, Vec2 direction, Vec2 hitPoint) {
    SceneObject* holder = CreateHolder(body.Object(), QuarterLifetime);
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Even indices go left and odd ones right, the first two below the centre. The turns are
        // -6, -2, 2 and 6 degrees, and a scale of 0.46 instead of 0.5 leaves narrow gaps.
        RigidBody& quarter = Spawn(body, holder,
                                   {.index = i,
                                    .place = {0.25f * side, i < 2 ? -0.25f : 0.25f},
                                    .turn = (i - 1.5f) * 4,
                                    .scale = Abs(MapGeometrySize2D::EffectiveSpriteScale(body)) * 0.46f,
                                    .sortingOrder = body.sortingOrder + 1});
        quarter.gravityScale = 0.62f;
        quarter.linearDrag = 0.18f;
        quarter.velocity = direction * 0.9f + (quarter.Position() - hitPoint).Normalized() * 1.2f + Vec2{0, 0.65f};
        // This gives -90, 124, -158 and 192, so the left and right quarters spin opposite ways and
        // no two equally fast.
        quarter.angularVelocity = side * (90 + 34 * i);
        quarter.Object().Add<CoverFragmentFade2D>().Initialize(QuarterLifetime);
    }
}

} // namespace Wexmoral::TwoD
