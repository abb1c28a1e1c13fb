#pragma once

#include <optional>

#include "engine/render/camera.h"

namespace Wexmoral::TwoD {

/// The camera's two full-screen passes: the shockwaves before the bloom and, while the player has the filter on, the
/// look of an arcade tube after it. The static triggers go to the display that was enabled last.
class ArcadeDisplay2D final : public Component, public ScreenEffect {
public:
    static constexpr std::string_view ShaderName = "Wexmoral/TwoD/ArcadeDisplay";
    /// The same look, but with the colours split apart, glow and all, and rows torn by a transition's glitch: dearer,
    /// so used only while either shows.
    static constexpr std::string_view SplitShaderName = "Wexmoral/TwoD/ArcadeDisplaySplit";
    /// The bloom's last spread for the filter, which works out the vignette and the rolling band at the glow's size
    /// and leaves them in its alpha.
    static constexpr std::string_view GlowShaderName = "Wexmoral/TwoD/ArcadeDisplayGlow";

    struct FrameSettings {
        MaterialPtr material;
        float curvature;
        float scanlineStrength;
        float vignetteStrength;
        float rollingBandStrength;
        float flickerStrength;
        float rgbSplitStrength;
        float transitionGlitchStrength;
    };

    // A pass without its material is left out.
    MaterialPtr displayMaterial;
    MaterialPtr splitDisplayMaterial;
    /// Without it, the filter shows no vignette or rolling band while the bloom is on.
    MaterialPtr glowMaterial;
    MaterialPtr shockwaveDistortionMaterial;

    float curvature = 0.02f;
    float scanlineStrength = 0.055f;
    float vignetteStrength = 0.16f;
    float rollingBandStrength = 0.012f;
    float flickerStrength = 0.006f;

    /// Splits the colours for a moment. The intensities are 0..1.
    static void TriggerCombatImpact(float intensity);
    static void TriggerMapTransitionBurst(float intensity);
    static void SetMapTransitionProgress(float progress);

    /// Nothing while the display or the player's filter is off.
    std::optional<FrameSettings> TryGetFrameSettings() const;
    /// The glitch that the map transitions call for. The shipped look does not show it.
    float TransitionGlitch() const;

    void AddPasses(std::vector<ScreenPass>& passes) override;

private:
    /// A peak that falls quadratically to 0, in unscaled time.
    struct Spike {
        float duration;
        float peak = 0;
        double startedAt = 0;

        float Value() const;
        /// Never lowers what still shows.
        void Restart(float newPeak);
    };

    void OnEnable() override;
    void OnDisable() override;

    Spike combatRgbSplit{.duration = 0.12f};
    Spike transitionBurst{.duration = 0.16f};
    std::optional<float> mapTransitionProgress;
};

} // namespace Wexmoral::TwoD
