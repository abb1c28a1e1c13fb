/*
 * Replaces a dying gun with loose, fading pieces. The sprites, tints and scale are set up while
 * the gun lives. The died signal, connected in OnCreate, then leads to Break, which hides the gun
 * and spawns one object for each piece that has a sprite. The broken flag makes later breaks and
 * configuration calls do nothing.
 */
#include "combat/fighter/gun_breakable.h"

#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/tuning.h"
#include "combat/visuals/player_visual.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/effect_templates.h"
#include "feel/effects/neon_vfx.h"
#include "feel/effects/sprite_fade_destroy.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int PieceSortingOrder = 7;
constexpr float SmallestPieceScale = 0.01f;
constexpr float StartRadius = 0.15f;
constexpr float DirectionSpread = 0.85f;
constexpr float ImpulseSpread = 0.3f;
constexpr float PieceLinearDrag = 0.25f;
constexpr float PieceAngularDrag = 0.2f;

/// It has no collider, and so flies through everything.
void Throw(SceneObject& piece, Vec2 direction, const TwoDTuning& tuning) {
    auto& body = piece.Add<RigidBody>();
    body.gravityScale = 0;
    body.linearDrag = PieceLinearDrag;
    body.angularDrag = PieceAngularDrag;

    // The direction has unit length, so an offset of at most 0.85 cannot cancel it: a piece strays
    // at most about 58 degrees from the hit.
    const Vec2 heading = (direction + Random::InsideUnitCircle() * DirectionSpread).Normalized();
    // The factor lies between 0.7 and 1.3, so the pieces spread out in depth as well.
    body.AddImpulse(heading * tuning.ScatterImpulse() * Random::Range(1 - ImpulseSpread, 1 + ImpulseSpread));
    // Taken as degrees a second, so that the piece tumbles and does not strobe.
    body.angularVelocity = Random::Range(-tuning.ScatterTorque(), tuning.ScatterTorque());
}

} // namespace

GunBreakable2D::GunBreakable2D(std::vector<SpritePtr> defaultSprites) : defaultPieceSprites(std::move(defaultSprites)) {
    // A gun that is never configured thus still has pieces to burst into.
    ResetPieceSpritesToDefaults();
}

void GunBreakable2D::OnCreate() {
    Object().Get<Health2D>()->died.Connect(*this, [this](Health2D&, Vec2 direction) { Break(direction); });
}

void GunBreakable2D::ConfigurePieceSprites(const std::vector<SpritePtr>& sprites,
                                           const std::vector<float>& tintInfluences, bool whiteTintOnly) {
    ConfigurePieceSprites(sprites, tintInfluences, std::vector<bool>(sprites.size(), whiteTintOnly));
}

void GunBreakable2D::ConfigurePieceSprites(const std::vector<SpritePtr>& sprites,
                                           const std::vector<float>& tintInfluences,
                                           const std::vector<bool>& whiteTintOnlyByIndex) {
    if (broken) return;
    // Starts from blank pieces, so no tint of an earlier configuration lingers.
    pieces.assign(sprites.size(), {});
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].sprite = sprites[i];
        // A missing or negative entry leaves the influence unset. For three sprites, {1.4, -1}
        // gives the first piece 1 and the other two none.
        if (i < tintInfluences.size() && tintInfluences[i] >= 0) pieces[i].tintInfluence = Clamp01(tintInfluences[i]);
        pieces[i].whiteTintOnly = i < whiteTintOnlyByIndex.size() && whiteTintOnlyByIndex[i];
    }
}

void GunBreakable2D::ConfigurePieceVisualScale(float multiplier) {
    // The floor keeps zero or negative multipliers from making pieces vanish or turn inside out.
    if (!broken) pieceVisualScaleMultiplier = std::max(multiplier, SmallestPieceScale);
}

void GunBreakable2D::ConfigureDeathBreakAudioProfile(GunDeathBreakAudioProfile2D profile) {
    if (!broken) deathBreakAudioProfile = profile;
}

void GunBreakable2D::Break(Vec2 hitDirection) {
    if (std::exchange(broken, true)) return;
    HideGun();
    // Without pieces the gun just disappears, with no burst effect either.
    if (pieces.empty()) return;

    const PlayerVisual2D& visual = *Object().Get<PlayerVisual2D>();
    // A death without a hit direction, from which no heading could be taken, scatters the pieces
    // along a random one.
    const Vec2 direction = (hitDirection.IsDirection() ? hitDirection : Random::InsideUnitCircle()).Normalized();
    NeonVfx2D::Spawn(EffectTemplates::DeathBurst, Object().Position(), 0, visual.PlayerColor(), direction);

    // One material serves all pieces, as their individual tints go into each renderer's own
    // properties.
    const MaterialPtr material = visual.CreateDetachedMaterial(visual.PlayerColor());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Skips an empty sprite but keeps the index, so the other pieces retain their own tints
        // and names.
        if (pieces[i].sprite) SpawnPiece(i, direction, material);
    }
}

// The object itself has to stay, because the pieces become its children.
void GunBreakable2D::HideGun() {
    Object().Get<PlayerVisual2D>()->SetPartsVisible(false);
    for (Collider* collider : Object().GetAllInChildren<Collider>()) collider->SetEnabled(false);
    Object().Get<RigidBody>()->simulated = false;
}

void GunBreakable2D::SpawnPiece(std::size_t index, Vec2 direction, const MaterialPtr& material) {
    const Piece& piece = pieces[index];
    const GunPlayer2D& gun = *Object().Get<GunPlayer2D>();

    SceneObject& object = SceneObject::Create(fmt::format("GunPiece2D_{}", index));
    object.SetLocalScale(gun.AppliedPhoneBodyScale() * pieceVisualScaleMultiplier * GunPlayer2D::BodyScaleMultiplier);
    object.SetPosition(Object().Position() + Random::InsideUnitCircle() * StartRadius);
    object.SetRotation(Random::Range(0, 360));
    // Parented only after its pose is set, and keeping it: the scale above already includes the
    // body multiplier, which the parent's scale would otherwise apply again.
    object.SetParent(&Object(), Keep::WorldPose);

    auto& renderer = object.Add<SpriteRenderer>(piece.sprite, PieceSortingOrder, material);
    renderer.flipX = gun.bodyRenderer->flipX;
    // Without an influence of its own a piece gets none of these properties, so its whiteTintOnly
    // has no effect.
    if (piece.tintInfluence) {
        renderer.properties.SetFloat("_BodyTintInfluence", *piece.tintInfluence);
        renderer.properties.SetFloat("_WhiteTintOnly", piece.whiteTintOnly ? 1 : 0);
        renderer.properties.SetFloat("_TextureAccentStrength", 0);
    }

    Throw(object, direction, *gun.tuning);
    object.Add<SpriteFadeDestroy2D>().Initialize(gun.tuning->PieceLifetime());
}

} // namespace Wexmoral::TwoD
