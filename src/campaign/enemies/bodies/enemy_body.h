#pragma once

#include <string_view>
#include <vector>

#include "campaign/enemies/enemy_archetype.h"
#include "campaign/enemies/enemy_variants.h"
#include "engine/base/signal.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// What an enemy's body is built from.
struct EnemyBlueprint {
    CampaignEnemyType2D type; ///< normalised
    CampaignEnemySize2D size;
    const EnemyArchetype2D& archetype; ///< a blank one for an enemy that has none

    float Scale() const { return CampaignEnemyVariants2D::VisualScale(type, size); }
};

/// The look, shape and armament that make a fighter one kind of enemy. Constructing one builds it onto the gun.
class EnemyBody {
public:
    static constexpr int PermanentCharges = 1'000'000;

    virtual ~EnemyBody() = default;

    /// Takes off what the next body would not replace.
    virtual void Dismantle();
    virtual void SetMirrored(bool mirrored);
    /// Faces that way, at that rotation, and stops its spin.
    void SetPose(bool mirrored, float degrees);

protected:
    struct Shape {
        std::string_view partId;
        std::vector<Path> paths; ///< as the enemy faces +x
    };

    struct PartLook {
        SpritePtr sprite;
        int sortingOrder;
        float tintInfluence = 1;
        bool whiteTintOnly = false;
    };

    /// Leaves the gun at its size, with these colliders and nothing to show.
    EnemyBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint, const std::vector<Shape>& shapes);

    /// Draws a sprite on the collider of that id.
    SpriteRenderer& ShowPart(std::string_view partId, const PartLook& look);
    void SetSurface(float tintInfluence, float accentStrength);
    void SetMuzzle(Vec2 localPosition);

    GunPlayer2D& gun;
    std::vector<Ref<SpriteRenderer>> parts;

private:
    /// A wound that the enemy survives flashes the whole gun white.
    void FlashOnWound(int healthLeft);

    int shownHealth;
    Connection wounds;
};

} // namespace Wexmoral::TwoD
