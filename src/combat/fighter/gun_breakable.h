#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

enum class GunDeathBreakAudioProfile2D { Default = 0, TinyPistol = 1 };

/// Bursts a fighter into flying pieces when it dies. From then on its configuration is frozen.
class GunBreakable2D final : public Component {
public:
    explicit GunBreakable2D(std::vector<SpritePtr> defaultSprites);

    /// A piece without a tint influence of its own takes the gun's. A white-only tint spares all but the white of
    /// a sprite.
    void ConfigurePieceSprites(const std::vector<SpritePtr>& sprites, const std::vector<float>& tintInfluences = {},
                               bool whiteTintOnly = false);
    void ConfigurePieceSprites(const std::vector<SpritePtr>& sprites, const std::vector<float>& tintInfluences,
                               const std::vector<bool>& whiteTintOnlyByIndex);
    void ResetPieceSpritesToDefaults() { ConfigurePieceSprites(defaultPieceSprites); }
    void ConfigurePieceVisualScale(float multiplier);
    void ConfigureDeathBreakAudioProfile(GunDeathBreakAudioProfile2D profile);

    int ConfiguredPieceSpriteCount() const { return static_cast<int>(pieces.size()); }
    int DefaultPieceSpriteCount() const { return static_cast<int>(defaultPieceSprites.size()); }
    float PieceVisualScaleMultiplier() const { return pieceVisualScaleMultiplier; }
    GunDeathBreakAudioProfile2D DeathBreakAudioProfile() const { return deathBreakAudioProfile; }

    /// Only the first call counts.
    void Break(Vec2 hitDirection);

private:
    struct Piece {
        SpritePtr sprite;
        std::optional<float> tintInfluence;
        bool whiteTintOnly = false;
    };

    void OnCreate() override;
    void HideGun();
    void SpawnPiece(std::size_t index, Vec2 direction, const MaterialPtr& material);

    std::vector<SpritePtr> defaultPieceSprites;
    std::vector<Piece> pieces;
    float pieceVisualScaleMultiplier = 1;
    GunDeathBreakAudioProfile2D deathBreakAudioProfile = GunDeathBreakAudioProfile2D::Default;
    bool broken = false;
};

} // namespace Wexmoral::TwoD
