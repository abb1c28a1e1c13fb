/*
 * Runs repulsor shots as pooled sprays of simulated particles. Emit takes an idle spray and Begin
 * launches its particles, their reach cut at once by the blockers around. Each physics step
 * gathers nearby colliders and crossing bullets once, then Advance moves the living particles,
 * which consume bullets on the way and hand their contact to ApplyContact. The set of touched ids
 * limits a spray to one action per body, cover or bayonet. A spray is idle when its object is
 * inactive, and OnDisable clears its owner, so a spray is stopped by deactivating its object.
 */
#include "combat/weapon/repulsor_particle_burst.h"

#include "arena/bounds/arena_wall.h"
#include "arena/mechanics/destructible_cover.h"
#include "combat/attachments/attachment_instance.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "combat/weapon/repulsor_contacts.h"
#include "combat/weapon/repulsor_spray_look.h"
#include "engine/render/particle_system.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr std::size_t InitialPoolSize = 8;
constexpr float ParticleSpeed = 14;
constexpr float Radius = SprayParticle::CollisionRadius;
constexpr float MinRange = 0.1f;

// What is left of the push at the end of the falloff range, and at the edge of the cone.
constexpr float FarPushShare = 0.55f;
constexpr float EdgePushShare = 0.68f;
/// How far the push leans from the cone's axis towards the particle's own direction.
constexpr float PushSpread = 0.62f;
constexpr float TurnPerImpulse = 0.24f;

// Shared by all guns. Prewarm drops entries whose object is gone, which lets Emit follow the rest
// without a null test.
std::vector<Ref<RepulsorParticleBurst2D>> pool;
std::uint32_t shotSequence = 0;

/// Speeds are scattered so that neighbours never fly abreast.
SprayParticle Launched(const RepulsorParticleBurst2D::Cone& cone, int index) {
    constexpr float LastIndex = std::tuple_size_v<SprayParticles> - 1;
    SprayParticle particle;
    particle.position = cone.origin;
    particle.direction = cone.direction.Rotated(cone.halfAngle * Lerp(-1, 1, static_cast<float>(index) / LastIndex));
    // The remainder lies in 0..46, giving 0.7 to 1.3 times the base speed. Index 0 gives 11 and a
    // speed of about 11.8; index 1 gives 28 and about 14.9.
    particle.speed = ParticleSpeed * Lerp(0.7f, 1.3f, static_cast<float>((17 * index + 11) % 47) / 46);
    particle.limit = cone.range;
    particle.alive = true;
    return particle;
}

/// When a point at `offset` that moves at `velocity` first comes within `radius` of the origin.
std::optional<float> TimeOfTouch(Vec2 offset, Vec2 velocity, float radius) {
    // Solves |offset + velocity * t| = radius for the earlier root. With offset (3, 0), velocity
    // (-2, 0) and radius 1: gap 8, approach 6, discriminant 36 - 32 = 4, time (6 - 2) / 4 = 1.
    const float gap = offset.LengthSquared() - Square(radius);
    if (gap <= 0) return 0.0f;
    const float approach = -Dot(offset, velocity);
    const float discriminant = Square(approach) - velocity.LengthSquared() * gap;
    // No relative motion, moving apart, or passing by too wide. The first test also keeps the
    // division below from dividing by zero.
    if (!velocity.IsDirection() || approach <= 0 || discriminant < 0) return std::nullopt;
    return (approach - std::sqrt(discriminant)) / velocity.LengthSquared();
}

Rect SweptBox(Vec2 from, Vec2 motion, float radius) {
    return Rect::FromCenter(from + motion / 2, Abs(motion)).Expanded(Vec2::Splat(radius));
}

} // namespace

struct RepulsorParticleBurst2D::CrossingBullet {
    Ref<Bullet2D> bullet;
    Bullet2D::SprayMotion motion;
};

void RepulsorParticleBurst2D::Prewarm() {
    std::erase_if(pool, [](const RepulsorParticleBurst2D* spray) { return !spray; });
    while (pool.size() < InitialPoolSize) CreatePooledBurst();
}

RepulsorParticleBurst2D* RepulsorParticleBurst2D::Emit(GunPlayer2D& owner, RigidBody& ownerBody, const Cone& cone) {
    if (!cone.direction.IsDirection()) return nullptr;
    Prewarm();
    // A spray whose particles have ended stays active while its visuals fade, so it is not taken
    // here. If none is idle, the pool grows.
    const auto idle = std::find_if(pool.begin(), pool.end(), [](auto spray) { return !spray->Object().ActiveSelf(); });
    RepulsorParticleBurst2D& spray = idle != pool.end() ? **idle : CreatePooledBurst();
    spray.Begin(owner, ownerBody, cone);
    return &spray;
}

void RepulsorParticleBurst2D::CancelForOwner(const SceneObject& source) {
    for (RepulsorParticleBurst2D* spray : pool) {
        if (spray && spray->owner && &spray->owner->Object() == &source) spray->Object().SetActive(false);
    }
}

void RepulsorParticleBurst2D::ClearAll() {
    for (RepulsorParticleBurst2D* spray : pool) {
        if (spray) spray->Object().SetActive(false);
    }
}

void RepulsorParticleBurst2D::ResetPool() {
    pool.clear();
    shotSequence = 0;
}

int RepulsorParticleBurst2D::ActiveParticleCount() const {
    return static_cast<int>(
        std::count_if(trajectories.begin(), trajectories.end(), [](const auto& particle) { return particle.alive; }));
}

RepulsorParticleBurst2D& RepulsorParticleBurst2D::CreatePooledBurst() {
    SceneObject& object = SceneObject::CreateInactive("RepulsorParticleBurst2D");
    auto& spray = object.Add<RepulsorParticleBurst2D>();
    spray.visualSystem = object.Add<ParticleSystem>();
    RepulsorSprayLook::Configure(*spray.visualSystem);
    pool.emplace_back(spray);
    return spray;
}

void RepulsorParticleBurst2D::Begin(GunPlayer2D& shooter, RigidBody& shooterBody, const Cone& shape) {
    owner = shooter;
    ownerBody = shooterBody;
    // The limits protect later arithmetic: Push divides by the falloff range and by the half
    // angle, so neither may be zero.
    cone = {
        .origin = shape.origin,
        .direction = shape.direction.Normalized(),
        .range = std::max(shape.range, MinRange),
        .impulseFalloffRange = std::max(shape.impulseFalloffRange, MinRange),
        .targetImpulse = std::max(shape.targetImpulse, 0.0f),
        .damage = std::max(shape.damage, 1),
        .halfAngle = Clamp(shape.halfAngle, 1, 89),
    };
    color = Lerp(shooter.PlayerColor(), Color::White, 0.08f);
    touched.clear();

    for (int index = 0; SprayParticle & particle : trajectories) particle = Launched(cone, index++);
    // Must follow the launch, which sets each limit to the full range, and comes before the look
    // is dressed and drawn.
    LimitByBlockers();
    RepulsorSprayLook::Dress(trajectories, color, ++shotSequence);

    Object().SetPosition(cone.origin);
    Object().SetActive(true);
    RepulsorSprayLook::Draw(trajectories, cone.range, color, *visualSystem);
}

/// What a cover shields at the moment of the shot stays shielded, even if the first particles break it.
void RepulsorParticleBurst2D::LimitByBlockers() {
    const auto blocks = [&](const Collider* collider) {
        return RepulsorContacts::IsBlocking(owner->Object(), *collider);
    };
    const std::vector<Collider*> nearby = Physics::OverlapCircle(cone.origin, cone.range + Radius);
    // In the open no particle needs a cast, and the limits stay at the full range.
    if (std::none_of(nearby.begin(), nearby.end(), blocks)) return;

    for (SprayParticle& particle : trajectories) {
        for (const CastHit& hit : Physics::CircleCast(cone.origin, Radius, particle.direction, cone.range)) {
            // A hair beyond, so that rounding cannot end the particle just short of its contact.
            constexpr float Overshoot = 0.002f;
            // The least limit wins, whatever the order of the hits: a wall at 3 in a range of 5
            // leaves 3.002.
            if (blocks(hit.collider)) particle.limit = std::min(particle.limit, hit.distance + Overshoot);
        }
    }
}

void RepulsorParticleBurst2D::OnPhysicsStep() {
    if (!IsEmitting()) return;
    if (!owner || !owner->IsActiveAndEnabled() || !ownerBody || !ownerBody->simulated || owner->Health().IsDead())
        return Object().SetActive(false);

    // One overlap tells whether any of the particles needs a cast of its own.
    const float seconds = Time::Delta();
    const Rect bounds = StepBounds(seconds);
    const std::vector<Collider*> nearby = Physics::OverlapBox(bounds.Center(), bounds.Size());
    const bool mayTouch = std::any_of(nearby.begin(), nearby.end(), [&](const Collider* collider) {
        return RepulsorContacts::CanContact(owner->Object(), *collider);
    });

    // Taken before the particles move, and cut down to bullets whose swept box meets the step's,
    // so that the exact test runs on fewer pairs.
    const std::vector<CrossingBullet> bullets = GatherCrossingBullets(bounds, seconds);
    for (SprayParticle& particle : trajectories) {
        // A hit may end the round, and this spray with it.
        if (!owner) return;
        if (particle.alive) Advance(particle, seconds, mayTouch, bullets);
    }
}

void RepulsorParticleBurst2D::OnLateUpdate() {
    RepulsorSprayLook::Draw(trajectories, cone.range, color, *visualSystem);
    // Waits for the last visual particle as well; deactivating the object returns the spray to the
    // pool.
    if (!IsEmitting() && visualSystem->particles.empty()) Object().SetActive(false);
}

void RepulsorParticleBurst2D::OnDisable() {
    for (SprayParticle& particle : trajectories) particle.alive = false;
    // The emptied owner is the signal that ends the loop in OnPhysicsStep when a hit disables the
    // spray midway.
    owner = nullptr;
    ownerBody = nullptr;
}

Rect RepulsorParticleBurst2D::StepBounds(float seconds) const {
    std::optional<Rect> bounds;
    for (const SprayParticle& particle : trajectories) {
        if (!particle.alive) continue;
        const Rect box =
            SweptBox(particle.position, particle.direction * particle.StepLength(seconds), Radius + 0.001f);
        bounds = bounds ? bounds->Including(box) : box;
    }
    return bounds.value_or(Rect{});
}

auto RepulsorParticleBurst2D::GatherCrossingBullets(const Rect& stepBounds, float seconds) const
    -> std::vector<CrossingBullet> {
    std::vector<CrossingBullet> crossing;
    for (Bullet2D* bullet : Bullet2D::ActiveBullets()) {
        if (bullet->Owner() == &owner->Object() || !CombatTeam2D::CanHarm(owner->TeamId(), bullet->OwnerTeamId()))
            continue;
        const auto motion = bullet->TryGetSprayMotion();
        if (motion && SweptBox(motion->position, motion->velocity * seconds, motion->radius).Overlaps(stepBounds))
            crossing.push_back({bullet, *motion});
    }
    return crossing;
}

void RepulsorParticleBurst2D::Advance(SprayParticle& particle, float seconds, bool mayTouch,
                                      const std::vector<CrossingBullet>& bullets) {
    float step = particle.StepLength(seconds);
    std::vector<CastHit> hits;
    if (mayTouch) hits = Physics::CircleCast(particle.position, Radius, particle.direction, step);
    const auto contact = std::find_if(hits.begin(), hits.end(), [&](const CastHit& hit) {
        return RepulsorContacts::CanContact(owner->Object(), *hit.collider);
    });
    const bool touches = contact != hits.end();
    if (touches) step = contact->distance;

    // Runs before the particle moves and covers just the time to its contact, so a bullet behind a
    // wall is left alone: at speed 14, a contact 0.07 away allows 0.005 s.
    for (const CrossingBullet& crossing : bullets) ConsumeIfCrossed(crossing, particle, step / particle.speed);
    particle.position += particle.direction * step;
    particle.distance += step;

    if (touches || particle.distance >= particle.limit - 1e-4f) {
        particle.alive = false;
        particle.endedAt = Time::UnscaledNow();
    }
    // Comes last, because a hit can disable the spray and clear owner; by then the particle has
    // been moved and ended.
    if (touches) ApplyContact(*contact->collider, contact->point, particle);
}

void RepulsorParticleBurst2D::ConsumeIfCrossed(const CrossingBullet& crossing, const SprayParticle& particle,
                                               float duration) const {
    Bullet2D* bullet = crossing.bullet;
    // An earlier particle may have consumed it in this same step.
    if (!bullet || bullet->IsConsumed()) return;
    const Vec2 velocity = particle.direction * particle.speed;
    // Works relative to the particle, which then stands still: the bullet moves with the
    // difference of the velocities, and the two radii are added.
    const auto time = TimeOfTouch(crossing.motion.position - particle.position, crossing.motion.velocity - velocity,
                                  crossing.motion.radius + Radius);
    if (!time || *time > duration) return;

    const Vec2 point = particle.position + velocity * *time;
    if (!bullet->IsSprayContactBlocked(*time, point))
        bullet->TryConsumeByShockwave(&owner->Object(), particle.direction, point);
}

void RepulsorParticleBurst2D::ApplyContact(Collider& collider, Vec2 point, const SprayParticle& particle) {
    auto* cover = collider.Object().GetInParents<DestructibleCover2D>();
    if (cover && !cover->IsBroken() && !collider.isTrigger && !collider.Object().GetInParents<ArenaWall2D>()) {
        if (IsFirstTouch(*cover)) cover->TryHitByShockwave(particle.direction, point, cone.damage);
        // Returns on a repeated touch too, so that unbroken solid cover is not pushed as a body.
        return;
    }

    RigidBody* body = collider.Body();
    if (!body) return;
    // Fetched before Push, whose damage may end the round and clear owner.
    SceneObject& shooter = owner->Object();
    const auto* health = body->Object().Get<Health2D>();
    auto* attachment = collider.Object().Get<AttachmentInstance2D>();
    // Judged before Push, since its damage may change what the health accepts. IsFirstTouch stands
    // last in the chain because calling it records the touch, which must not happen when another
    // condition fails.
    const bool breaksBayonet =
        attachment && attachment->IsMountedBayonet() && health && health->AcceptsDamage() && IsFirstTouch(*attachment);

    // Once per body, so the impulse does not grow with the number of particles that hit; the first
    // to arrive sets its strength.
    if (IsFirstTouch(*body)) Push(*body, point, particle);
    if (breaksBayonet) attachment->BreakBayonetByShockwave(particle.direction, &shooter);
}

void RepulsorParticleBurst2D::Push(RigidBody& body, Vec2 point, const SprayParticle& particle) const {
    // With a falloff range of 4 and a half angle of 60, a particle that hits at distance 2 and 30
    // degrees off the axis pushes with 0.775 * 0.84 = 0.651 of the target impulse.
    const float falloff = Lerp(1, FarPushShare, particle.distance / cone.impulseFalloffRange);
    const float aim = Lerp(1, EdgePushShare, AngleBetween(particle.direction, cone.direction) / cone.halfAngle);
    const Vec2 direction = Lerp(cone.direction, particle.direction, PushSpread).Normalized();
    body.AddImpulseAt(direction * (cone.targetImpulse * falloff * aim), point);
    // Zero on the axis and of opposite sign on its two sides. Falloff and aim do not reduce it.
    body.AddAngularImpulse(-TurnPerImpulse * cone.targetImpulse * Cross(cone.direction, particle.direction));

    auto* health = body.Object().Get<Health2D>();
    if (!health || health->IsDead()) return;
    const SceneObject& shooter = owner->Object();
    // Must be read before the damage, so that the feedback is given the count from before this
    // hit.
    const std::uint32_t version = health->AcceptedDamageVersion();
    health->TakeDamage(cone.damage, direction, point);
    PlayerFaceCombatFeedback2D::NotifyAcceptedHit(&shooter, *health, version);
}

bool RepulsorParticleBurst2D::IsFirstTouch(const Component& target) {
    return touched.insert(target.InstanceId()).second;
}

} // namespace Wexmoral::TwoD
