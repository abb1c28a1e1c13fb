#pragma once

#include <vector>

#include "campaign/enemies/enemy_variants.h"
#include "engine/math/vec2.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

/// Which duelist a `MirrorBoss` spawn makes. `None` is the plain mirror duelist.
enum class CampaignDuelistRole2D { None = 0, Sage = 1, PlayerLoadoutClone = 2 };

/// One enemy of a level. Leave out what it does not need: `{.type = Dagger, .position{5, 0}, .rotation = 180}`.
struct CampaignEnemySpawn2D {
    CampaignEnemyType2D type = CampaignEnemyType2D::Pistol;
    CampaignEnemySize2D size = CampaignEnemyVariants2D::DefaultSizeForType(type); ///< duelists ignore it
    Vec2 position{};    ///< from the centre of the landscape arena
    float rotation = 0; ///< 0 faces right
    /// A duelist's loadout, the elite's ballistic attachment, or `HeavyCore` for a shotgun's or repulsor's upgrade.
    std::vector<PowerupType2D> initialAttachments{};
    /// At 0 an ordinary enemy is assigned no team, and a duelist joins the campaign's enemy team.
    int teamId = 0;
    Color identityColor{0, 0, 0, 0}; ///< clear stands for the duelist's default
    CampaignDuelistRole2D role = CampaignDuelistRole2D::None;

    bool IsMirrorBoss() const { return type == CampaignEnemyType2D::MirrorBoss; }
    bool IsSage() const { return role == CampaignDuelistRole2D::Sage; }
    bool CopiesPlayerLoadout() const { return role == CampaignDuelistRole2D::PlayerLoadoutClone; }

    bool operator==(const CampaignEnemySpawn2D&) const = default;
};

} // namespace Wexmoral::TwoD
