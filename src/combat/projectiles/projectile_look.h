#pragma once

#include <optional>

#include "combat/projectiles/bullet_behavior.h"
#include "engine/math/color.h"

namespace Wexmoral {
class SceneObject;
class SpriteRenderer;
class TrailRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

struct BulletShot;

/// The versus player whose colour a shot wears.
struct ProjectileIdentity {
    int playerIndex;
    Color color;
};

/// The colours of a shot's body, trail and sparks.
class ProjectileLook {
public:
    /// Nothing for anyone but a versus player.
    static std::optional<ProjectileIdentity> ResolveIdentity(const SceneObject* owner, int teamId);
    /// Brighter with the charge.
    static Color IdentityPrimaryColorFor(Color identityColor, int playerIndex, float charge01);
    /// The seat's own hue (blue, red, yellow, green) at the brightness of `color`.
    static Color DisplayColorFor(Color color, int playerIndex);
    static Color FunctionalAccentColorFor(ProjectileColorSemantic2D semantic);

    ProjectileLook(const BulletShot& styledShot, std::optional<ProjectileIdentity> ownerIdentity)
        : shot(styledShot), identity(ownerIdentity) {}

    Color PrimaryColor() const;
    void ApplyTo(SpriteRenderer& body) const;
    /// Starts the trail afresh.
    void ApplyTo(TrailRenderer& trail) const;

private:
    Color Tinted(float blendWithoutIdentity) const;
    Color TailColor() const;

    const BulletShot& shot;
    std::optional<ProjectileIdentity> identity;
};

} // namespace Wexmoral::TwoD
