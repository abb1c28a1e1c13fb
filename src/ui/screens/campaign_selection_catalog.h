#pragma once

#include <array>
#include <vector>

#include "core/progress/campaign_attachment.h"
#include "engine/render/sprite.h"

namespace Wexmoral::UI {

class CampaignLoadoutMenu;

/// What the menus show of the campaign: a row for each level, and the pictures of the gun.
struct CampaignSelectionCatalog {
    struct Level {
        int mapIndex = 0;
        int enemyCount = 0;
    };

    struct AttachmentPreview {
        Core::CampaignAttachmentType type;
        SpritePtr sprite;
    };

    /// Level n of chapter c is `chapters[c - 1][n - 1]`.
    std::array<std::vector<Level>, 4> chapters;
    SpritePtr loadoutBody;
    SpritePtr loadoutGrip;
    std::vector<AttachmentPreview> loadoutAttachments;

    /// Both count from 1. Nothing when there is no such row.
    const Level* TryGetLevel(int chapter, int number) const;
    /// Hands the gun's sprites to the loadout screen.
    void ConfigureLoadoutPreview(CampaignLoadoutMenu& menu) const;
};

} // namespace Wexmoral::UI
