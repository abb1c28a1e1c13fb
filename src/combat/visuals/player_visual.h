#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/shader_uses.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class SpriteRenderer;
}

namespace Wexmoral::TwoD {

/// Gives a fighter one material of its own, with which all its sprites are drawn. The material carries the body's
/// colour and the hit flash; `ShieldVisual2D` shades the shield into it.
class PlayerVisual2D final : public Component {
public:
    /// A darker and slightly more saturated form of a player's colour.
    static Color BodyColorFor(Color identity);
    /// A copy in that colour with no shield and no flash, for what leaves a gun. No source is the default shader.
    static MaterialPtr CreateDetachedMaterial(const MaterialPtr& source, Color color);
    /// For all fighters: 0.2..4 and 0.2..3.
    static void SetGlobalBodyTuning(float intensity, float alphaBoost);
    /// Start-up hook.
    static void ResetGlobalTuning();
    /// What a gun's body draws with: its neon is 0 but on an enemy's, which `neon` says may come up.
    static ShaderUses BodyShaders(bool neon);

    explicit PlayerVisual2D(SpriteRenderer& body);

    SpriteRenderer& BodyRenderer() const;
    const MaterialPtr& RuntimeBodyMaterial() const { return material; }
    MaterialPtr CreateDetachedMaterial(Color color) const { return CreateDetachedMaterial(material, color); }

    /// Draws that renderer with the fighter's material from now on.
    void RegisterPart(SpriteRenderer& renderer);
    std::vector<SpriteRenderer*> Parts() const;
    void SetPartsVisible(bool visible);
    void SetBodyVisible(bool visible);

    void SetPlayerColor(Color color);
    Color IdentityColor() const { return identityColor; }
    /// The colour of the body.
    Color PlayerColor() const { return BodyColorFor(identityColor); }
    /// How far the colour tints the sprites (0..1), and how much their own bright colours glow (0..2).
    void ConfigureBodySurface(float tintInfluence, float accentStrength);

    /// How far the gun burns as neon in the hue of its colour (0..1): the enemies' look. Players have none.
    void SetNeon(float amount);
    float Neon() const { return neonAmount; }

    /// Two quick pulses over the whole gun.
    void Flash(Color color);
    /// Ends the flash and the shield's effects.
    void ClearTransientFeedback();

private:
    void OnCreate() override;
    void OnDisable() override { ClearTransientFeedback(); }

    void ApplyMaterialState();
    Routine PlayFlash();

    Ref<SpriteRenderer> bodyRenderer;
    std::vector<Ref<SpriteRenderer>> parts;
    MaterialPtr material;
    Color identityColor = Color::White;
    float bodyTintInfluence = 1;
    float textureAccentStrength = 0;
    float neonAmount = 0;
    RoutineHandle flash;
};

} // namespace Wexmoral::TwoD
