/*
 * Kicks a body once when it enters and remembers it until it no longer touches the trigger.
 * Departures are found by testing for touch at each physics step, not by an exit event. A kick
 * also starts a pulse, which `OnUpdate` draws from the time elapsed and `EndPulse` undoes.
 */
#include "arena/mechanics/bumper.h"

#include "arena/mechanics/map_targets.h"
#include "combat/projectiles/shootable_crown.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

void Bumper2D::PlayVisualPulse() {
    pulseStartedAt = Time::Now();
}

void Bumper2D::OnTriggerEnter(const Contact& contact) {
    RigidBody* body = contact.other.Body();
    if (!body || BulletOf(contact.other) || contact.other.Object().GetInParents<ShootableCrown>()) return;

    // Runs before the search, so that a body which left and came back since the last physics step
    // is kicked again.
    ForgetDepartedBodies();
    if (std::find(bodiesInside.begin(), bodiesInside.end(), body) != bodiesInside.end()) return;
    bodiesInside.emplace_back(body);

    const Vec2 away = body->Position() - Object().Position();
    // A body exactly at the centre has no direction away, so a random one is used.
    body->AddImpulse((away.IsDirection() ? away : Random::InsideUnitCircle()).Normalized() * impulse);
    body->AddAngularImpulse(Random::Range(-torque, torque));
    PlayVisualPulse();
}

void Bumper2D::ForgetDepartedBodies() {
    const Collider& area = *Object().Get<Collider>();
    std::erase_if(bodiesInside,
                  [&](const RigidBody* body) { return !body || !area.Enabled() || !Touches(*body, area); });
}

void Bumper2D::OnUpdate() {
    if (!pulseStartedAt) return;
    const float t = Time::Since(*pulseStartedAt) / std::max(visualPulseDuration, 0.02f);
    if (t >= 1) return EndPulse();

    const float fade = 1 - SmoothStep(t);
    const float glow = visualPulseStrength * Square(fade);
    const float wobble = std::abs(std::sin(2.5f * Pi * t));
    for (const TintedSprite& sprite : pulseRenderers) {
        // Starts from the stored colour, so the glow does not build up over frames. With the
        // default strength the pulse begins at a glow of 0.42 and a scale of 1.0672.
        const Color base = sprite.baseColor;
        sprite.renderer->color = base.Brightened(1 + glow).WithAlpha(Clamp01(base.a * (1 + 0.45f * glow)));
        sprite.Swell(1 + 0.16f * glow + 0.07f * visualPulseStrength * fade * wobble);
    }
}

void Bumper2D::OnDisable() {
    EndPulse();
    bodiesInside.clear();
}

void Bumper2D::EndPulse() {
    pulseStartedAt.reset();
    for (const TintedSprite& sprite : pulseRenderers) sprite.Restore();
}

} // namespace Wexmoral::TwoD
