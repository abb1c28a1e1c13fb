/*
 * Shows a dagger's wind-up lines, hop trail and contact sparks. Configure creates the trail and
 * lines once, as children of the dagger, and later calls reuse them. Facing and scale both pass
 * through SetMirrored, which flips the part sprites and lays out the cues again. Wind-up progress
 * is stored and redrawn each update so that the lines pulse, and the trail is switched off by
 * time. Sparks live on a separate object that removes itself, and break pieces are cut from a
 * sprite and cached by source.
 */
#include "feel/art/dagger_presentation_2d.h"

#include <map>

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/math/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/art/dagger_sprite_art_2d.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int CueSortingOrder = 3;
constexpr float MinVisualScale = 0.01f;

constexpr float TrailDuration = 0.15f;
constexpr float TrailBrightness = 1.32f;
constexpr float TrailAlpha = 0.62f;

constexpr float WindupShownFrom = 0.01f;
constexpr float WindupBrightness = 1.18f;
constexpr float WindupAlpha = 0.58f;
constexpr float WindupPulseRate = 28; ///< radians a second

constexpr int SparkCount = 7;
constexpr int SparkSortingOrder = 12;
constexpr float SparkHalfFanDegrees = 68;
// Seven sparks over 136 degrees are about 22.7 apart. A jitter below half of that keeps neighbours
// from swapping places, with at least 4.7 degrees between them.
constexpr float SparkJitterDegrees = 9;
// Longer than the longest spark lifetime of 0.16, so the object isn't removed while sparks are
// still showing.
constexpr float SparkObjectLifetime = 0.28f;

MaterialPtr NeonMaterial() {
    // The trail, the lines and the sparks of all daggers share this one cached material, so a
    // property changed on it changes them all.
    return Content::Get().Cached<Material>("DaggerPresentationNeon_Runtime", [] {
        const MaterialPtr material = Material::Create("Wexmoral/TwoD/NeonSprite");
        material->SetFloat("_Intensity", 0.95f);
        material->SetFloat("_AlphaBoost", 1.0f);
        return material;
    });
}

template <class Ribbon>
Ribbon& AddRibbon(SceneObject& dagger, std::string name) {
    Ribbon& ribbon = dagger.CreateChild(std::move(name)).Add<Ribbon>();
    ribbon.material = NeonMaterial();
    ribbon.capVertices = 2;
    ribbon.sortingOrder = CueSortingOrder;
    return ribbon;
}

Particle RandomSpark(Vec2 point, Vec2 heading, Color accent) {
    Particle spark;
    spark.position = point;
    // The heading is expected to have length 1; the factor on the next line then is the speed.
    spark.velocity = heading.Rotated(Random::Range(-SparkJitterDegrees, SparkJitterDegrees));
    spark.velocity *= Random::Range(1.25f, 2.75f);
    const Color bright = accent.Brightened(Random::Range(1.15f, 1.55f));
    spark.color = {Clamp01(bright.r), Clamp01(bright.g), Clamp01(bright.b), Random::Range(0.62f, 1)};
    spark.lifetime = Random::Range(0.09f, 0.16f);
    spark.size = Vec2::Splat(Random::Range(0.022f, 0.052f));
    return spark;
}

void SpawnContactParticles(Vec2 point, Vec2 away, Color accent) {
    SceneObject& object = SceneObject::Create("DaggerBladeContactVFX");
    object.SetPosition(point);
    object.Destroy(SparkObjectLifetime);

    ParticleSystem& sparks = object.Add<ParticleSystem>();
    sparks.material = NeonMaterial();
    sparks.sortingOrder = SparkSortingOrder;
    sparks.gravityModifier = 0.16f;
    sparks.stretched = true;
    sparks.velocityScale = 0.08f;
    sparks.lengthScale = 0.34f;
    for (int i = 0; i < SparkCount; ++i) {
        // Evenly spaced from edge to edge: spark 0 leaves at -68 degrees, spark 3 straight along
        // `away`, spark 6 at 68. The count must stay above 1, as it is divided by one less.
        const float degrees = Lerp(-SparkHalfFanDegrees, SparkHalfFanDegrees, i / (SparkCount - 1.0f));
        sparks.Emit(RandomSpark(point, away.Rotated(degrees), accent));
    }
}

SpritePtr CreateFragment(const Sprite& source, DaggerVisualPart2D part) {
    const Texture& whole = *source.texture;
    const auto band = DaggerSpriteArt2D::GetPartNormalizedXRange(part);
    // The two limits keep at least one column inside the texture, however narrow it is. At a width
    // of 384 the guard starts at column 173 and is 13 wide, ending where the blade starts.
    const int start = std::min(RoundToInt(band.start * whole.Size().x), whole.Width() - 1);
    const int width = std::max(RoundToInt(band.end * whole.Size().x) - start, 1);
    const std::string name = fmt::format("{}_{}", source.name, DaggerSpriteArt2D::NameOf(part));
    return Sprite::Create(name, whole.Cut(name, {start, 0, width, whole.Height()}), source.pixelsPerUnit);
}

} // namespace

void DaggerPresentation2D::Configure(const SpriteRenderer* bodyRenderer, Color accent,
                                     std::span<const Ref<SpriteRenderer>> parts) {
    accentColor = accent.WithAlpha(1);
    partRenderers.assign(parts.begin(), parts.end());
    configured = true;
    // The trail stands for all the visuals, as the lines are created along with it. The parts and
    // the visuals must both be in place before SetMirrored, which flips the one and lays out the
    // other.
    if (!trail) CreateVisuals();
    SetMirrored(bodyRenderer && bodyRenderer->flipX);
    SetWindup(0);
}

void DaggerPresentation2D::ResetPresentation() {
    configured = false;
    partRenderers.clear();
    HideCues();
}

void DaggerPresentation2D::SetVisualScale(float multiplier) {
    // The lower limit keeps a zero or negative multiplier from collapsing or flipping the cues. A
    // scale set before Configure is kept and applied once the visuals exist.
    visualScaleMultiplier = std::max(multiplier, MinVisualScale);
    SetMirrored(mirrored);
}

void DaggerPresentation2D::SetMirrored(bool pointsLeft) {
    mirrored = pointsLeft;
    for (const Ref<SpriteRenderer>& part : partRenderers) {
        if (part) part->flipX = mirrored;
    }
    if (trail) LayOutVisuals();
}

void DaggerPresentation2D::SetWindup(float progress) {
    windupProgress = Clamp01(progress);
    UpdateWindupVisuals();
}

void DaggerPresentation2D::PlayHop() {
    if (!configured) return;
    SetWindup(0);
    const Color glow = accentColor.Brightened(TrailBrightness);
    trail->SetColor(glow.WithAlpha(TrailAlpha), glow.WithAlpha(0));
    // Drops what is left of an earlier hop, so that the new trail doesn't connect to it.
    trail->Clear();
    trail->emitting = true;
    trailEndTime = Time::Now() + TrailDuration;
}

void DaggerPresentation2D::PlayBladeContact(Vec2 point, Vec2 bladeDirection) {
    // Sparks fly back against the blade: a strike along (1, 0) sends them around (-1, 0). A
    // direction without length counts as pointing right.
    SpawnContactParticles(point, -bladeDirection.DirectionOr(Vec2::Right), accentColor);
    GameplayAudio2D::PlayDaggerHit(point);
}

std::vector<SpritePtr> DaggerPresentation2D::CreateFragmentSprites(const SpritePtr& source) {
    if (!source) return {};
    using Cache = std::map<SpritePtr, std::vector<SpritePtr>>;
    Cache& cache = *Content::Get().Cached<Cache>("DaggerFragments", [] { return std::make_shared<Cache>(); });
    // A new source gets an empty list here, which is the sign to cut its pieces. They follow the
    // order of Parts, and callers receive their own copy of the list.
    std::vector<SpritePtr>& fragments = cache[source];
    if (fragments.empty()) {
        for (const auto part : DaggerSpriteArt2D::Parts) fragments.push_back(CreateFragment(*source, part));
    }
    return fragments;
}

void DaggerPresentation2D::OnUpdate() {
    if (trail && Time::Now() >= trailEndTime) trail->emitting = false;
    // The pulse depends on the time, so the lines need a redraw each update, but only while
    // winding up; SetWindup(0) has already hidden them.
    if (windupProgress > 0) UpdateWindupVisuals();
}

void DaggerPresentation2D::CreateVisuals() {
    trail = &AddRibbon<TrailRenderer>(Object(), "DaggerTipTrail");
    trail->time = TrailDuration;
    trail->minVertexDistance = 0.018f;
    trail->width = {{0, 0.055f}, {0.42f, 0.032f}, {1, 0}};
    trail->emitting = false;
    trail->Clear();

    for (int i = 0; i < WindupLineCount; ++i) {
        LineRenderer& line = AddRibbon<LineRenderer>(Object(), fmt::format("DaggerWindupLine_{}", i + 1));
        // The points are laid out around the dagger, so the lines move with it.
        line.worldSpace = false;
        line.SetWidth(0.018f, 0.032f);
        windupLines[i] = &line;
    }
}

void DaggerPresentation2D::LayOutVisuals() {
    const float forward = mirrored ? -1 : 1;
    const Vec2 tip{forward * DaggerSpriteArt2D::TipLocalX, DaggerSpriteArt2D::TipLocalY};
    trail->Object().SetLocalPosition(tip * visualScaleMultiplier);
    trail->Object().SetLocalScale(visualScaleMultiplier);

    // The lines fan out behind the pommel.
    for (int i = 0; i < WindupLineCount; ++i) {
        windupLines[i]->points = {{-forward * (0.69f + 0.018f * i), 0.073f * (i - 1)},
                                  {-forward * (0.52f + 0.0036f * i), 0.04015f * (i - 1)}};
        windupLines[i]->Object().SetLocalScale(visualScaleMultiplier);
    }
}

void DaggerPresentation2D::UpdateWindupVisuals() {
    // Swings between 0.64 and 1, about 4.5 times a second.
    const float pulse = 0.82f + 0.18f * static_cast<float>(std::sin(WindupPulseRate * Time::Now()));
    const Color glow = accentColor.Brightened(WindupBrightness);
    for (const Ref<LineRenderer>& line : windupLines) {
        // SetWindup may run before Configure has created the lines.
        if (!line) continue;
        line->SetEnabled(windupProgress > WindupShownFrom);
        line->SetColor(glow.WithAlpha(0), glow.WithAlpha(pulse * WindupAlpha * SmoothStep(windupProgress)));
    }
}

void DaggerPresentation2D::HideCues() {
    SetWindup(0);
    if (!trail) return;
    trail->emitting = false;
    trail->Clear();
}

} // namespace Wexmoral::TwoD
