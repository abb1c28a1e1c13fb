/*
 * Puts one fighter together from four parts it owns, for mass and motion, colliders, fire control
 * and the bunker seat, and forwards most calls to them. The engine's callbacks drive these parts:
 * physics steps and contacts go to the body, frame updates to the fire control. Colour, index,
 * mirroring and phone scale are kept here. All fighters share one list of those enabled, with a
 * version number that tells holders of a copy when to take a new one.
 */
#include "combat/fighter/gun_player.h"

#include "arena/mechanics/map_bunker.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "arena/mobile/mobile_touch_controls.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/debug/game_feel_debug.h"
#include "combat/fighter/bunker_seat.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/fire_control.h"
#include "combat/fighter/gun_body.h"
#include "combat/fighter/gun_colliders.h"
#include "combat/fighter/health.h"
#include "combat/fighter/tuning.h"
#include "combat/visuals/player_face_visual.h"
#include "combat/visuals/player_visual.h"
#include "combat/weapon/weapon.h"
#include "core/appearance/player_cosmetic_config.h"
#include "core/session/game_config.h"
#include "core/settings/mobile_haptics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

// A charge of exactly 0.7 already counts as charged.
constexpr float ChargedShotHapticFrom = 0.7f;

std::vector<GunPlayer2D*> activeInstances; ///< each leaves when it is disabled
int activeInstanceVersion = 0;

// An index in range gets the face component if it lacks one. Any other index creates nothing and
// just blanks a face that is already there, as when an object is initialized again under another
// index.
void ConfigureFace(SceneObject& fighter, int playerIndex) {
    if (playerIndex >= 0 && playerIndex < Core::GameConfig::MaxLocalPlayers) {
        fighter.GetOrAdd<PlayerFaceVisual2D>().Configure(Core::PlayerCosmeticConfig::SelectedFace(), true);
    } else if (auto* face = fighter.Get<PlayerFaceVisual2D>()) {
        face->Configure(Core::PlayerFaceStyle::None, false);
    }
}

} // namespace

std::vector<GunPlayer2D*> GunPlayer2D::ActiveInstances() {
    // Returns a copy, so a fighter may be enabled or disabled while the caller walks through it.
    return activeInstances;
}

void GunPlayer2D::CopyActiveInstances(std::vector<Ref<GunPlayer2D>>& destination) {
    destination.assign(activeInstances.begin(), activeInstances.end());
}

int GunPlayer2D::ActiveInstanceVersion() {
    return activeInstanceVersion;
}

void GunPlayer2D::ResetActiveInstances() {
    // Fighters still enabled are not told. When one is disabled later, nothing is found to erase
    // and the version stays put.
    activeInstances.clear();
    activeInstanceVersion = 0;
}

// Members are built in the order of their declaration, so the header must keep physics above
// colliders, whose constructor is given *physics.
GunPlayer2D::GunPlayer2D()
    : tuning(TwoDTuning::Shipped()),
      physics(std::make_unique<GunBody>(*this)),
      colliders(std::make_unique<GunColliders>(*this, *physics)),
      fireControl(std::make_unique<FireControl>(*this)),
      bunkerSeat(std::make_unique<BunkerSeat>(*this)) {}

// Defined here, where the parts are complete types; unique_ptr cannot destroy types that the
// header merely declares.
GunPlayer2D::~GunPlayer2D() = default;

// Lifecycle

void GunPlayer2D::OnCreate() {
    // The scale is settled before the collider profile is built, and the tuning is applied last.
    ApplyPhoneBodyScale(MobileArenaLayout2D::Active());
    colliders->UseStandardProfile();
    GameFeelDebug2D::EnsureInstance();
    physics->ApplyTuning();
}

void GunPlayer2D::OnEnable() {
    activeInstances.push_back(this);
    ++activeInstanceVersion;
    fireControl->Enable();
}

void GunPlayer2D::OnPhysicsStep() {
    physics->Step();
}

void GunPlayer2D::OnCollisionEnter(const Contact& contact) {
    physics->Bounce(contact);
}

void GunPlayer2D::OnUpdate() {
    fireControl->Update();
}

void GunPlayer2D::OnLateUpdate() {
    fireControl->DrawAim();
}

void GunPlayer2D::OnDisable() {
    // The bunker lets go first, while the fighter is still listed and its fire control still
    // enabled.
    if (MapBunker2D* bunker = bunkerSeat->Bunker()) bunker->ReleaseOccupantForLifecycle(*this);
    if (std::erase(activeInstances, this) > 0) ++activeInstanceVersion;
    fireControl->Disable();
}

// Identity

void GunPlayer2D::Initialize(int index, Color color, int teamId) {
    // Can be called again for a new fight: it revives the fighter and discards a charge still
    // held. The object must already carry the visual and the health; the team is added when
    // missing.
    playerIndex = index;
    playerColor = color;
    CombatTeam2D::GetOrAdd(Object()).Assign(teamId);

    PlayerVisual2D& visual = *Object().Get<PlayerVisual2D>();
    visual.SetPlayerColor(color);
    visual.SetBodyVisible(true);
    Health().ResetHealth();
    fireControl->DropCharge();
    ConfigureFace(Object(), index);
}

int GunPlayer2D::TeamId() const {
    return CombatTeam2D::ResolveTeamId(&Object());
}

Health2D& GunPlayer2D::Health() const {
    return *Object().Get<Health2D>();
}

Weapon2D& GunPlayer2D::Weapon() const {
    return *Object().Get<Weapon2D>();
}

RigidBody& GunPlayer2D::Body() const {
    return *Object().Get<RigidBody>();
}

void GunPlayer2D::SetVisualMirrored(bool mirrored) {
    // Everything that has a side flips in the same call, or picture, shots and hits would
    // disagree. The mass comes last because its centre moves with the mirrored colliders.
    visualMirrored = mirrored;
    bodyRenderer->flipX = mirrored;
    gripRenderer->flipX = mirrored;
    Weapon().SetMirrored(mirrored);
    colliders->SetMirrored(mirrored);
    if (auto* inventory = Object().Get<PowerupInventory2D>()) inventory->ApplyVisualMirror(mirrored);
    physics->ApplyMass();
}

// Fire control

bool GunPlayer2D::FireForAI(float charge01) {
    if (Health().IsDead()) return false;
    // The player's own charge goes first, so that letting go of it later cannot add a second shot.
    fireControl->DropCharge();
    return Weapon().Fire(*this, Body(), Clamp01(charge01));
}

void GunPlayer2D::PlayShotHaptic(float charge01) const {
    using Core::MobileHapticCue;
    if (!MobileTouchControls2D::IsPlayableGun(this)) return;
    Core::MobileHaptics::Play(charge01 >= ChargedShotHapticFrom ? MobileHapticCue::ChargedShot : MobileHapticCue::Shot);
}

bool GunPlayer2D::ControlsLocked() const {
    return fireControl->Locked();
}

void GunPlayer2D::SetControlLocked(bool locked) {
    fireControl->SetLocked(locked);
}

void GunPlayer2D::SetVirtualFirePressed(bool pressed) {
    fireControl->SetVirtualPressed(pressed);
}

void GunPlayer2D::CancelVirtualFire() {
    fireControl->CancelVirtual();
}

float GunPlayer2D::ChargeHoldDurationForAI(float charge01) const {
    return tuning->HoldTimeFor(charge01);
}

void GunPlayer2D::CancelChargeForWeaponDisruption() {
    fireControl->DropCharge();
}

float GunPlayer2D::DebugCharge01() const {
    return fireControl->Charge();
}

void GunPlayer2D::BeginTutorialAimPreview(double realtime) {
    fireControl->BeginPreview(realtime);
}

void GunPlayer2D::UpdateTutorialAimPreview(double realtime) {
    fireControl->UpdatePreview(realtime);
}

void GunPlayer2D::CommitTutorialAimPreviewToCharge(double realtime) {
    fireControl->CommitPreview(realtime);
}

void GunPlayer2D::CancelTutorialAimPreview() {
    fireControl->CancelPreview();
}

bool GunPlayer2D::TutorialAimPreviewActive() const {
    return fireControl->PreviewActive();
}

bool GunPlayer2D::TutorialAimLineVisible() const {
    // An ordinary charge may show the same line, so the line alone is not enough: the preview must
    // be running too.
    return TutorialAimPreviewActive() && aimLine && aimLine->Enabled();
}

// Body

void GunPlayer2D::ApplyPhoneBodyScale(bool phoneLayout) {
    // A multiplier still at 1 marks a gun not yet enlarged. Without that test a second call would
    // scale it by 1.125 again, to 1.265625 in all. A later call with false does not shrink it
    // back.
    if (!phoneLayout || appliedPhoneBodyScale != 1) return;
    appliedPhoneBodyScale = PhoneBodyScaleMultiplier;
    Object().SetLocalScale(Object().LocalScale() * PhoneBodyScaleMultiplier);
}

Vec2 GunPlayer2D::VelocityBeforePhysics() const {
    return physics->VelocityBeforePhysics();
}

void GunPlayer2D::RefreshBaseBodyMassProperties() {
    physics->MeasureMass();
}

void GunPlayer2D::RestoreBaseBodyMassProperties() {
    physics->ApplyMass();
}

void GunPlayer2D::ApplyDebugGunFeelPreset() {
    // The step that OnCreate ends with, so a preset changed during play is taken up just as at
    // creation.
    physics->ApplyTuning();
}

// Colliders

void GunPlayer2D::ConfigureDefaultPlayerColliderProfile() {
    colliders->UseStandardProfile();
}

void GunPlayer2D::ClearStructuralColliderProfile() {
    colliders->ClearProfile();
}

PolygonCollider* GunPlayer2D::ConfigureCustomColliderPart(std::string_view partId, std::vector<Path> paths,
                                                          bool solid) {
    return colliders->ConfigureCustomPart(partId, std::move(paths), solid);
}

PolygonCollider* GunPlayer2D::ConfigureCustomColliderPart(std::string_view partId, Path path, bool solid) {
    return colliders->ConfigureCustomPart(partId, {std::move(path)}, solid);
}

void GunPlayer2D::RefreshGripColliderFromSprite(Vec2 alphaBoundsSize, Vec2 alphaBoundsOffset) {
    colliders->FitGrip(alphaBoundsSize, alphaBoundsOffset);
}

void GunPlayer2D::BeginStructuralColliderUpdate() {
    colliders->BeginBatch();
}

void GunPlayer2D::EndStructuralColliderUpdate() {
    // Must be reached once for each Begin, early exits included, or the mass properties go on
    // waiting.
    colliders->EndBatch();
}

void GunPlayer2D::RequestStructuralColliderRefresh() {
    colliders->RequestRefresh();
}

void GunPlayer2D::RefreshBodyColliders() {
    colliders->Refresh();
}

PolygonCollider* GunPlayer2D::GetStructuralCollider(std::string_view partId) const {
    return colliders->Find(partId);
}

std::optional<Rect> GunPlayer2D::TryGetActiveSolidColliderBounds() const {
    return colliders->SolidBounds();
}

// Bunker

bool GunPlayer2D::IsBunkerMounted() const {
    // The seat's bunker is the record of being mounted. AllowsRecoilMotion follows from it, so
    // there is no second flag to keep in step.
    return bunkerSeat->Bunker() != nullptr;
}

bool GunPlayer2D::TryClaimBunker(MapBunker2D& bunker) {
    return bunkerSeat->TryClaim(bunker);
}

void GunPlayer2D::ClearBunkerClaim(const MapBunker2D& bunker) {
    bunkerSeat->ClearClaim(bunker);
}

void GunPlayer2D::NotifyBunkerShotFired() {
    if (MapBunker2D* bunker = bunkerSeat->Bunker()) bunker->OnOccupantShotFired(*this);
}

void GunPlayer2D::SetBunkerMuzzleOverride(SceneObject* muzzle) {
    Weapon().SetBunkerMuzzleOverride(muzzle);
}

void GunPlayer2D::ReleaseFromBunkerForTransition() {
    // Like OnDisable, this asks the bunker to release its occupant rather than clearing the seat
    // here, so the bunker takes part.
    if (MapBunker2D* bunker = bunkerSeat->Bunker()) bunker->ReleaseOccupantForTransition(*this);
}

} // namespace Wexmoral::TwoD
