/*
 * Runs a bullet from its spawn to its end. `Spawn` instantiates the template, and `Initialize`
 * puts the shot's values in range, sizes and places the bullet and sets it off. After that
 * `PrepareMotion` writes the velocity from the direction and the speed state, while contacts and
 * map effects change those two and not the velocity directly. Bounces, boosts and cover
 * penetration all end in `LeaveSurface`, and a bullet that is used up ends in `Consume`. A shared
 * list holds the enabled bullets, each of which knows its own place in it.
 */
#include "combat/projectiles/bullet.h"

#include "arena/bounds/arena_wall.h"
#include "arena/mechanics/bumper.h"
#include "arena/mechanics/destructible_cover.h"
#include "combat/fighter/combat_team.h"
#include "combat/projectiles/bullet_contact.h"
#include "combat/projectiles/bullet_danger_slow_zone.h"
#include "combat/projectiles/bullet_obstacles.h"
#include "combat/projectiles/bullet_physics_driver.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {
namespace {

// The floor for the body's velocity, so that a bullet slowed almost to nothing still creeps along
// its direction.
constexpr float MinWorldSpeed = 0.0015f;
constexpr Vec2 HeavyCoreVisualScale{2.05f, 1.7f};
constexpr float RicochetRetainedSpeed = 0.82f;
constexpr float CoverRetainedSpeed = 0.78f;

// How far a projectile is moved on, to get it clear of what it touched.
constexpr float BounceClearance = 0.14f;
constexpr float BoostClearance = 0.16f;
constexpr float CoverClearance = 0.12f;
constexpr float FragmentClearance = 0.18f;

// Degrees between the two pieces, so each leaves 18 to one side.
constexpr float FragmentTotalSpread = 36;
constexpr float FragmentSpeedMultiplier = 0.78f;
constexpr float FragmentChargeMultiplier = 0.6f;
constexpr float FragmentScale = 0.68f;
constexpr float FragmentMinLifetime = 0.25f;
constexpr float FragmentMaxLifetime = 1.1f;

/// More than any muzzle sticks out from the solid parts of its gun.
constexpr float MuzzleOverhang = 1;

// Unordered: removal moves the last bullet into the gap. Each entry's `activeBulletIndex` must
// equal its position.
std::vector<Bullet2D*> activeBullets;

} // namespace

// Returns a copy, so bullets can leave the list while the caller walks through it.
std::vector<Bullet2D*> Bullet2D::ActiveBullets() {
    return activeBullets;
}

int Bullet2D::ActiveCount() {
    return static_cast<int>(activeBullets.size());
}

// An index holds only until the next removal, which may put another bullet there.
Bullet2D* Bullet2D::GetActiveBullet(int index) {
    return index >= 0 && index < ActiveCount() ? activeBullets[index] : nullptr;
}

// Each `Consume` takes its bullet off the list, and that is what ends the loop.
void Bullet2D::CleanupAllActiveBullets() {
    while (!activeBullets.empty()) activeBullets.back()->Consume();
}

// Empties the list but leaves the bullets' objects alone.
void Bullet2D::ResetActiveBullets() {
    while (!activeBullets.empty()) activeBullets.back()->Unregister();
}

void Bullet2D::ConfigureProjectilePhysicsBeforeSceneLoad() {
    // Bullets therefore get no physics contact with each other; `TryCancelAgainst` settles a
    // clash.
    Physics::IgnoreLayerCollision(ProjectileLayer, ProjectileLayer);
}

std::optional<Color> Bullet2D::TryResolveVersusIdentityPrimaryColor(const SceneObject* owner, int teamId,
                                                                    float charge01) {
    const auto player = ProjectileLook::ResolveIdentity(owner, teamId);
    if (!player) return std::nullopt;
    return ProjectileLook::IdentityPrimaryColorFor(player->color, player->playerIndex, charge01);
}

void Bullet2D::OnCreate() {
    ConfigureProjectilePhysicsBeforeSceneLoad();
    Object().SetLayer(ProjectileLayer);
}

void Bullet2D::OnEnable() {
    // Read before the push, the count is the index that this bullet is about to get.
    activeBulletIndex = ActiveCount();
    activeBullets.push_back(this);
    BulletPhysicsDriver2D::EnsureExists();
}

void Bullet2D::OnDisable() {
    // Does nothing after `Consume`, which has already taken the bullet off the list.
    Unregister();
    speed.ClearLenses();
}

void Bullet2D::OnDestroy() {
    if (dangerZone) dangerZone->Destroy();
}

void Bullet2D::OnTriggerEnter(const Contact& contact) {
    ResolveBulletContact(*this, contact.other);
}

// Removes in constant time by moving the last entry into the gap. From A, B, C, D, removing B
// leaves A, D, C, with D now at index 1.
void Bullet2D::Unregister() {
    if (activeBulletIndex < 0) return;
    Bullet2D* last = activeBullets.back();
    activeBullets[activeBulletIndex] = last;
    last->activeBulletIndex = activeBulletIndex;
    activeBullets.pop_back();
    // Has to come last: when this bullet is itself the last entry, the line above the pop has just
    // written its old index back.
    activeBulletIndex = -1;
}

void Bullet2D::Consume() {
    // Set first, since the methods that move the bullet or use it up test this flag. The hitbox
    // and the body go off before the object is destroyed, so neither acts in the meantime.
    consumed = true;
    Unregister();
    Hitbox().SetEnabled(false);
    Body().Stop();
    Body().simulated = false;
    Object().Destroy();
}

Bullet2D& Bullet2D::Spawn(const BulletShot& firedShot, Vec2 position) {
    // The template must carry a `Bullet2D`, as the result is used without a check.
    Bullet2D& bullet = *Instantiate(firedShot.sourceTemplate, position).Get<Bullet2D>();
    bullet.Initialize(firedShot);
    return bullet;
}

void Bullet2D::Initialize(BulletShot firedShot) {
    shot = std::move(firedShot);
    // The rest of the class takes the direction as a unit vector, so a zero one becomes right.
    shot.direction = shot.direction.DirectionOr(Vec2::Right);
    shot.lifetime = std::max(shot.lifetime, 0.1f);
    shot.damage = std::max(shot.damage, 1);
    shot.charge01 = Clamp01(shot.charge01);
    // The scale is held to 0.5..2, so a value of 3 gives 2.
    shot.projectileScale = Clamp(shot.projectileScale, 0.5f, 2);
    SetOwner(shot.owner);

    spawnTime = Time::Now();
    speed = {shot.speed, shot.behavior, spawnTime};
    // A ricochet bullet skips the roll, and its chance adds no second bounce.
    const bool bounces = shot.behavior == BulletBehavior2D::Ricochet ||
                         (shot.ricochetChance > 0 && Random::Value() < shot.ricochetChance);
    remainingBounces = bounces ? 1 : 0;

    ApplySize();
    StayInsideArenaWalls();
    // Comes last, because it uses the cleaned values, the identity and the final position.
    SetOff();
}

void Bullet2D::Redirect(SceneObject* newOwner, Vec2 newDirection, Color color, float speedMultiplier,
                        bool resetLifetime) {
    if (consumed) return;
    SetOwner(newOwner);
    // Without a usable new direction the bullet flies on as before.
    shot.direction = newDirection.DirectionOr(shot.direction);
    speed.Scale(std::max(speedMultiplier, 0.05f));
    // A bullet with a player identity keeps its color unless that color stands for the identity.
    if (!identity || shot.colorSemantic == ProjectileColorSemantic2D::Identity) shot.color = color;
    if (resetLifetime) spawnTime = Time::Now();
    // Only the bumper bounce is renewed; terrain bounces and map deflections stay as spent.
    remainingBumperBounces = 1;
    SetOff();
}

bool Bullet2D::IsOwnedBy(const SceneObject* candidate) const {
    // Tested both ways, so it holds whether the owner is the candidate's parent or its child.
    // Without an owner the answer is false.
    return candidate && shot.owner && (candidate->IsUnder(*shot.owner) || shot.owner->IsUnder(*candidate));
}

void Bullet2D::SetOwner(SceneObject* owner) {
    shot.owner = owner;
    // Team and identity are derived from the owner, so a change of owner has to go through here.
    ownerTeamId = CombatTeam2D::ResolveTeamId(owner);
    identity = ProjectileLook::ResolveIdentity(owner, ownerTeamId);
}

void Bullet2D::ApplySize() {
    // A heavy core only looks bigger.
    const Vec2 bulk = IsHeavyCore() ? HeavyCoreVisualScale : Vec2::One;
    Object().SetLocalScale(Object().LocalScale() * bulk * shot.projectileScale);
    for (BoxCollider* box : Object().GetAllInChildren<BoxCollider>()) {
        // Undoes the object's extra scale for the box. With a projectile scale of 1.2 a heavy core
        // is drawn 2.05 * 1.2 = 2.46 times as wide, but its box grows by 1.2 only.
        box->SetSize(box->Size() / bulk);
        box->SetOffset(box->Offset() / bulk);
    }
}

/// A gun that is pressed against a wall can poke its muzzle through. Its shot starts at the wall's inner face.
void Bullet2D::StayInsideArenaWalls() {
    // The ray starts one unit back, inside the gun, and ends at the muzzle, so it finds a wall
    // between the two.
    const Vec2 behind = Position() - shot.direction * MuzzleOverhang;
    for (const CastHit& hit : Physics::Raycast(behind, shot.direction, MuzzleOverhang, {.triggers = false})) {
        // An inner face has a normal that points back to the world origin: at x = 8 with normal
        // (-1, 0) the product is -8. A distance of 0 means that the ray began inside the collider,
        // which says nothing about a face.
        const bool facesCenter = hit.distance > 0 && Dot(hit.normal, hit.point) < 0;
        if (facesCenter && hit.collider->Object().GetInParents<ArenaWall2D>()) return Body().SetPosition(hit.point);
    }
}

// Shared by `Initialize` and `Redirect`, so a redirected bullet gets its look, velocity and danger
// zone anew. The old zone goes before the new one is made.
void Bullet2D::SetOff() {
    if (auto* sprite = Object().Get<SpriteRenderer>()) Look().ApplyTo(*sprite);
    ConfigureTrail();
    SetDirection(shot.direction);
    if (dangerZone) dangerZone->Destroy();
    if (enableDangerSlowMotion) dangerZone = BulletDangerSlowZone2D::Create(*this);
}

void Bullet2D::ConfigureTrail() {
    if (auto* trail = Object().Get<TrailRenderer>()) Look().ApplyTo(*trail);
}

RigidBody& Bullet2D::Body() const {
    return *Object().Get<RigidBody>();
}

Collider& Bullet2D::Hitbox() const {
    return *Object().Get<Collider>();
}

Vec2 Bullet2D::Position() const {
    return Body().Position();
}

void Bullet2D::PrepareMotion() {
    // The speed state moves on first, so that the velocity belongs to this step.
    speed.Step(Time::StepTime(), Time::StepLength());
    ApplyCurrentVelocity();
}

void Bullet2D::SetDirection(Vec2 direction) {
    shot.direction = direction;
    Body().SetRotation(direction.Angle());
    ApplyCurrentVelocity();
}

void Bullet2D::ApplyCurrentVelocity() {
    if (!consumed) Body().velocity = shot.direction * std::max(MinWorldSpeed, CurrentSpeed());
}

bool Bullet2D::TryMapDeflect(Vec2 surfaceNormal, int surfaceId, float retainedSpeedMultiplier) {
    if (remainingMapDeflections <= 0) return false;
    // The cap of 1 keeps a deflection from speeding the bullet up, though `TryMapReflect` alone
    // allows up to 1.5. A refused reflection costs no deflection.
    if (!TryMapReflect(surfaceNormal, surfaceId, std::min(retainedSpeedMultiplier, 1.0f))) return false;
    --remainingMapDeflections;
    return true;
}

bool Bullet2D::TryMapReflect(Vec2 surfaceNormal, int surfaceId, float retainedSpeedMultiplier) {
    if (consumed || !surfaceNormal.IsDirection() || ShouldIgnoreSurface(surfaceId)) return false;
    // Scaled before `LeaveSurface`, which writes the velocity from the current speed.
    speed.Scale(Clamp(retainedSpeedMultiplier, 0.1f, 1.5f));
    LeaveSurface(surfaceId, Reflect(shot.direction, surfaceNormal.Normalized()), BounceClearance);
    GameplayAudio2D::PlayBumperBounce(Position());
    return true;
}

bool Bullet2D::TryMapAccelerate(int surfaceId, float speedMultiplier) {
    if (consumed || ShouldIgnoreSurface(surfaceId)) return false;
    speed.Boost(speedMultiplier);
    LeaveSurface(surfaceId, shot.direction, BoostClearance);
    GameplayAudio2D::PlayBumperBounce(Position());
    return true;
}

void Bullet2D::ApplyGravityBend(Vec2 pullDirection, float acceleration) {
    if (consumed || acceleration <= 0 || !pullDirection.IsDirection()) return;
    // Only the direction of the sum is used, so the pull turns the bullet without changing its
    // speed. At speed 6 to the right, a downward pull of 60 over 0.02 seconds gives (6, -1.2), or
    // about (0.98, -0.20).
    const Vec2 bent = shot.direction * CurrentSpeed() + pullDirection.Normalized() * acceleration * Time::StepLength();
    // A sum near zero has no direction, so the old one stays.
    if (bent.LengthSquared() >= 1e-6f) SetDirection(bent.Normalized());
}

void Bullet2D::ApplyKineticPulse(Vec2 outwardDirection, float velocityDelta) {
    if (consumed || velocityDelta <= 0 || !outwardDirection.IsDirection()) return;
    const Vec2 outward = outwardDirection.Normalized();
    // Taken before `Pulse` raises the speed, so that the push is not counted twice in the new
    // direction.
    Vec2 velocity = shot.direction * speed.MoveSpeed();
    // A bullet flying inward is turned round first, or the pulse might only slow it.
    if (Dot(velocity, outward) < 0) velocity = Reflect(velocity, outward);
    speed.Pulse(velocityDelta);
    SetDirection((velocity + outward * velocityDelta).Normalized());
}

void Bullet2D::EnterMapTimeLens(int sourceId, float speedScale, float blendDuration) {
    // An id of 0 is refused.
    if (consumed || sourceId == 0) return;
    speed.EnterLens(sourceId, speedScale, blendDuration);
    // Written at once, so the lens does not wait for the next `PrepareMotion`.
    ApplyCurrentVelocity();
}

void Bullet2D::ExitMapTimeLens(int sourceId, float blendDuration) {
    speed.ExitLens(sourceId, blendDuration);
    ApplyCurrentVelocity();
}

std::optional<Bullet2D::SprayMotion> Bullet2D::TryGetSprayMotion() const {
    if (consumed || !IsActiveAndEnabled() || !Hitbox().Enabled()) return std::nullopt;
    const Vec2 extents = Hitbox().Bounds().HalfSize();
    return SprayMotion{Position(), Body().velocity, std::max(extents.x, extents.y)};
}

bool Bullet2D::IsSprayContactBlocked(float contactTime, Vec2 particlePoint) const {
    // Checks two stretches: the bullet's own path up to the contact, then the gap between where it
    // will be and the particle.
    return BulletObstacles::IsClashPathBlocked(*this, contactTime) ||
           BulletObstacles::IsClashGapBlocked(*this, Position() + Body().velocity * contactTime, particlePoint);
}

bool Bullet2D::TryConsumeByShockwave(SceneObject* shockwaveOwner, Vec2 shockwaveDirection, Vec2 hitPoint) {
    if (consumed || IsOwnedBy(shockwaveOwner)) return false;
    if (!CombatTeam2D::CanHarm(CombatTeam2D::ResolveTeamId(shockwaveOwner), ownerTeamId)) return false;
    PlayerFaceCombatFeedback2D::NotifyClash(shockwaveOwner, shot.owner);
    if (dangerZone) dangerZone->SetActive(false);
    // Without a shockwave direction the spark flies back the way the bullet came.
    SpawnHitSpark(shockwaveDirection.DirectionOr(-shot.direction), hitPoint);
    Consume();
    return true;
}

bool Bullet2D::TryCancelAgainst(Bullet2D& other, Vec2 position) {
    if (consumed || other.consumed || !CombatTeam2D::AreOpponents(ownerTeamId, other.ownerTeamId)) return false;
    // Feedback and spark come before either `Consume`, while both bullets still have their owners
    // and colors in play.
    PlayerFaceCombatFeedback2D::NotifyClash(shot.owner, other.shot.owner);
    // Two bullets with the same direction leave a zero difference, so this bullet's direction is
    // used.
    SpawnHitSpark((shot.direction - other.shot.direction).DirectionOr(shot.direction), position,
                  Lerp(PrimaryColor(), other.PrimaryColor(), 0.5f), std::max(shot.charge01, other.shot.charge01),
                  IsHeavyCore() || other.IsHeavyCore());

    // The higher tier flies on and equal tiers both end. Tier 2 against tier 1 gives a lead of 1,
    // so only `other` is consumed, and the answer is still true.
    const int lead = ClashTier() - other.ClashTier();
    if (lead == 0) GameplayAudio2D::PlayBulletClash(position);
    if (lead <= 0) Consume();
    if (lead >= 0) other.Consume();
    return true;
}

int Bullet2D::SurfaceIdOf(const Collider& collider) {
    const auto* cover = collider.Object().GetInParents<DestructibleCover2D>();
    // The colliders of one cover share its id, so a bullet that passes into it is not stopped by
    // its next collider.
    return cover ? cover->InstanceId() : collider.InstanceId();
}

bool Bullet2D::ShouldIgnoreSurface(int surfaceId) const {
    if (surfaceId == 0) return false;
    // A penetrated cover is ignored for good, a bounced surface only until its time runs out.
    return surfaceId == penetratedCoverId ||
           (surfaceId == recentlyBouncedSurfaceId && Time::StepTime() <= ignoreBouncedSurfaceUntil);
}

void Bullet2D::LeaveSurface(int surfaceId, Vec2 direction, float clearance) {
    recentlyBouncedSurfaceId = surfaceId;
    // Outlasts the next step, so the bullet is not caught again while it leaves. With both lengths
    // at 0.02 seconds it is 0.03; if slow motion cuts the step to 0.005, the base length of 0.02
    // holds instead of 0.0075.
    ignoreBouncedSurfaceUntil = Time::StepTime() + std::max(Time::BaseStepLength, 1.5f * Time::StepLength());
    // Comes first, because the shift and the spark below follow the new direction.
    SetDirection(direction.Normalized());
    Body().SetPosition(Position() + shot.direction * clearance);
    SpawnHitSpark(shot.direction);
    ConfigureTrail();
}

// `bouncesLeft` is the caller's own counter, so terrain and bumpers are spent separately.
bool Bullet2D::TryBounce(const Collider& surface, int& bouncesLeft, float retainedSpeed) {
    if (bouncesLeft <= 0) return false;
    --bouncesLeft;
    speed.Retain(retainedSpeed);
    LeaveSurface(SurfaceIdOf(surface), BulletObstacles::ReflectionOff(surface, *this), BounceClearance);
    return true;
}

bool Bullet2D::TryBounceOffTerrain(const Collider& surface) {
    if (!TryBounce(surface, remainingBounces, RicochetRetainedSpeed)) return false;
    GameplayAudio2D::PlayRicochetBounce(Position());
    return true;
}

bool Bullet2D::TryBounceOffBumper(const Collider& bumper) {
    if (!TryBounce(bumper, remainingBumperBounces, 1)) return false;
    // The collider must sit under a `Bumper2D`, as the result is used unchecked.
    bumper.Object().GetInParents<Bumper2D>()->PlayVisualPulse();
    GameplayAudio2D::PlayBumperBounce(Position());
    return true;
}

bool Bullet2D::TryPenetrateCover(int coverId) {
    // One cover in a bullet's life, and only for a heavy core.
    if (!IsHeavyCore() || penetratedCoverId != 0) return false;
    penetratedCoverId = coverId;
    speed.Retain(CoverRetainedSpeed);
    LeaveSurface(coverId, shot.direction, CoverClearance);
    return true;
}

void Bullet2D::SplitAt(const Collider& surface) {
    if (consumed) return;
    const Vec2 away = BulletObstacles::ReflectionOff(surface, *this);
    SpawnHitSpark(away);
    GameplayAudio2D::PlayFragmentationSplit(Position());
    // Without a template or an owner the bullet bursts and leaves no pieces.
    if (shot.sourceTemplate && shot.owner) {
        for (const float side : {-0.5f, 0.5f}) SpawnFragment(away.Rotated(side * FragmentTotalSpread));
    }
    // Follows the pieces, which are built from this bullet's shot, speed and position.
    Consume();
}

void Bullet2D::SpawnFragment(Vec2 direction) const {
    // Owner, damage and color carry over, and so does `ricochetChance`: `Initialize` may still
    // roll a bounce for a piece.
    BulletShot piece = shot;
    piece.direction = direction;
    piece.speed = speed.MoveSpeed() * FragmentSpeedMultiplier;
    // The piece gets the time that its parent had left, within limits. Of 2.5 seconds, 2 flown
    // leave 0.5, 2.4 flown give the least 0.25, and a split right after firing gives 1.1.
    piece.lifetime = Clamp(shot.lifetime - Time::Since(spawnTime), FragmentMinLifetime, FragmentMaxLifetime);
    piece.charge01 *= FragmentChargeMultiplier;
    piece.behavior = BulletBehavior2D::Standard;

    SceneObject& fragment = Spawn(piece, Position() + direction * FragmentClearance).Object();
    // Multiplies the scale that `Initialize` has already set, so it comes on top of the shot's own
    // projectile scale.
    fragment.SetLocalScale(fragment.LocalScale() * FragmentScale);
    if (auto* trail = fragment.Get<TrailRenderer>()) trail->widthMultiplier *= FragmentScale;
}

void Bullet2D::SpawnHitSpark(Vec2 direction, Vec2 position) const {
    SpawnHitSpark(direction, position, PrimaryColor(), shot.charge01, IsHeavyCore());
}

void Bullet2D::SpawnHitSpark(Vec2 direction, Vec2 position, Color color, float charge01, bool heavy) const {
    // Full charge brightens the color by 1.28 and enlarges the spark by 1.35, on top of the heavy
    // core's factor.
    NeonVfx2D::Spawn(hitSparkTemplate, position, 0, color.Brightened(1 + 0.28f * charge01), direction,
                     (heavy ? HeavyCoreImpactScale : 1) * (1 + 0.35f * charge01));
}

} // namespace Wexmoral::TwoD
