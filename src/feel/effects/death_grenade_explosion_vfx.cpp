/*
 * Spawns an explosion from three parts: a blast disc, a spark burst and an ember burst. The disc
 * is driven either by a progress value handed to its shader or, if the material has another
 * shader, by scaling and fading the sprite; ApplyState makes that choice on each call. Sparks and
 * embers are emitted once in Spawn and then run by themselves. Spawn is what fills the references
 * and the diameter, so the accessors and updates rely on an explosion made there.
 */
#include "feel/effects/death_grenade_explosion_vfx.h"

#include "engine/content/content.h"
#include "engine/math/random.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/effects/effect_parts.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int BlastOrder = 21, EmberOrder = 23, SparkOrder = 24;
constexpr int SparkCount = 52, EmberCount = 30;

// Shared by all explosions spawned after it is set. Null means that BlastMaterial falls back to a
// material made here.
MaterialPtr configuredBlastMaterial;

// Goes by the shader's name, so any material of that shader passes, whatever its settings. Null
// does not pass.
bool IsBlastMaterial(const MaterialPtr& material) {
    return material && material->shader->name == DeathGrenadeExplosionVfx2D::BlastShaderName;
}

MaterialPtr BlastMaterial() {
    // The configured material needs no second check, because ConfigureBlastMaterial stores nothing
    // but null or a material of the blast shader.
    if (configuredBlastMaterial) return configuredBlastMaterial;
    return Content::Get().Cached<Material>("DeathGrenadeExplosion_RuntimeFallback", [] {
        return Material::Create(DeathGrenadeExplosionVfx2D::BlastShaderName);
    });
}

/// White, with an edge that fades out over `edge` pixels up to `radius` from the middle.
TexturePtr DiscTexture(std::string name, int size, float radius, float edge) {
    const auto texture = std::make_shared<Texture>(std::move(name), size, size);
    texture->filter = TextureFilter::Bilinear;
    Painter(*texture).SoftDisk(texture->Size() / 2, radius, edge, Color::White);
    return texture;
}

/// One unit across.
SpritePtr BlastDiscSprite() {
    constexpr const char* Name = "DeathGrenadeCompactBlastSprite";
    // 64 pixels at 64 to the unit make the sprite one unit wide, which lets Spawn and ApplyState
    // use a diameter directly as the scale. Changing one 64 without the other would change the
    // size of the blast.
    return Content::Get().Cached<Sprite>(
        Name, [] { return Sprite::Create(Name, DiscTexture("DeathGrenadeCompactBlastTexture", 64, 30.5f, 1.5f), 64); });
}

MaterialPtr ParticleMaterial() {
    return Content::Get().Cached<Material>("DeathGrenadeExplosionParticles_Runtime", [] {
        const MaterialPtr material = Material::Create(NeonMaterials::NeonShaderName);
        material->SetTexture(MainTextureId, DiscTexture("DeathGrenadeParticleTexture", 32, 15.5f, 2));
        material->SetFloat("_Intensity", 1.3f);
        return material;
    });
}

ParticleSystem& CreateParticles(SceneObject& parent, std::string name, std::size_t maxParticles, int sortingOrder) {
    // The look sets no length scale, so CreateSparks leaves the particles unstretched. The embers
    // stay that way; the sparks turn stretching on for themselves.
    const EffectParts::SparkLook look{.maxParticles = maxParticles,
                                      .sortingOrder = sortingOrder,
                                      .alpha = {{0, 1}, {0.35f, 0.78f}, {1, 0}},
                                      .size = {{0, 1}, {0.58f, 0.72f}, {1, 0.08f}}};
    ParticleSystem& particles = EffectParts::CreateSparks(parent, std::move(name), look);
    particles.material = ParticleMaterial();
    return particles;
}

ParticleSystem& EmitSparkBurst(SceneObject& parent) {
    constexpr Color PaleYellow{1, 0.94f, 0.72f}, Orange{1, 0.28f, 0.035f};
    // The limit of 64 leaves room for all 52 sparks; a higher SparkCount must stay within it. The
    // embers have the same margin, 30 of 40.
    ParticleSystem& sparks = CreateParticles(parent, "SparkBurst", 64, SparkOrder);
    sparks.stretched = true;
    sparks.lengthScale = 0.42f;
    sparks.velocityScale = 0.075f;
    for (int i = 0; i < SparkCount; ++i) {
        // Even steps of 360 / 52, about 6.9 degrees, keep the burst round, and the jitter hides
        // the regularity. Spark 13 leaves at 90 degrees, give or take 4.5.
        const Vec2 direction = Vec2::FromAngle(360.0f * i / SparkCount + Random::Range(-4.5f, 4.5f));
        // The start is given in world space from the parent's position, so the parent must be in
        // place before the burst is emitted.
        sparks.Emit({.position = parent.Position() + direction * Random::Range(0.02f, 0.11f),
                     .velocity = direction * Random::Range(5.2f, 10.5f),
                     .lifetime = Random::Range(0.18f, 0.42f),
                     .size = Vec2::Splat(Random::Range(0.035f, 0.095f)),
                     .color = Lerp(PaleYellow, Orange, Random::Range(0.2f, 0.82f))});
    }
    return sparks;
}

ParticleSystem& EmitEmberBurst(SceneObject& parent) {
    constexpr Color Orange{1, 0.55f, 0.08f}, DeepRed{0.82f, 0.12f, 0.015f};
    ParticleSystem& embers = CreateParticles(parent, "EmberBurst", 40, EmberOrder);
    for (int i = 0; i < EmberCount; ++i) {
        // Unlike the sparks, embers take wholly random directions and may bunch up. The drift is
        // added after the outward speed, so even an ember going down is slowed or lifted a little.
        const Vec2 direction = Vec2::FromAngle(Random::Range(0, 360));
        const Vec2 drift = Vec2::Up * Random::Range(0.08f, 0.72f);
        embers.Emit({.position = parent.Position() + direction * Random::Range(0.04f, 0.24f),
                     .velocity = direction * Random::Range(1, 4.2f) + drift,
                     .lifetime = Random::Range(0.3f, 0.62f),
                     .size = Vec2::Splat(Random::Range(0.05f, 0.14f)),
                     .color = Lerp(Orange, DeepRed, Random::Value())});
    }
    return embers;
}

} // namespace

DeathGrenadeExplosionVfx2D& DeathGrenadeExplosionVfx2D::Spawn(Vec2 position, float radius) {
    SceneObject& object = SceneObject::Create("DeathGrenadeExplosionVFX");
    // Has to come before the bursts, which read the object's position as they emit.
    object.SetPosition(position);
    auto& explosion = object.Add<DeathGrenadeExplosionVfx2D>();
    // The floor keeps the disc from vanishing or turning inside out for a zero or negative radius:
    // the diameter is at least 0.02. A radius of 3 gives 6.
    explosion.diameter = 2 * std::max(radius, 0.01f);
    explosion.blast =
        object.CreateChild("ShaderBlast").Add<SpriteRenderer>(BlastDiscSprite(), BlastOrder, BlastMaterial());
    // With the blast shader this scale stays for the whole effect, since ApplyState then changes
    // only the progress. The plain disc gets a new scale in ApplyState below.
    explosion.blast->Object().SetLocalScale(explosion.diameter);
    if (explosion.UsesShaderBlast()) {
        // Set on the renderer's own properties and not on the material, which other explosions
        // share.
        explosion.blast->properties.SetFloat("_Seed", Random::Range(0, 1000));
        explosion.blast->properties.SetFloat("_Opacity", 1);
    }
    explosion.sparks = EmitSparkBurst(object);
    explosion.embers = EmitEmberBurst(object);
    explosion.ApplyState(0);
    return explosion;
}

void DeathGrenadeExplosionVfx2D::ConfigureBlastMaterial(MaterialPtr material) {
    // Explosions that are already running keep the material they were spawned with.
    configuredBlastMaterial = IsBlastMaterial(material) ? std::move(material) : nullptr;
}

SpriteRenderer& DeathGrenadeExplosionVfx2D::BlastRenderer() const {
    return *blast;
}
ParticleSystem& DeathGrenadeExplosionVfx2D::SparkBurst() const {
    return *sparks;
}
ParticleSystem& DeathGrenadeExplosionVfx2D::EmberBurst() const {
    return *embers;
}
bool DeathGrenadeExplosionVfx2D::UsesShaderBlast() const {
    return IsBlastMaterial(blast->material);
}

void DeathGrenadeExplosionVfx2D::OnUpdate() {
    elapsed += Time::UnscaledDelta();
    // The blast is over at 0.46 seconds, but the object stays until 0.72, because embers live for
    // up to 0.62 and would otherwise be cut off with it.
    ApplyState(Clamp01(elapsed / BlastDuration));
    if (elapsed >= TotalDuration) Object().Destroy();
}

void DeathGrenadeExplosionVfx2D::ApplyState(float blastProgress) {
    if (UsesShaderBlast()) return blast->properties.SetFloat("_Progress", blastProgress);
    // The fourth power makes the disc shoot out and then settle. Halfway through, 1 - 0.5^4 = 0.94
    // of the growth is done, which puts the disc at about 0.92 of the diameter.
    blast->Object().SetLocalScale(diameter * Lerp(0.045f, 0.98f, 1 - Square(Square(1 - blastProgress))));
    // Alpha eases to 0 by the end of the blast, so the disc is invisible while the object waits
    // for the last embers.
    blast->color = {3.1f, 0.7f, 0.08f, 1 - SmoothStep(blastProgress)};
}

} // namespace Wexmoral::TwoD
