/*
 * Builds a grenade onto the gun from a head, a handle and an end cap, and shows its burning fuse
 * as a spark and a flash over the parts. A part's id ties its collider outline to its sprite. The
 * fuse display keeps no clock: the caller passes progress and elapsed time to each ShowFuse, and
 * HideFuse clears the result.
 */
#include "campaign/enemies/bodies/grenade_body.h"

#include "campaign/enemies/bodies/enemy_sprites.h"
#include "combat/fighter/gun_player.h"

namespace Wexmoral::TwoD {
namespace {

constexpr std::string_view HeadId = "GrenadeHead", HandleId = "GrenadeHandle", EndCapId = "GrenadeEndCap";
constexpr int HandleOrder = 4, MetalOrder = 5, SparkOrder = 8;

constexpr Color HottestFlash{2.45f, 1.28f, 0.34f};
constexpr float WeakestFlash = 0.38f;

constexpr std::string_view SparkName = "GrenadeFuseSpark";
constexpr Vec2 SparkPosition{-0.47f, 0.04f};
constexpr Color SparkColor{2.8f, 0.72f, 0.14f};
constexpr float SparkStartAlpha = 0.62f;
constexpr float SparkStartScale = 0.72f, SparkEndScale = 1.18f, SmallestSparkScale = 0.45f;

SpriteRenderer& EnsureSpark(SceneObject& grenade) {
    // A spark left on the gun by an earlier grenade body is reused, so that they do not pile up.
    SceneObject* found = grenade.FindChild(SparkName);
    auto& spark = (found ? *found : grenade.CreateChild(std::string(SparkName))).GetOrAdd<SpriteRenderer>();
    spark.sprite = EnemySprites::GrenadeFuseSpark();
    spark.sortingOrder = SparkOrder;
    spark.SetEnabled(false);
    return spark;
}

/// It grows, and flickers ever faster.
float SparkScale(float progress, float elapsed) {
    // The flicker swings between 0.64 and 1, so the scale ranges over about 0.46 to 0.72 at the
    // start and 0.76 to 1.18 at the end.
    const float flicker = 0.82f + 0.18f * std::sin(Lerp(24, 52, progress) * elapsed);
    return std::max(SmallestSparkScale, Lerp(SparkStartScale, SparkEndScale, progress) * flicker);
}

} // namespace

std::vector<EnemyBody::Shape> GrenadeBody::Shapes() {
    // The outlines trace the painted pixels from the centre of the sheet: column 88 lies at (88 -
    // 64) / 128 = 0.1875, rounded to 0.188. Redrawing a part means moving its outline too.
    const Path head{{0.188f, -0.125f}, {0.406f, -0.125f}, {0.406f, -0.094f}, {0.438f, -0.094f},
                    {0.438f, 0.094f},  {0.406f, 0.094f},  {0.406f, 0.125f},  {0.188f, 0.125f},
                    {0.188f, 0.07f},   {0.156f, 0.07f},   {0.156f, -0.07f},  {0.188f, -0.07f}};
    const Path handle{{-0.375f, -0.039f}, {0.172f, -0.039f}, {0.172f, 0.039f}, {-0.375f, 0.039f}};
    const Path endCap{{-0.438f, -0.07f}, {-0.344f, -0.07f}, {-0.344f, 0.07f}, {-0.438f, 0.07f}};
    return {{HeadId, {head}}, {HandleId, {handle}}, {EndCapId, {endCap}}};
}

GrenadeBody::GrenadeBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint)
    : EnemyBody(owner, blueprint, Shapes()), spark(EnsureSpark(gun.Object())) {
    ShowPart(HeadId, {EnemySprites::GrenadeHead(), MetalOrder});
    // No tint influence, so the wood keeps its own brown.
    ShowPart(HandleId, {.sprite = EnemySprites::GrenadeHandle(), .sortingOrder = HandleOrder, .tintInfluence = 0});
    ShowPart(EndCapId, {EnemySprites::GrenadeEndCap(), MetalOrder});
    SetSurface(1, 0);
    // The parts took their facing in ShowPart; this call is what puts the spark in its place.
    SetMirrored(gun.VisualMirrored());
}

void GrenadeBody::Dismantle() {
    // Must come before the base clears the part properties, or the flash values would be written
    // back. The spark is not in `parts`, so the base would not hide it.
    HideFuse();
    EnemyBody::Dismantle();
}

void GrenadeBody::SetMirrored(bool mirrored) {
    EnemyBody::SetMirrored(mirrored);
    spark->flipX = mirrored;
    // Flipping mirrors only the picture, so the offset changes sign by hand, from -0.47 to 0.47.
    spark->Object().SetLocalPosition({mirrored ? -SparkPosition.x : SparkPosition.x, SparkPosition.y});
}

void GrenadeBody::ShowFuse(float progress, float elapsed, bool flashOn) {
    // Halfway through the fuse a lit flash has strength 0.69; between flashes it is 0, which shows
    // the plain parts.
    const float amount = flashOn ? Lerp(WeakestFlash, 1, progress) : 0;
    SetFlash(Lerp(Color::White, HottestFlash, amount), amount);
    spark->color = SparkColor.WithAlpha(Lerp(SparkStartAlpha, 1, progress));
    spark->Object().SetLocalScale(SparkScale(progress, elapsed));
    spark->SetEnabled(true);
}

void GrenadeBody::HideFuse() {
    SetFlash(Color::White, 0);
    spark->SetEnabled(false);
}

void GrenadeBody::SetFlash(Color color, float amount) {
    for (SpriteRenderer* part : parts) {
        part->properties.SetColor("_HitFlashColor", color);
        part->properties.SetFloat("_HitFlashAmount", amount);
    }
}

} // namespace Wexmoral::TwoD
