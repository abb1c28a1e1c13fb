/*
 * Owns a fighter's material and the list of sprites drawn with it. The setters store clamped
 * values and call ApplyMaterialState, which writes them all to the material and hands it to the
 * parts again. Global tuning is shared and reaches existing fighters by signal. The hit flash is a
 * routine that writes a single property of the same material, so the setters do not disturb it.
 */
#include "combat/visuals/player_visual.h"

#include "combat/visuals/body_shader.h"
#include "combat/visuals/shield_visual.h"
#include "engine/base/signal.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float BodySaturationGain = 1.08f;
constexpr float DarkestBody = 0.34f;
constexpr float BrightestBody = 0.62f;
constexpr float EmissionAlpha = 0.22f;

constexpr float FlashSeconds = 0.45f;
constexpr float FlashRampsPerSecond = 7;
constexpr float FlashPeak = 0.55f;

struct BodyTuning {
    float intensity = 1.05f;
    float alphaBoost = 0.92f;
};

BodyTuning globalTuning;
Signal<> globalTuningChanged;

void Tint(Material& material, Color color) {
    // The caller's alpha is ignored: the body is opaque and the emission has its own fixed alpha.
    material.SetColor("_Color", color.WithAlpha(1));
    material.SetColor("_EmissionColor", color.WithAlpha(EmissionAlpha));
}

} // namespace

Color PlayerVisual2D::BodyColorFor(Color identity) {
    // Value is squeezed into 0.34 to 0.62, so 0.5 becomes 0.48 and black still shows as dark grey.
    // A saturation of 0.95 would reach 1.026 and is clamped to 1.
    const Hsv hsv = identity.ToHsv();
    return Color::FromHsv(
        {hsv.hue, Clamp01(hsv.saturation * BodySaturationGain), Lerp(DarkestBody, BrightestBody, hsv.value)});
}

MaterialPtr PlayerVisual2D::CreateDetachedMaterial(const MaterialPtr& source, Color color) {
    // The clone takes over whatever flash and shield the source shows at this moment, which is why
    // both are cleared below. Its neon and surface settings stay as copied.
    MaterialPtr detached = source ? source->Clone() : std::make_shared<Material>(Shader::Default());
    Tint(*detached, color);
    ClearShieldShading(*detached);
    detached->SetFloat("_HitFlashAmount", 0);
    return detached;
}

void PlayerVisual2D::SetGlobalBodyTuning(float intensity, float alphaBoost) {
    globalTuning = {Clamp(intensity, 0.2f, 4), Clamp(alphaBoost, 0.2f, 3)};
    globalTuningChanged.Emit();
}

void PlayerVisual2D::ResetGlobalTuning() {
    // Sends no signal; an existing fighter takes up the defaults at its next ApplyMaterialState.
    globalTuning = {};
}

// Cloned so that one fighter's colour and flash do not reach the others through the shared
// material.
PlayerVisual2D::PlayerVisual2D(SpriteRenderer& body) : bodyRenderer(body), material(NeonMaterials::Player()->Clone()) {
    RegisterPart(body);
}

void PlayerVisual2D::OnCreate() {
    globalTuningChanged.Connect(*this, [this] { ApplyMaterialState(); });
    ApplyMaterialState();
}

SpriteRenderer& PlayerVisual2D::BodyRenderer() const {
    return *bodyRenderer;
}

void PlayerVisual2D::RegisterPart(SpriteRenderer& renderer) {
    // Dropping the renderer first keeps it in the list once however often it registers; parts that
    // no longer exist go at the same time.
    std::erase_if(parts, [&](const SpriteRenderer* part) { return !part || part == &renderer; });
    parts.emplace_back(renderer);
    renderer.material = material;
    // The colour comes from the material, so the renderer's own must not tint it a second time.
    renderer.color = Color::White;
}

std::vector<SpriteRenderer*> PlayerVisual2D::Parts() const {
    std::vector<SpriteRenderer*> living(parts.begin(), parts.end());
    std::erase(living, nullptr);
    return living;
}

void PlayerVisual2D::SetPartsVisible(bool visible) {
    for (SpriteRenderer* part : Parts()) part->SetEnabled(visible);
}

void PlayerVisual2D::SetBodyVisible(bool visible) {
    bodyRenderer->SetEnabled(visible);
}

void PlayerVisual2D::SetPlayerColor(Color color) {
    identityColor = color.WithAlpha(1);
    ApplyMaterialState();
}

void PlayerVisual2D::ConfigureBodySurface(float tintInfluence, float accentStrength) {
    bodyTintInfluence = Clamp01(tintInfluence);
    textureAccentStrength = Clamp(accentStrength, 0, 2);
    ApplyMaterialState();
}

ShaderUses PlayerVisual2D::BodyShaders(bool neon) {
    ShaderUses uses;
    return neon ? uses.Add(NeonMaterials::PlayerShaderName)
                : uses.Add(NeonMaterials::PlayerShaderName, {{"_NeonAmount", true}});
}

void PlayerVisual2D::SetNeon(float amount) {
    neonAmount = Clamp01(amount);
    ApplyMaterialState();
}

void PlayerVisual2D::ApplyMaterialState() {
    Tint(*material, PlayerColor());
    material->SetFloat("_BodyTintInfluence", bodyTintInfluence);
    material->SetFloat("_TextureAccentStrength", textureAccentStrength);
    material->SetFloat("_NeonAmount", neonAmount);
    material->SetFloat("_Intensity", globalTuning.intensity);
    material->SetFloat("_AlphaBoost", globalTuning.alphaBoost);
    // Parts returns a copy, which is needed because RegisterPart erases from and appends to the
    // list during this loop.
    for (SpriteRenderer* part : Parts()) RegisterPart(*part);
}

void PlayerVisual2D::Flash(Color color) {
    if (!IsActiveAndEnabled()) return;
    // Two routines would write the same amount in turn, so a new flash replaces the running one.
    flash.Stop();
    material->SetColor("_HitFlashColor", color.WithAlpha(1));
    flash = StartRoutine(PlayFlash());
}

Routine PlayerVisual2D::PlayFlash() {
    const double end = Time::UnscaledNow() + FlashSeconds;
    while (Time::UnscaledNow() < end) {
        // Counts down from 0.45 to 0. Times 7 that runs from 3.15 to 0, so the ping-pong starts at
        // 0.85, peaks at 3, touches 0 at 2, peaks again at 1 and fades out exactly at the end.
        const float remaining = -Time::UnscaledSince(end);
        material->SetFloat("_HitFlashAmount", FlashPeak * PingPong(remaining * FlashRampsPerSecond, 1));
        co_await NextFrame();
    }
    material->SetFloat("_HitFlashAmount", 0);
}

void PlayerVisual2D::ClearTransientFeedback() {
    flash.Stop();
    // Stopping the routine alone would leave the gun lit at the last amount written.
    material->SetFloat("_HitFlashAmount", 0);
    if (auto* shield = Object().Get<ShieldVisual2D>()) shield->ClearEffects();
}

} // namespace Wexmoral::TwoD
