#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/gravity.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral {

struct QueryFilter {
    std::uint32_t layerMask = ~0u;
    bool triggers = true;
};

struct CastHit {
    Collider* collider; ///< good until the end of the frame
    float distance;     ///< 0 for one that overlaps at the start
    Vec2 point;
    Vec2 normal; ///< of the collider's surface; against the cast for a starting overlap
};

/// Queries see the colliders that are simulating, exactly as they are now. Casts return every hit, one for a
/// collider, nearest first; a hit at the very end counts. Directions need not be normalised.
namespace Physics {

std::vector<CastHit> Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter = {});
std::vector<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, QueryFilter filter = {});
std::vector<CastHit> BoxCast(Vec2 origin, Vec2 size, float degrees, Vec2 direction, float distance,
                             QueryFilter filter = {});
/// Casts all of a body's enabled colliders, against everything else.
std::vector<CastHit> BodyCast(const RigidBody& body, Vec2 direction, float distance, QueryFilter filter = {});

std::vector<Collider*> OverlapCircle(Vec2 center, float radius, QueryFilter filter = {});
std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size, float degrees = 0, QueryFilter filter = {});

// These affect contacts, not queries.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);

} // namespace Physics
} // namespace Wexmoral
