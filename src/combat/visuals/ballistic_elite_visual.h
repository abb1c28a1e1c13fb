#pragma once

#include <array>

#include "core/progress/campaign_attachment.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "feel/powerup_type.h"

namespace Wexmoral {
class SpriteRenderer;
}

namespace Wexmoral::TwoD {

/// The marker on the weapon of an enemy whose shots are modified: a badge, the modifier's icon and a stripe in the
/// enemy's colour.
class BallisticEliteVisual2D final : public Component {
public:
    static constexpr Color EliteAccentColor = Color::FromBytes(214, 255, 74);
    static constexpr Color EliteGraphiteColor{0.025f, 0.045f, 0.05f, 0.98f};
    /// The modifiers that change a projectile.
    static constexpr std::array AllowedBallisticTypes = {PowerupType2D::Shotgun,       PowerupType2D::Laser,
                                                         PowerupType2D::HeavyCore,     PowerupType2D::Afterburn,
                                                         PowerupType2D::Fragmentation, PowerupType2D::Ricochet};

    static bool IsAllowedBallisticType(PowerupType2D type);
    static constexpr Color IconColorFor(PowerupType2D) { return Color::White; }

    /// Any other modifier clears the marker, with a warning.
    void Configure(PowerupType2D type, Color enemyIdentityColor = Color::White, bool elite = true);
    /// Any other attachment clears the marker.
    void Configure(Core::CampaignAttachmentType type, Color enemyIdentityColor, bool elite = true);
    void ClearMarker();

    bool IsConfigured() const { return configured; }
    PowerupType2D BallisticType() const { return ballisticType; }
    Color IdentityColor() const { return identityColor; }
    Color IconColor() const { return configured ? IconColorFor(ballisticType) : Color::Clear; }
    SceneObject* MarkerTransform() const { return marker; }
    SpriteRenderer* IconRenderer() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void BuildMarker();
    void Anchor();

    Ref<SceneObject> marker;
    Ref<SpriteRenderer> badge;
    Ref<SpriteRenderer> icon;
    Ref<SpriteRenderer> stripe;
    PowerupType2D ballisticType = PowerupType2D::TripleShot;
    Color identityColor = Color::White;
    bool configured = false;
    double nextAnchorRefresh = 0;
};

} // namespace Wexmoral::TwoD
