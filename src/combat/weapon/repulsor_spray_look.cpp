/*
 * Gives spray particles their look and turns them into streaks for a particle system. Dress sets
 * their sizes, opacities, tails and tints, and Draw reads those to rebuild the renderer's list
 * from nothing at each call, so Dress has to come first. Configure and DrawAhead take one material
 * from the content cache, under the name that LetGoOfPictures releases.
 */
#include "combat/weapon/repulsor_spray_look.h"

#include <numeric>

#include "engine/content/content.h"
#include "engine/render/particle_system.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD::RepulsorSprayLook {
namespace {

constexpr int SortingOrder = 14;
constexpr float ImpactFadeDuration = 0.055f;
constexpr float GrowthDistance = 0.35f;
constexpr float Invisible = 0.001f;

constexpr const char* MaterialName = "RepulsorParticleMaterial";

// 16 clusters of 3 cover particles 0 to 47. The first 4 in rank have tails and the first 6 are
// strong, so a tailed particle is also a strong one.
constexpr std::uint32_t ClusterCount = 16;
constexpr std::uint32_t ClusterSize = 3;
constexpr int StrongClusterCount = 6;
constexpr int TailedClusterCount = 4;
/// A head for every particle and a tail for each tailed one.
constexpr std::size_t MaxStreaks = std::tuple_size_v<SprayParticles> + TailedClusterCount * ClusterSize;

constexpr std::uint32_t Hash(std::uint32_t x) {
    x = (x ^ x >> 16) * 2146121005u;
    x = (x ^ x >> 15) * 2221713035u;
    return x ^ x >> 16;
}

/// A bright core in a dim halo. The point runs −1..1 both ways.
Color SoftPointAt(Vec2 point) {
    const float core = std::exp(-12 * point.LengthSquared());
    const float halo = 0.16f * std::exp(-3 * point.LengthSquared());
    // The rim takes the opacity from full at radius 0.65 to nothing at 1, so that the glow does
    // not end in a hard square edge.
    const float rim = SmoothStep(InverseLerp(0.65f, 1, point.Length()));
    const float grey = Lerp(0.35f, 1, core);
    return {grey, grey, grey, std::min(core + halo, 1.0f) * (1 - rim)};
}

MaterialPtr CreateMaterial() {
    const auto texture = std::make_shared<Texture>("RepulsorParticleSoftPoint", 64, 32);
    texture->filter = TextureFilter::Bilinear;
    for (int y = 0; y < texture->Height(); ++y) {
        for (int x = 0; x < texture->Width(); ++x) {
            // Sampling at pixel centres keeps the picture symmetrical: a width of 4 would give
            // −0.75, −0.25, 0.25 and 0.75.
            const Vec2 centre = Vec2{static_cast<float>(x), static_cast<float>(y)} + Vec2::Half;
            texture->EditRow(y)[x] = Pixel::From(SoftPointAt(2 * centre / texture->Size() - Vec2::One));
        }
    }
    const auto material = std::make_shared<Material>(Shader::Default());
    material->SetTexture(MainTextureId, texture);
    material->SetColor("_Color", Color::White.Brightened(1.5f));
    return material;
}

// One variation drives every value, so a wider particle is also longer and more opaque. At 0.5 a
// strong one is 0.195 wide and 0.273 long, with an opacity of 0.81.
void DressOne(SprayParticle& particle, Color color, long clusterRank, float variation) {
    const bool strong = clusterRank < StrongClusterCount;
    const float width = strong ? Lerp(0.15f, 0.24f, variation) : Lerp(0.065f, 0.11f, variation);
    particle.size = {width * Lerp(1.15f, 1.65f, variation), width};
    particle.opacity = strong ? Lerp(0.68f, 0.94f, variation) : Lerp(0.23f, 0.4f, variation);
    particle.tailLength = clusterRank < TailedClusterCount ? Lerp(0.11f, 0.24f, variation) : 0;
    particle.tint = Lerp(color, Color::White, strong ? Lerp(0.42f, 0.62f, variation) : 0.16f);
}

// The range divides the distance, so it must not be 0. At 86% of the range, halfway through the
// fade, half the opacity is left.
void DrawOne(const SprayParticle& particle, float range, Color color, std::vector<Particle>& streaks) {
    const float travelled = particle.distance / range;
    float fade = 1 - SmoothStep(InverseLerp(0.72f, 1, travelled));
    if (!particle.alive) fade *= 1 - Clamp01(Time::UnscaledSince(particle.endedAt) / ImpactFadeDuration);
    if (fade <= Invisible) return;

    const float growth = SmoothStep(particle.distance / GrowthDistance);
    const float shrink = Lerp(1, 0.35f, SmoothStep(InverseLerp(0.58f, 1, travelled)));
    const Vec2 size = particle.size * (Lerp(0.4f, 1, growth) * shrink);
    const float alpha = particle.opacity * Lerp(0.2f, 1, growth) * fade;
    const auto add = [&](Vec2 centre, Vec2 streakSize, Color tint) {
        streaks.push_back({.position = centre,
                           .velocity = {},
                           .size = streakSize,
                           .color = tint,
                           .rotation = -particle.direction.Angle()});
    };

    // The tail grows and shrinks with its head. Its centre lies half its length behind the
    // particle, so its front end meets the head's centre.
    const float tail = std::min(particle.distance, particle.tailLength * growth * shrink);
    if (tail > Invisible)
        add(particle.position - particle.direction * (tail / 2), {tail, size.y / 2}, color.WithAlpha(0.4f * alpha));
    add(particle.position, size, particle.tint.WithAlpha(alpha));
}

MaterialPtr StreakMaterial() {
    return Content::Get().Cached<Material>(MaterialName, CreateMaterial);
}

} // namespace

void Configure(ParticleSystem& renderer) {
    renderer.simulated = false;
    // The buffer is rewritten every frame, so it is made its full size once.
    renderer.maxParticles = MaxStreaks;
    renderer.particles.reserve(MaxStreaks);
    renderer.sortingOrder = SortingOrder;
    renderer.material = StreakMaterial();
}

void DrawAhead(Renderer::SceneKind scene) {
    Renderer::Get().DrawAhead(StreakMaterial(), nullptr, scene);
}

void LetGoOfPictures() {
    Content::Get().ReleaseIfUnused<Material>(MaterialName);
}

void Dress(SprayParticles& particles, Color color, std::uint32_t sequence) {
    std::array<std::uint32_t, ClusterCount> clusters;
    std::iota(clusters.begin(), clusters.end(), 0u);
    std::uint32_t seed = Hash(sequence);
    // A Fisher–Yates shuffle, repeatable for a given sequence: the first step picks among 16
    // clusters and the last among 2. The position where a cluster lands is its rank.
    for (std::uint32_t i = 0; i + 1 < ClusterCount; ++i) {
        seed = Hash(seed);
        std::swap(clusters[i], clusters[i + seed % (ClusterCount - i)]);
    }

    // Particle 7 is in cluster 2. If the shuffle puts that cluster at position 5, its particles
    // are strong but have no tail.
    for (std::uint32_t i = 0; i < particles.size(); ++i) {
        // The odd particle at the end is in no cluster, and so ranks last.
        const long rank = std::find(clusters.begin(), clusters.end(), i / ClusterSize) - clusters.begin();
        // The remainder runs from 0 to 65535, so the variation covers 0 to 1 with both ends
        // included.
        DressOne(particles[i], color, rank, static_cast<float>(Hash(seed + i) % 65536) / 65535);
    }
}

void Draw(const SprayParticles& particles, float range, Color color, ParticleSystem& renderer) {
    renderer.Clear();
    for (const SprayParticle& particle : particles) DrawOne(particle, range, color, renderer.particles);
}

} // namespace Wexmoral::TwoD::RepulsorSprayLook
