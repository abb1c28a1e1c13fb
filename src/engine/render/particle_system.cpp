/*
 * Keeps a list of particles, moves them over time and draws them as quads gathered in one mesh.
 * `Play` makes a burst and hands each particle to `Emit`, which holds the list to `maxParticles`.
 * `OnLateUpdate` then ages, moves and expires them, unless `simulated` is off, and `Draw` reads
 * what is left without changing it.
 */
#include "engine/render/particle_system.h"

#include "engine/math/random.h"
#include "engine/physics/gravity.h"
#include "engine/render/draw_list.h"
#include "engine/scene/time.h"

namespace Wexmoral {

void ParticleSystem::Play() {
    for (int i = 0; i < burst.count; ++i) {
        // A spread of 90 gives angles up to 45 degrees either side of the object's rotation.
        const float angle = Object().Rotation() + Random::Range(-0.5f, 0.5f) * burst.spreadDegrees;
        Emit({.position = Object().Position(),
              .velocity = Vec2::FromAngle(angle) * Random::Range(burst.minSpeed, burst.maxSpeed),
              .lifetime = Random::Range(burst.minLifetime, burst.maxLifetime),
              .size = Vec2::Splat(Random::Range(burst.minSize, burst.maxSize)),
              .color = startColor});
    }
}

void ParticleSystem::Emit(const Particle& particle) {
    if (particles.size() < maxParticles) particles.push_back(particle);
}

void ParticleSystem::OnLateUpdate() {
    if (!simulated || particles.empty()) return;
    const float delta = unscaledTime ? Time::UnscaledDelta() : Time::Delta();
    // Exponential, so the slowing does not depend on frame length: at drag 1, two steps of 0.5 s
    // keep 0.61 × 0.61, the same 0.37 as one of 1 s.
    const float kept = std::exp(-drag * delta);
    for (Particle& particle : particles) {
        particle.age += delta;
        particle.velocity = particle.velocity * kept + Gravity * (gravityModifier * delta);
        particle.position += particle.velocity * delta;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Draw(DrawList& list) {
    Mesh& mesh = list.Scratch();
    for (const Particle& particle : particles) {
        // A lifetime of zero counts as fully lived, which avoids dividing by it.
        const float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
        const Color color = particle.color * colorOverLifetime.Evaluate(life);
        Vec2 size = particle.size * sizeOverLifetime.Evaluate(life);
        Vec2 center = particle.position;
        Vec2 axis = Vec2::FromAngle(-particle.rotation);
        if (stretched) {
            axis = particle.velocity.DirectionOr(Vec2::Right);
            // A tail never reaches back past where its particle was born.
            const float tailSeconds = simulated ? std::min(velocityScale, particle.age) : velocityScale;
            size.x = size.x * lengthScale + particle.velocity.Length() * tailSeconds;
            // The position marks the leading end, so the quad's centre sits half its length
            // behind.
            center -= axis * (size.x / 2);
        }
        const Affine quad{axis * size.x, axis.Perpendicular() * size.y, center};
        const auto corner = [&](Vec2 at) { return Vertex{quad.Point(at - Vec2::Half), at, color, at, size}; };
        mesh.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
    }
    Submit(list, mesh, {});
}

} // namespace Wexmoral
