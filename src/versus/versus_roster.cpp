/*
 * Owns the fighters of a versus match, one slot per player, and takes them through spawning,
 * readiness, pauses and the slide to the next map. For a slide, BeginSlide keeps the winner,
 * replaces the others and records both ends of each path; SetSlideProgress moves them along it,
 * and CompleteSlide puts them in place, still locked. They fight only once they are made ready.
 * Slots may be empty outside a slide, but between its first and last step each one holds a
 * fighter.
 */
#include "versus/versus_roster.h"

#include "arena/mobile/mobile_touch_controls.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/player_controls.h"
#include "combat/fighter/player_input.h"
#include "combat/visuals/player_face_visual.h"
#include "combat/weapon/repulsor_particle_burst.h"
#include "combat/weapon/weapon.h"
#include "core/appearance/local_player_appearance.h"
#include "engine/base/log.h"
#include "engine/physics/rigid_body.h"
#include "versus/player_input_binding.h"

namespace Wexmoral::TwoD {
namespace {

void ApplyIdentity(GunPlayer2D& gun, int playerIndex) {
    gun.Initialize(playerIndex, Core::LocalPlayerAppearance::ColorFor(playerIndex),
                   CombatTeam2D::VersusTeamId(playerIndex));
    gun.Object().Get<PlayerFaceVisual2D>()->Configure(Core::LocalPlayerAppearance::FaceFor(playerIndex), false);
}

void PlaceAtSpawn(GunPlayer2D& gun, const SpawnPose& spawn, bool mirrored) {
    gun.SetVisualMirrored(mirrored);
    // The rotation depends on the mirroring, so both take the same flag.
    gun.Object().SetPose(spawn.position, spawn.BodyRotation(mirrored));
    MobileTouchControls2D::RegisterPlayerSpawn(gun, spawn.position);
}

// The three switches move together: a fighter that may not act cannot be hurt either.
void SetFighting(GunPlayer2D& gun, bool fighting) {
    gun.SetControlLocked(!fighting);
    gun.Weapon().SetFiringSuppressed(!fighting);
    gun.Health().SetInvincible(!fighting);
}

void Discard(GunPlayer2D* gun) {
    if (!gun) return;
    // At once, so that nothing takes it for its successor in the rest of this frame.
    gun->Object().SetActive(false);
    gun->Object().Destroy();
}

} // namespace

VersusRoster::VersusRoster(int playerCount, ObjectTemplate fighterTemplate, DeathHandler deathHandler)
    : playerTemplate(std::move(fighterTemplate)), onDied(std::move(deathHandler)), slots(playerCount) {
    PlayerControls::Changed.Connect(*this, [this] { RebindControls(); });
}

GunPlayer2D* VersusRoster::Gun(int playerIndex) const {
    return slots.at(playerIndex).gun;
}

std::vector<GunPlayer2D*> VersusRoster::Guns() const {
    std::vector<GunPlayer2D*> guns;
    for (const Slot& slot : slots) {
        if (slot.gun) guns.push_back(slot.gun);
    }
    return guns;
}

std::vector<GunPlayer2D*> VersusRoster::Survivors() const {
    std::vector<GunPlayer2D*> guns = Guns();
    std::erase_if(guns, [](const GunPlayer2D* gun) { return gun->Health().IsDead(); });
    return guns;
}

void VersusRoster::SpawnAll() {
    for (int player = 0; player < Count(); ++player) CreatePlayer(player, 0);
}

void VersusRoster::DestroyAll() {
    // The slot is emptied before its fighter is switched off, so nothing that this sets off finds
    // the old fighter in the roster.
    for (Slot& slot : slots) Discard(std::exchange(slot.gun, nullptr));
}

// Replaces whoever is in the slot. `mapX` is the middle of the map that the spawn belongs to, and
// decides which way the fighter faces.
GunPlayer2D& VersusRoster::CreatePlayer(int playerIndex, float mapX) {
    Discard(slots[playerIndex].gun);
    const SpawnPose spawn = spawns.For(playerIndex);
    SceneObject& object = Instantiate(playerTemplate, spawn.position);
    object.SetName(fmt::format("Player2D_{}", playerIndex + 1));
    // A failed binding is not fatal: the fighter is still created and takes its slot.
    if (!BindPlayerInput(*object.Get<PlayerInput>(), playerIndex)) {
        Log::Warning(
            "[RoundManager2D] Input for player {} disconnected before the arena loaded; "
            "falling back to the default local controls.",
            playerIndex + 1);
    }

    GunPlayer2D& gun = *object.Get<GunPlayer2D>();
    ApplyIdentity(gun, playerIndex);
    PlaceAtSpawn(gun, spawn, spawn.IsRightSide(mapX));
    gun.Health().died.Connect(*this, [this, ref = Ref(gun)](Health2D&, Vec2) { onDied(*ref); });
    slots[playerIndex].gun = gun;
    return gun;
}

void VersusRoster::RebindControls() const {
    for (int player = 0; player < Count(); ++player) {
        GunPlayer2D* gun = slots[player].gun;
        if (!gun) continue;
        PlayerInput& input = *gun->Object().Get<PlayerInput>();
        // A pad has no keys to change, and one that is out for a moment keeps its fighter.
        if (input.PairedScheme() == PlayerInput::GamepadScheme) continue;
        // Old bindings are cleared first, so that the changed controls do not mix with them.
        input.ResetBindings();
        BindPlayerInput(input, player);
    }
}

void VersusRoster::SetAllReady(bool ready) {
    for (GunPlayer2D* gun : Guns()) SetPlayerReady(*gun, ready);
}

void VersusRoster::SetPlayerReady(GunPlayer2D& gun, bool ready) const {
    SetFighting(gun, ready);
    // After SetFighting, which would otherwise take the invincibility away from a ready fighter.
    if (debugInvincible) gun.Health().SetInvincible(true);
    gun.Body().Stop();
    // A fighter that is not ready is out of the physics, so it stays where it is put.
    gun.Body().simulated = ready;
}

void VersusRoster::PrepareWinnerForVictoryHold(GunPlayer2D& gun) {
    RepulsorParticleBurst2D::CancelForOwner(gun.Object());
    SetFighting(gun, false);
    // Unlike a fighter that is merely not ready, the winner stays in the physics, and its motion
    // is not stopped.
    gun.Body().simulated = true;
}

void VersusRoster::PreparePlayerForTransition(GunPlayer2D& gun) const {
    RepulsorParticleBurst2D::CancelForOwner(gun.Object());
    gun.ReleaseFromBunkerForTransition();
    SetPlayerReady(gun, false);
}

void VersusRoster::SetPaused(bool paused, bool stayLocked) {
    for (Slot& slot : slots) {
        if (!slot.gun) continue;
        // Read only on pausing, before the next line overwrites it. Pausing and resuming must
        // alternate, as a second pause in a row would record the first one's lock.
        if (paused) slot.lockedBeforePause = slot.gun->ControlsLocked();
        // On resuming, a fighter that was locked before the pause stays locked, and `stayLocked`
        // holds all of them.
        slot.gun->SetControlLocked(paused || stayLocked || slot.lockedBeforePause);
    }
}

void VersusRoster::SetDebugInvincible(bool active, bool roundOver) {
    debugInvincible = active;
    // Switching the debug option off after the round has ended leaves the fighters invincible.
    for (GunPlayer2D* gun : Guns()) gun->Health().SetInvincible(active || roundOver);
}

void VersusRoster::BeginSlide(const GunPlayer2D* winner, float distance) {
    for (int player = 0; player < Count(); ++player) {
        Slot& slot = slots[player];
        // Without a winner nobody is kept. The null check stops an empty slot from matching a null
        // winner.
        slot.keptForSlide = winner && slot.gun == winner;
        GunPlayer2D& gun = slot.keptForSlide ? *slot.gun : CreatePlayer(player, distance);
        PreparePlayerForTransition(gun);
        // Read after the preparation, which releases the fighter from a bunker and stops it.
        slot.slideFrom = {gun.Object().Position(), gun.Object().Rotation()};
        slot.slideTo = spawns.For(player);
        // The spawns are those of the incoming map, `distance` to the right. With a distance of
        // 30, a newcomer at x = 34 slides to 4, while the winner goes there from wherever it
        // stood.
        slot.slideTo.position.x -= distance;
    }
}

void VersusRoster::SetSlideProgress(float progress) {
    for (const Slot& slot : slots) {
        // The mirroring is left as it is during the slide, so the final rotation is worked out for
        // it; CompleteSlide then turns the fighter to suit its new side.
        const float endRotation = slot.slideTo.BodyRotation(slot.gun->VisualMirrored());
        slot.gun->Object().SetPose(Lerp(slot.slideFrom.position, slot.slideTo.position, progress),
                                   LerpAngle(slot.slideFrom.rotation, endRotation, progress));
    }
}

// Ends the slide and returns the average spawn position of the newcomers. With the winner kept and
// newcomers at (-6, 0) and (6, 2), that is (0, 1).
Vec2 VersusRoster::CompleteSlide() {
    Vec2 sum;
    float newcomers = 0;
    for (int player = 0; const Slot& slot : slots) {
        GunPlayer2D& gun = *slot.gun;
        PlaceAtSpawn(gun, slot.slideTo, slot.slideTo.IsRightSide());
        ApplyIdentity(gun, player++);
        gun.Object().Get<PowerupInventory2D>()->ResetForRound();
        // They stay locked and out of the physics until they are made ready.
        SetPlayerReady(gun, false);
        // The winner is placed and reset like the rest, but does not count towards the average.
        if (slot.keptForSlide) continue;
        sum += slot.slideTo.position;
        ++newcomers;
    }
    return sum / newcomers;
}

} // namespace Wexmoral::TwoD
