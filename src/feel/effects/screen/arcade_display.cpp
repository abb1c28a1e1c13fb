#include "feel/effects/screen/arcade_display.h"

#include "core/settings/visual_settings.h"
#include "engine/math/least_squares.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "feel/effects/screen/shockwave_distortion.h"

namespace Wexmoral::TwoD {
namespace {

// As shares of the picture's width.
constexpr float MaxCombatRgbSplitOffset = 0.0034f;
constexpr float MaxTransitionGlitchOffset = 0.0075f;
constexpr float SlideEndGlitchOffset = 0.0054f;

// The flicker and the glitch change with a tick, whose count starts over so that its scatter stays apart.
constexpr double FlickerTicksPerSecond = 30;
constexpr double FlickerTickCycle = 251;
/// Of the screen's height, a second.
constexpr double RollingBandSpeed = 0.125;
/// Scanlines are whole pixel rows apart, at least this many, and as many as stay the same share of the screen.
constexpr int FewestRowsPerScanline = 3;
constexpr int ScanlinesAtMost = 360;

Ref<ArcadeDisplay2D> activeInstance;

ScreenPass ShockwavePass(const MaterialPtr& material, const ShockwaveDistortion2D::FrameData& waves) {
    ScreenPass pass{ScreenPass::Stage::BeforeBloom, material, {}};
    pass.properties.SetFloat("_ShockwaveCount", static_cast<float>(waves.count));
    pass.properties.SetVectors("_ShockwaveOriginsAndDirections", waves.originsAndDirections);
    pass.properties.SetVectors("_ShockwaveParameters", waves.waveParameters);
    pass.properties.SetVectors("_ShockwaveSeeds", waves.waveSeeds);
    return pass;
}

/// The same pseudo-random value in -1..1 that a shader's usual one-line hash gives.
float Scatter(float n) {
    const float wave = std::sin(n * 12.9898f) * 43758.5453f;
    return (wave - std::floor(wave)) * 2 - 1;
}

/// How bright the scanlines leave each pixel row, 1 - s (1 + cos 2πt) at the row's place t in its scanline (0..1), as a
/// quadratic in the square of t - 0.5 for the shader: exact while a scanline's rows take three values or fewer (up to
/// six rows, a screen 2519 rows high), else the nearest quadratic, within a colour step. The rasteriser's cosine cost a
/// sixth of the filter's pass.
Vec4 ScanlineShade(int rowsPerScanline, float strength) {
    std::vector<double> distances, shades;
    for (int row = 0; row < rowsPerScanline; ++row) {
        const double turns = (row + 0.5) / rowsPerScanline;
        distances.push_back((turns - 0.5) * (turns - 0.5));
        shades.push_back(1 - strength - strength * std::cos(2 * std::numbers::pi * turns));
    }
    const std::vector<double> fit = FitPolynomial(distances, shades, 3);
    return {static_cast<float>(fit[0]), static_cast<float>(fit[1]), static_cast<float>(fit[2])};
}

ScreenPass DisplayPass(const ArcadeDisplay2D::FrameSettings& settings) {
    ScreenPass pass{ScreenPass::Stage::AfterBloom, settings.material, {}};
    // What the whole frame shares is worked out here, once, and not by the rasteriser for each pixel. The filter draws
    // the screen's own picture, so the screen's rows are its rows.
    const double now = Time::UnscaledNow();
    const auto tick = static_cast<float>(std::fmod(std::floor(now * FlickerTicksPerSecond), FlickerTickCycle));
    const double bandTravel = now * RollingBandSpeed;
    const int rowsPerScanline = std::max(FewestRowsPerScanline, Screen::Height() / ScanlinesAtMost);
    pass.properties.SetFloat("_Tick", tick);
    pass.properties.SetFloat("_RollingBandPhase", static_cast<float>(bandTravel - std::floor(bandTravel)));
    pass.properties.SetFloat("_Scanlines", static_cast<float>(Screen::Height()) / static_cast<float>(rowsPerScanline));
    pass.properties.SetVector("_ScanlineShade", ScanlineShade(rowsPerScanline, settings.scanlineStrength));
    // 1 - 2v (3t² - 2t³), of the smoothstep t, for a vignette of strength v; 1 + 4r (1 - (3t² - 2t³)) + the flicker for
    // a band of strength r.
    const float vignette = settings.vignetteStrength, band = settings.rollingBandStrength;
    pass.properties.SetVector("_VignetteShade", {-6 * vignette, 4 * vignette});
    pass.properties.SetVector("_BandShade",
                              {1 + 4 * band + settings.flickerStrength * Scatter(tick), -12 * band, 8 * band});
    pass.properties.SetFloat("_Curvature", settings.curvature);
    pass.properties.SetFloat("_RgbSplitStrength", settings.rgbSplitStrength);
    pass.properties.SetFloat("_TransitionGlitchStrength", settings.transitionGlitchStrength);
    return pass;
}

} // namespace

float ArcadeDisplay2D::Spike::Value() const {
    return peak * Square(1 - Clamp01(Time::UnscaledSince(startedAt) / duration));
}

void ArcadeDisplay2D::Spike::Restart(float newPeak) {
    peak = std::max(Value(), newPeak);
    startedAt = Time::UnscaledNow();
}

void ArcadeDisplay2D::TriggerCombatImpact(float intensity) {
    if (activeInstance) activeInstance->combatRgbSplit.Restart(Clamp01(intensity) * MaxCombatRgbSplitOffset);
}

void ArcadeDisplay2D::TriggerMapTransitionBurst(float intensity) {
    if (activeInstance) activeInstance->transitionBurst.Restart(Clamp01(intensity) * MaxTransitionGlitchOffset);
}

void ArcadeDisplay2D::SetMapTransitionProgress(float progress) {
    if (!activeInstance) return;
    constexpr float Margin = 0.0001f;
    const bool arrived = progress >= 1 - Margin;
    std::optional<float>& slide = activeInstance->mapTransitionProgress;
    if (arrived && slide) activeInstance->transitionBurst.Restart(SlideEndGlitchOffset);
    slide = progress > Margin && !arrived ? std::optional(progress) : std::nullopt;
}

std::optional<ArcadeDisplay2D::FrameSettings> ArcadeDisplay2D::TryGetFrameSettings() const {
    if (!IsActiveAndEnabled() || !displayMaterial || !Core::VisualSettings::FilterEnabled()) return std::nullopt;
    FrameSettings settings{.material = displayMaterial,
                           .curvature = Clamp(curvature, 0, 0.12f),
                           .scanlineStrength = Clamp(scanlineStrength, 0, 0.2f),
                           .vignetteStrength = Clamp(vignetteStrength, 0, 0.4f),
                           .rollingBandStrength = Clamp(rollingBandStrength, 0, 0.08f),
                           .flickerStrength = Clamp(flickerStrength, 0, 0.04f),
                           .rgbSplitStrength = combatRgbSplit.Value(),
                           .transitionGlitchStrength = 0};
    if ((settings.rgbSplitStrength > 0 || settings.transitionGlitchStrength > 0) && splitDisplayMaterial) {
        settings.material = splitDisplayMaterial;
    }
    return settings;
}

float ArcadeDisplay2D::TransitionGlitch() const {
    if (!mapTransitionProgress) return transitionBurst.Value();
    const float fromNearerEnd = std::min(*mapTransitionProgress, 1 - *mapTransitionProgress);
    const float slide = Lerp(1, 0.2f, SmoothStep(fromNearerEnd / 0.22f)) * MaxTransitionGlitchOffset;
    return std::max(transitionBurst.Value(), slide);
}

void ArcadeDisplay2D::AddPasses(std::vector<ScreenPass>& passes) {
    if (const auto waves = ShockwaveDistortion2D::TryBuildFrameData(*Object().Get<Camera>())) {
        passes.push_back(ShockwavePass(shockwaveDistortionMaterial, *waves));
    }
    if (const auto settings = TryGetFrameSettings()) {
        passes.push_back(DisplayPass(*settings));
        passes.back().glowSpread = glowMaterial;
    }
}

void ArcadeDisplay2D::OnEnable() {
    activeInstance = this;
}

void ArcadeDisplay2D::OnDisable() {
    if (activeInstance == this) activeInstance = nullptr;
}

} // namespace Wexmoral::TwoD
