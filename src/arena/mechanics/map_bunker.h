#pragma once

#include <optional>

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"
#include "engine/base/signal.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// A fixed turret that takes in a fighter who touches it, and gives it a second hit point and a few sweeping shots.
class MapBunker2D final : public MapPlaytestMechanism2D {
public:
    enum class ReleaseReason { NonLethalHit, Death, AmmoDepleted, Transition, Lifecycle };

    static constexpr std::string_view MountedMuzzleName = "CannonMuzzle";
    static constexpr int DefaultAmmoCapacity = 8;

    Ref<Collider> entryTrigger;
    Ref<SceneObject> occupantSocket; ///< faces the middle of the sweep, which is also the way out
    ObjectTemplate mountedShellTemplate;
    Ref<SceneObject> emptyShell; ///< shown while nobody is inside
    TintedSprite fixedDome;
    float phaseOffset01 = 0;
    float sweepArcDegrees = 160;
    float sweepHalfCycleSeconds = 1.85f;
    float ejectDistance = 1.15f;
    float ejectSpeed = 1.6f;
    int ammoCapacity = DefaultAmmoCapacity;

    int AmmoCapacity() const { return std::max(1, ammoCapacity); }
    int RemainingAmmo() const { return AmmoCapacity() - shotsFired; }
    bool IsAmmoDepleted() const { return RemainingAmmo() <= 0; }
    bool IsOccupied() const { return occupancy.has_value(); }
    bool IsDestroyed() const { return destroyed; }

    // These do nothing unless the fighter is the occupant.
    void OnOccupantShotFired(GunPlayer2D& fighter);
    void ReleaseOccupantForTransition(GunPlayer2D& fighter);
    void ReleaseOccupantForLifecycle(GunPlayer2D& fighter);

private:
    /// Who is inside, and what they get back when they leave.
    struct Occupancy {
        Ref<GunPlayer2D> fighter;
        Ref<RigidBody> body;
        BodyType previousBodyType;
        bool previousFreezeRotation;
        float previousGravityScale;
        bool previousVisualMirrored;
        Ref<SceneObject> shell = nullptr;
        int observedHealth = 0;
        bool pendingNonLethalRelease = false;
        Connection healthChanged = {};
        Connection died = {};
    };

    void OnMapActiveChanged(bool active) override;
    void OnPhysicsStep() override;
    void OnDisable() override { Release(ReleaseReason::Lifecycle); }

    bool IsUsable() const { return IsMapActive() && !destroyed && !IsAmmoDepleted(); }
    bool Holds(const GunPlayer2D& fighter) const;
    bool FacesLeft() const;
    float MountedAngle() const;
    GunPlayer2D* NearestCandidate() const;
    void Mount(GunPlayer2D& fighter);
    void WatchHealth(GunPlayer2D& fighter);
    void AttachShell(GunPlayer2D& fighter);
    void Release(ReleaseReason reason);
    void LetGo(const Occupancy& stay, ReleaseReason reason) const;
    void ShowVacant();

    std::optional<Occupancy> occupancy;
    MaterialPtr claimedDomeMaterial; ///< the dome keeps its last occupant's colour
    int shotsFired = 0;
    bool destroyed = false;
    float sweepPhase = 0; ///< radians
    float sweepDirection = 1;
};

} // namespace Wexmoral::TwoD
