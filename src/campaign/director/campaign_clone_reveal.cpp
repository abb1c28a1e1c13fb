/*
 * Plays a reveal in which copies of the source gun fly out to the targets, taking on their look on
 * the way. The constructor records the source's pose, builds one ghost per target from both guns'
 * visible sprites and samples progress 0, which hides the targets. Sample then derives the whole
 * picture from the progress alone, so the value may also go backwards. A lost gun leads to
 * Dispose, which unhides the remaining targets and makes later samples do nothing.
 */
#include "campaign/director/campaign_clone_reveal.h"

#include "campaign/director/sprite_veil.h"
#include "combat/fighter/gun_player.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr std::size_t MaximumPartsPerGun = 64;
constexpr int SortingOffset = 16;
constexpr float InvisibleAlpha = 0.001f;
constexpr float GhostIntensity = 0.88f;
constexpr float PlayerShapeAlpha = 0.58f;

// Fractions of the whole reveal.
constexpr float FirstDeparture = 0.14f;
constexpr float DepartureGap = 0.06f;
constexpr float FlightLength = 0.62f;
constexpr float ScanStart = 0.01f, ScanEnd = 0.2f;

// Fractions of one flight.
constexpr float FadeInEnd = 0.12f;
constexpr float TurnStart = 0.06f, AppearanceCompleteFlight = 0.42f;
constexpr float MorphStart = 0.08f, MorphEnd = 0.3f;

constexpr float ArcPerDistance = 0.045f;
constexpr float MaxArc = 0.48f;

constexpr float ScanWidth = 0.028f;
constexpr float ScanAlpha = 0.42f;
constexpr float ScanWhiteness = 0.22f;

float SmoothBetween(float start, float end, float value) {
    return SmoothStep(InverseLerp(start, end, value));
}

std::vector<SpriteRenderer*> VisibleSprites(const SceneObject& gun) {
    std::vector<SpriteRenderer*> sprites = gun.GetAllInChildren<SpriteRenderer>();
    std::erase_if(sprites, [](const SpriteRenderer* it) {
        return !it->IsActiveAndEnabled() || it->Object().IsDoomed() || !it->sprite || it->color.a <= InvisibleAlpha;
    });
    // Capping after the filter means that hidden parts take no place among the 64.
    sprites.resize(std::min(sprites.size(), MaximumPartsPerGun));
    return sprites;
}

Vec2 ToGunFrame(const SceneObject& gun, Vec2 worldPoint) {
    // Undoes position and rotation but not scale, which is why CopySprite passes on the world
    // scale. For a gun at (2, 0) turned by 90 degrees, the point (2, 1) becomes (1, 0).
    return (worldPoint - gun.Position()).Rotated(-gun.Rotation());
}

Rect SpriteBounds(const SceneObject& gun) {
    std::optional<Rect> bounds;
    for (const SpriteRenderer* sprite : VisibleSprites(gun)) {
        for (const Vec2 fraction : {Vec2::Zero, Vec2::Right, Vec2::Up, Vec2::One}) {
            const Vec2 corner = ToGunFrame(gun, sprite->Object().TransformPoint(sprite->LocalBounds().At(fraction)));
            bounds = bounds.value_or(Rect{corner.x, corner.y}).Including(corner);
        }
    }
    return bounds.value_or(Rect{});
}

/// The copy stands on the ghost where the original stands on its gun.
SpriteRenderer& CopySprite(const SpriteRenderer& original, const SceneObject& gun, SceneObject& ghost,
                           std::string name) {
    SceneObject& object = ghost.CreateChild(std::move(name));
    object.SetLocalPosition(ToGunFrame(gun, original.Object().Position()));
    object.SetLocalRotation(original.Object().Rotation() - gun.Rotation());
    object.SetLocalScale(original.Object().WorldScale());

    auto& copy = object.Add<SpriteRenderer>(original.sprite, original.sortingOrder + SortingOffset);
    copy.flipX = original.flipX;
    copy.flipY = original.flipY;
    copy.slicedSize = original.slicedSize;
    return copy;
}

} // namespace

float CampaignCloneReveal2D::ProgressForFlight(int index, float flight01) {
    // Ghost 0 flies from 0.14 to 0.76 of the reveal and ghost 3 from 0.32 to 0.94. An index of 4
    // would land right at the end, and later ones not in time.
    return FirstDeparture + DepartureGap * static_cast<float>(index) + Clamp01(flight01) * FlightLength;
}

// Members are initialised in the order of their declaration, so source has to be declared before
// those that read it. The pose is taken once, and flights keep starting there even if the gun
// moves.
CampaignCloneReveal2D::CampaignCloneReveal2D(GunPlayer2D& sourceGun, const std::vector<GunPlayer2D*>& targets)
    : source(sourceGun.Object()),
      sourcePosition(source->Position()),
      sourceRotation(source->Rotation()),
      sourceColor(sourceGun.PlayerColor()),
      sourceBounds(SpriteBounds(*source)),
      root(SceneObject::Create("CampaignCloneReveal")) {
    const MaterialPtr material = Material::Create(NeonMaterials::NeonShaderName);
    material->SetFloat("_Intensity", GhostIntensity);

    for (const GunPlayer2D* target : targets) {
        // Null targets, the source itself and those past the limit are passed over; a target
        // listed twice gets one ghost.
        if (!target || target == &sourceGun || ghosts.size() == MaximumGhosts) continue;
        const auto isTaken = [&](const Ghost& ghost) { return ghost.target == &target->Object(); };
        if (std::ranges::none_of(ghosts, isTaken)) AddGhost(target->Object(), material);
    }
    CreateScan(material);
    Sample(0);
}

void CampaignCloneReveal2D::AddGhost(SceneObject& target, const MaterialPtr& material) {
    Ghost ghost{target, root->CreateChild(fmt::format("Ghost_{}", ghosts.size())), target.Position(),
                target.Rotation()};
    for (int i = 0; const SpriteRenderer* original : VisibleSprites(*source)) {
        SpriteRenderer& copy = CopySprite(*original, *source, *ghost.object, fmt::format("Source_{}", i++));
        copy.material = material;
        // The source's parts carry the player's colour and the shared material, while the target's
        // parts below keep their own look. The flag tells DrawGhost which to fade out and which to
        // fade in.
        ghost.parts.push_back({copy, sourceColor.WithAlpha(1) * original->color, false});
    }
    for (int i = 0; const SpriteRenderer* original : VisibleSprites(target)) {
        SpriteRenderer& copy = CopySprite(*original, target, *ghost.object, fmt::format("Target_{}", i++));
        copy.material = original->material;
        copy.properties = original->properties;
        ghost.parts.push_back({copy, original->color, true});
    }
    ghosts.push_back(std::move(ghost));
}

void CampaignCloneReveal2D::CreateScan(const MaterialPtr& material) {
    scan = root->CreateChild("Scan").Add<LineRenderer>();
    scan->material = material;
    scan->capVertices = 2;
    scan->SetWidth(ScanWidth);
    for (const SpriteRenderer* sprite : VisibleSprites(*source)) {
        scan->sortingOrder = std::max(scan->sortingOrder, sprite->sortingOrder + SortingOffset + 1);
    }
}

void CampaignCloneReveal2D::Sample(float progress01) {
    if (!root) return;
    const bool lostClone = std::ranges::any_of(ghosts, [](const Ghost& ghost) { return !ghost.target; });
    if (!source || !source->ActiveInHierarchy() || lostClone) return Dispose();

    progress = Clamp01(progress01);
    root->SetActive(progress < 1);
    DrawScan();
    for (int index = 0; index < std::ssize(ghosts); ++index) DrawGhost(index);
}

void CampaignCloneReveal2D::DrawGhost(int index) const {
    const Ghost& ghost = ghosts[index];
    const float flight = InverseLerp(ProgressForFlight(index, 0), ProgressForFlight(index, 1), progress);
    const float presence = SmoothBetween(0, FadeInEnd, flight);
    // The target appears in the same sample in which its ghost goes, at flight 1, so the two
    // neither overlap nor leave a gap.
    SpriteVeil::SetHidden(*ghost.target, flight < 1);
    ghost.object->SetActive(presence > InvisibleAlpha && flight < 1);

    const Vec2 journey = ghost.position - sourcePosition;
    const float travelled = SmoothStep(flight);
    const float arc = std::min(ArcPerDistance * journey.Length(), MaxArc) * (index == 1 ? -1.0f : 1.0f);
    // The factor is 0 at both ends, so the ghost starts and lands exactly, and 0.5 halfway. A
    // journey of 8 has an arc of 0.36 and swings out 0.18; from about 10.7 the arc stays at 0.48.
    const Vec2 sideways = journey.Normalized().Perpendicular() * (2 * travelled * (1 - travelled) * arc);
    const float turned = SmoothBetween(TurnStart, AppearanceCompleteFlight, flight);
    ghost.object->SetPose(sourcePosition + journey * travelled + sideways,
                          LerpAngle(sourceRotation, ghost.rotation, turned));

    const float morph = SmoothBetween(MorphStart, MorphEnd, flight);
    for (const Part& part : ghost.parts) {
        // Halfway through the morph, at flight 0.19, presence is already 1: the clone's parts
        // stand at 0.5 and the player's at 0.29.
        const float alpha = presence * (part.isCloneLook ? morph : (1 - morph) * PlayerShapeAlpha);
        part.renderer->SetEnabled(alpha > InvisibleAlpha);
        part.renderer->color = part.color.Faded(alpha);
    }
}

void CampaignCloneReveal2D::DrawScan() const {
    const float sweep = InverseLerp(ScanStart, ScanEnd, progress);
    // The sine brings the line up from nothing and back, with its peak of 0.42 midway, at progress
    // 0.105.
    const float alpha = ScanAlpha * std::sin(Pi * sweep);
    const auto end = [&](float height) {
        return sourcePosition + sourceBounds.At({SmoothStep(sweep), height}).Rotated(sourceRotation);
    };
    scan->SetEnabled(alpha > InvisibleAlpha);
    scan->points = {end(0), end(1)};
    scan->SetColor(Lerp(sourceColor, Color::White, ScanWhiteness).WithAlpha(alpha));
}

void CampaignCloneReveal2D::Dispose() {
    for (const Ghost& ghost : std::exchange(ghosts, {})) {
        if (ghost.target) SpriteVeil::SetHidden(*ghost.target, false);
    }
    if (!root) return;
    // Switching it off hides the ghosts at once, whenever the destruction takes effect.
    root->SetActive(false);
    root->Destroy();
    root = nullptr;
}

} // namespace Wexmoral::TwoD
