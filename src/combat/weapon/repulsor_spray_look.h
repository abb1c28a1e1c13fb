#pragma once

#include "combat/weapon/spray_particle.h"
#include "engine/render/renderer.h"

namespace Wexmoral {
class ParticleSystem;
}

/// Draws a spray as streaks, through a particle system that moves nothing by itself.
namespace Wexmoral::TwoD::RepulsorSprayLook {

void Configure(ParticleSystem& renderer);
/// Has the renderer draw ahead the way in which the streaks are drawn into a scene of that kind
/// (`LaserLook::DrawAhead`).
void DrawAhead(Renderer::SceneKind scene);
/// Forgets the streaks' material and picture where nothing else holds them, once no spray can show: the next fight
/// makes them again as it draws them ahead.
void LetGoOfPictures();
/// Gives the particles their sizes, tints and tails. Each sequence number has its own pattern of strong clusters.
void Dress(SprayParticles& particles, Color color, std::uint32_t sequence);
/// Particles that have ended fade out on unscaled time.
void Draw(const SprayParticles& particles, float range, Color color, ParticleSystem& renderer);

} // namespace Wexmoral::TwoD::RepulsorSprayLook
