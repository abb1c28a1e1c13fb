/*
 * Lets one fighter at a time man the bunker. The physics step seats the nearest eligible fighter,
 * then pins it to the socket while its aim sweeps, and releases it on death or after a hit it
 * survived; shots, transitions and map changes can release it too. Everything mounting changes on
 * the fighter's body is kept in the occupancy record and put back on release. Each release goes
 * through one method, which does nothing when the bunker is vacant.
 */
#include "arena/mechanics/map_bunker.h"

#include <fmt/core.h>

#include "arena/mechanics/map_targets.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/visuals/player_visual.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

namespace {

constexpr int MountedHealth = 2;
constexpr float TieTolerance = 1e-4f; ///< of squared distances

bool MayMount(const GunPlayer2D& fighter) {
    return !fighter.ControlsLocked() && !fighter.IsBunkerMounted() && IsStillFighting(fighter);
}

void Paint(SpriteRenderer& renderer, MaterialPtr material) {
    renderer.material = std::move(material);
    renderer.color = Color::White;
}

void SetLayerOfAll(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) SetLayerOfAll(*child, layer);
}

} // namespace

void MapBunker2D::OnOccupantShotFired(GunPlayer2D& fighter) {
    if (!Holds(fighter) || !IsUsable() || Time::Scale() <= 0) return;
    // A shot fired between the hit and the release that follows it no longer counts against the
    // ammunition.
    if (fighter.Health().IsDead() || occupancy->pendingNonLethalRelease) return;

    ++shotsFired;
    // Each shot reverses the sweep, so firing also changes where the gun aims next.
    sweepDirection = -sweepDirection;
    if (IsAmmoDepleted()) Release(ReleaseReason::AmmoDepleted);
}

void MapBunker2D::ReleaseOccupantForTransition(GunPlayer2D& fighter) {
    if (Holds(fighter)) Release(ReleaseReason::Transition);
}

void MapBunker2D::ReleaseOccupantForLifecycle(GunPlayer2D& fighter) {
    if (Holds(fighter)) Release(ReleaseReason::Lifecycle);
}

void MapBunker2D::OnMapActiveChanged(bool active) {
    if (active) {
        sweepDirection = 1;
        sweepPhase = phaseOffset01 * Tau;
    } else {
        Release(ReleaseReason::Lifecycle);
    }
    // Release also sets the trigger, but returns early from a vacant bunker, so it has to be set
    // here as well.
    entryTrigger->SetEnabled(IsUsable());
}

void MapBunker2D::OnPhysicsStep() {
    if (!IsUsable()) return;
    // The phase advances by Pi per half cycle, so 2 s and a step of 0.02 s give Pi / 100. It can
    // run backwards, and wrapping keeps it within one turn.
    sweepPhase = Repeat(sweepPhase + sweepDirection * Time::Delta() * Pi / std::max(sweepHalfCycleSeconds, 0.2f), Tau);

    if (!occupancy) {
        if (GunPlayer2D* fighter = NearestCandidate()) Mount(*fighter);
    } else if (!occupancy->fighter || occupancy->fighter->Health().IsDead()) {
        Release(ReleaseReason::Death);
    } else if (occupancy->pendingNonLethalRelease) {
        // The health callback only sets a flag; the release itself waits for this step instead of
        // running in the middle of the health change.
        Release(ReleaseReason::NonLethalHit);
    } else {
        occupancy->body->Stop();
        occupancy->body->MovePosition(occupantSocket->Position());
        occupancy->body->MoveRotation(MountedAngle());
    }
}

bool MapBunker2D::Holds(const GunPlayer2D& fighter) const {
    return occupancy && occupancy->fighter == &fighter;
}

bool MapBunker2D::FacesLeft() const {
    return occupantSocket->Right().x < -0.001f;
}

/// A mirrored gun points along its own -x.
float MapBunker2D::MountedAngle() const {
    // Half the arc lies on each side: 120 degrees swing 60 either way. Less than 10 or more than
    // 90 a side is not allowed.
    const float sweep = std::sin(sweepPhase) * Clamp(sweepArcDegrees / 2, 10, 90);
    // For a socket at 180 degrees the extra half turn makes 360, which DeltaAngle brings back to 0
    // before the sweep is added.
    return DeltaAngle(0, occupantSocket->Rotation() + (FacesLeft() ? 180 : 0)) + sweep;
}

GunPlayer2D* MapBunker2D::NearestCandidate() const {
    GunPlayer2D* nearest = nullptr;
    float nearestDistance = Infinity;
    for (GunPlayer2D* fighter : FightersTouching(*entryTrigger, Touch::SolidOnly)) {
        if (!MayMount(*fighter)) continue;
        const float distance = DistanceSquared(fighter->Body().Position(), occupantSocket->Position());
        // Against the initial infinity this is false, so the first candidate is taken by distance
        // and `nearest` is not read while null. Later ties go to the lower player index.
        const bool tied = std::abs(distance - nearestDistance) <= TieTolerance;
        if (tied ? fighter->PlayerIndex() < nearest->PlayerIndex() : distance < nearestDistance) {
            nearest = fighter;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void MapBunker2D::Mount(GunPlayer2D& fighter) {
    // A refused claim leaves both fighter and bunker as they were.
    if (!fighter.TryClaimBunker(*this)) return;

    RigidBody& body = fighter.Body();
    // The record is filled before the body is changed, since it holds the values that LetGo
    // restores.
    occupancy = Occupancy{fighter, body, body.type, body.freezeRotation, body.gravityScale, fighter.VisualMirrored()};
    body.Stop();
    body.type = BodyType::Kinematic;
    body.freezeRotation = false;
    body.gravityScale = 0;

    WatchHealth(fighter);
    fighter.SetVisualMirrored(FacesLeft());
    body.SetPosition(occupantSocket->Position());
    body.SetRotation(MountedAngle());
    AttachShell(fighter);
    emptyShell->SetActive(false);
    fighter.RefreshBodyColliders();
}

void MapBunker2D::WatchHealth(GunPlayer2D& fighter) {
    Health2D& health = fighter.Health();
    health.ConfigureMaxHealth(MountedHealth, true);
    // Read and connected only after the maximum is raised, so that the raise itself is not taken
    // for a hit.
    occupancy->observedHealth = health.CurrentHealth();
    occupancy->healthChanged = health.healthChanged.Connect([this](int value) {
        // Only a fall to 1 from above counts, such as 2 to 1; a repeated 1 does not.
        if (value == 1 && occupancy->observedHealth > 1) occupancy->pendingNonLethalRelease = true;
        occupancy->observedHealth = value;
    });
    occupancy->died = health.died.Connect([this](Health2D&, Vec2) { Release(ReleaseReason::Death); });
}

void MapBunker2D::AttachShell(GunPlayer2D& fighter) {
    SceneObject& gun = fighter.Object();
    SceneObject& shell = mountedShellTemplate();
    shell.SetName(fmt::format("MountedBunkerShell_P{}", fighter.PlayerIndex() + 1));
    shell.SetParent(&gun);
    // This cancels the half turn that MountedAngle adds when facing left, so the shell still lies
    // along the socket.
    shell.SetLocalRotation(FacesLeft() ? 180 : 0);
    // Dividing by the gun's scale keeps the shell at the bunker's size: a bunker at 1 on a gun at
    // 0.5 needs 2.
    shell.SetLocalScale(Object().WorldScale() / gun.WorldScale());
    SetLayerOfAll(shell, gun.Layer());
    fighter.SetBunkerMuzzleOverride(shell.FindDescendant(MountedMuzzleName));

    // The gun's own material, so that the bunker shows its shield and its hit flash.
    const PlayerVisual2D& visual = *gun.Get<PlayerVisual2D>();
    // Kept for ShowVacant, which paints the dome with it once the gun's own material is no longer
    // used.
    claimedDomeMaterial = visual.CreateDetachedMaterial(visual.PlayerColor());
    Paint(*fixedDome.renderer, visual.RuntimeBodyMaterial());
    for (auto* part : shell.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive))
        Paint(*part, visual.RuntimeBodyMaterial());

    shell.SetActive(true);
    occupancy->shell = shell;
}

void MapBunker2D::Release(ReleaseReason reason) {
    if (!occupancy) return;
    // Vacant from here on, so that nothing the fighter does on its way out can start a second release.
    Occupancy stay = *std::exchange(occupancy, std::nullopt);
    // The handlers write to the occupancy, which is now empty, and LetGo changes the health
    // settings, so both must be disconnected first.
    stay.healthChanged.Disconnect();
    stay.died.Disconnect();
    if (stay.shell) {
        stay.shell->SetActive(false);
        stay.shell->Destroy();
    }

    // Running out of ammunition, a transition or a lifecycle release leaves the bunker standing.
    // This is set before ShowVacant, which reads it.
    destroyed = reason == ReleaseReason::NonLethalHit || reason == ReleaseReason::Death;
    sweepDirection = 1;
    ShowVacant();
    if (stay.fighter) LetGo(stay, reason);
}

void MapBunker2D::LetGo(const Occupancy& stay, ReleaseReason reason) const {
    GunPlayer2D& fighter = *stay.fighter;
    RigidBody& body = *stay.body;
    fighter.ClearBunkerClaim(*this);
    fighter.SetVisualMirrored(stay.previousVisualMirrored);
    // Changing the mirroring flips the way the gun points, so half a turn is added to keep its
    // aim.
    if (stay.previousVisualMirrored != FacesLeft()) body.SetRotation(body.Rotation() + 180);
    body.type = stay.previousBodyType;
    body.freezeRotation = stay.previousFreezeRotation;
    body.gravityScale = stay.previousGravityScale;
    fighter.Health().ConfigureMaxHealth(1, false);

    if (!fighter.Health().IsDead()) {
        if (reason != ReleaseReason::Lifecycle) body.simulated = true;
        // Stop has to come before the ejection, or it would wipe out the speed set there.
        body.Stop();
        auto* inventory = fighter.Object().Get<PowerupInventory2D>();
        if (inventory && reason == ReleaseReason::NonLethalHit) inventory->ResetToBasePistolWithoutDrops();
        // For other reasons the fighter stays where it is, at rest.
        if (reason == ReleaseReason::NonLethalHit || reason == ReleaseReason::AmmoDepleted) {
            body.SetPosition(occupantSocket->Position() + occupantSocket->Right() * ejectDistance);
            body.velocity = occupantSocket->Right() * ejectSpeed;
        }
    }
    fighter.RefreshBodyColliders();
}

void MapBunker2D::ShowVacant() {
    entryTrigger->SetEnabled(IsUsable());
    Paint(*fixedDome.renderer, claimedDomeMaterial);
    fixedDome.renderer->SetEnabled(!destroyed);
    emptyShell->SetActive(!destroyed);
}

} // namespace Wexmoral::TwoD
