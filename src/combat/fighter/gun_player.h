#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"
#include "engine/math/color.h"
#include "engine/math/polygon.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class LineRenderer;
class PolygonCollider;
class RigidBody;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class BunkerSeat;
class FireControl;
class GunBody;
class GunColliders;
class Health2D;
class MapBunker2D;
class TwoDTuning;
class Weapon2D;

/// A fighter: a gun that moves only by its own recoil. It sits on the gun's root object beside the rigid body, the
/// health, the team, the weapon and the body visual; `BuildFighter` puts them together.
class GunPlayer2D final : public Component, public ContactListener {
public:
    static constexpr float BodyScaleMultiplier = 1.25f;
    static constexpr float PhoneBodyScaleMultiplier = 1.125f;
    static constexpr std::string_view CollisionPartsRootName = "CollisionParts";

    // The opaque boxes of the standard gun's two sprites.
    static constexpr Vec2 DefaultBodyAlphaBoundsSize{0.734375f, 0.125f};
    static constexpr Vec2 DefaultBodyAlphaBoundsOffset{0.00390625f, 0.12890625f};
    static constexpr Vec2 DefaultGripAlphaBoundsSize{0.1640625f, 0.2578125f};
    static constexpr Vec2 DefaultGripAlphaBoundsOffset{0, 0.015625f};

    /// A press or release of a fighter's fire control produced a shot. `FireForAI` does not raise it.
    static inline Signal<GunPlayer2D&> AnyPlayerShotFired;

    /// The enabled fighters, in the order in which they were enabled.
    static std::vector<GunPlayer2D*> ActiveInstances();
    static void CopyActiveInstances(std::vector<Ref<GunPlayer2D>>& destination);
    /// Rises whenever a fighter is enabled or disabled.
    static int ActiveInstanceVersion();
    /// Start-up hook.
    static void ResetActiveInstances();

    GunPlayer2D();
    ~GunPlayer2D() override;

    /// Never null: the shipped tuning unless replaced.
    std::shared_ptr<const TwoDTuning> tuning;
    Ref<SpriteRenderer> bodyRenderer;
    Ref<SpriteRenderer> gripRenderer;
    Ref<LineRenderer> aimLine;

    // Identity

    /// Readies the gun for a fight: colour, team, full health, no charge and, for indices 0 to 3, the saved face.
    void Initialize(int index, Color color, int teamId);
    int PlayerIndex() const { return playerIndex; }
    Color PlayerColor() const { return playerColor; }
    int TeamId() const;
    Health2D& Health() const;
    Weapon2D& Weapon() const;
    RigidBody& Body() const;

    bool VisualMirrored() const { return visualMirrored; }
    /// Makes the gun face its own −x, with its muzzles, colliders, attachments and centre of mass.
    void SetVisualMirrored(bool mirrored);

    // Fire control

    bool ControlsLocked() const;
    /// Locking drops a charge without a shot.
    void SetControlLocked(bool locked);
    /// The button of a touch zone or a scripted player. It works beside the fire action.
    void SetVirtualFirePressed(bool pressed);
    /// Lets go of that button without a shot.
    void CancelVirtualFire();
    /// Fires at once, even while the controls are locked.
    bool FireForAI(float charge01);
    float ChargeHoldDurationForAI(float charge01) const;
    void CancelChargeForWeaponDisruption();
    float DebugCharge01() const;
    void PlayShotHaptic(float charge01) const;

    // The tutorial shows a growing aim line while the game stands still. Times are unscaled.

    void BeginTutorialAimPreview(double realtime);
    void UpdateTutorialAimPreview(double realtime);
    /// Goes on as a real charge that has been held for as long.
    void CommitTutorialAimPreviewToCharge(double realtime);
    void CancelTutorialAimPreview();
    bool TutorialAimPreviewActive() const;
    bool TutorialAimLineVisible() const;

    // Body

    bool AllowsRecoilMotion() const { return !IsBunkerMounted(); }
    /// As it was before the latest physics step's contacts.
    Vec2 VelocityBeforePhysics() const;
    float AppliedPhoneBodyScale() const { return appliedPhoneBodyScale; }
    /// Enlarges the gun for the phone layout, once.
    void ApplyPhoneBodyScale(bool phoneLayout);
    /// Takes the centre of mass and the inertia from the structural colliders. Attachments never count.
    void RefreshBaseBodyMassProperties();
    void RestoreBaseBodyMassProperties();
    void ApplyDebugGunFeelPreset();

    // Colliders

    /// The standard gun's "Body" and "Grip".
    void ConfigureDefaultPlayerColliderProfile();
    void ClearStructuralColliderProfile();
    /// Outlines as the gun faces +x. Null for a blank id.
    PolygonCollider* ConfigureCustomColliderPart(std::string_view partId, std::vector<Path> paths, bool solid = true);
    PolygonCollider* ConfigureCustomColliderPart(std::string_view partId, Path path, bool solid = true);
    void RefreshGripColliderFromSprite(Vec2 alphaBoundsSize, Vec2 alphaBoundsOffset);
    /// Between these two, which nest, the mass properties wait for the last part.
    void BeginStructuralColliderUpdate();
    void EndStructuralColliderUpdate();
    void RequestStructuralColliderRefresh();
    /// To be called after a collider has joined or left the gun.
    void RefreshBodyColliders();
    /// The id is compared without regard to case.
    PolygonCollider* GetStructuralCollider(std::string_view partId) const;
    /// The box round all that is solid, attachments included, in the world.
    std::optional<Rect> TryGetActiveSolidColliderBounds() const;

    // Bunker

    bool IsBunkerMounted() const;
    /// Hides the gun in it. Refused when it is locked, dead or in a bunker already.
    bool TryClaimBunker(MapBunker2D& bunker);
    void ClearBunkerClaim(const MapBunker2D& bunker);
    void NotifyBunkerShotFired();
    void SetBunkerMuzzleOverride(SceneObject* muzzle);
    void ReleaseFromBunkerForTransition();

    void OnCollisionEnter(const Contact& contact) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    std::unique_ptr<GunBody> physics;
    std::unique_ptr<GunColliders> colliders;
    std::unique_ptr<FireControl> fireControl;
    std::unique_ptr<BunkerSeat> bunkerSeat;

    int playerIndex = 0;
    Color playerColor = Color::White;
    bool visualMirrored = false;
    float appliedPhoneBodyScale = 1;
};

} // namespace Wexmoral::TwoD
