#pragma once

#include <vector>

#include "engine/math/curve.h"
#include "engine/render/renderable.h"

namespace Wexmoral {

/// In world space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float lifetime = 1;
    Vec2 size = Vec2::Splat(0.1f);
    Color color = Color::White;
    float rotation = 0; ///< degrees, clockwise
    float age = 0;
};

class ParticleSystem final : public MaterialRenderer {
public:
    /// What `Play` throws out from the object's position, round its right-hand direction.
    struct Burst {
        int count = 0;
        float spreadDegrees = 360;
        float minSpeed = 1, maxSpeed = 1;
        float minLifetime = 0.3f, maxLifetime = 0.3f;
        float minSize = 0.05f, maxSize = 0.05f;
    };

    ParticleSystem() : MaterialRenderer(AfterGameExecutionOrder) {}

    Burst burst;
    Color startColor = Color::White; ///< of the burst's particles
    std::size_t maxParticles = 256;
    bool unscaledTime = false;
    float gravityModifier = 0;
    float drag = 0; ///< the share of its speed that a particle loses in a second, compounded
    Gradient colorOverLifetime;
    Curve sizeOverLifetime = 1.0f;

    /// Draws each particle trailing along its velocity, size x `lengthScale` + speed x `velocityScale` long.
    bool stretched = false;
    float lengthScale = 1;
    float velocityScale = 0;

    /// When false the system only draws: the game writes `particles` itself.
    bool simulated = true;
    std::vector<Particle> particles;

    void Play();
    /// Dropped when the system is full.
    void Emit(const Particle& particle);
    void Clear() { particles.clear(); }

    void Draw(DrawList& list) override;

private:
    void OnLateUpdate() override;
    void OnDisable() override { Clear(); }
};

} // namespace Wexmoral
