/*
 * Looks up campaign levels by chapter and number, and passes the gun's pictures on to the loadout
 * menu.
 */
#include "ui/screens/campaign_selection_catalog.h"

#include "ui/screens/loadout/campaign_loadout_menu.h"

namespace Wexmoral::UI {

const CampaignSelectionCatalog::Level* CampaignSelectionCatalog::TryGetLevel(int chapter, int number) const {
    if (chapter < 1 || chapter > std::ssize(chapters)) return nullptr;
    const std::vector<Level>& levels = chapters[chapter - 1];
    // The bound is the chapter's own length, so an empty chapter gives null for every number. The
    // pointer refers into the vector and lasts only until that changes.
    return number >= 1 && number <= std::ssize(levels) ? &levels[number - 1] : nullptr;
}

void CampaignSelectionCatalog::ConfigureLoadoutPreview(CampaignLoadoutMenu& menu) const {
    menu.SetWeaponPreview(loadoutBody, loadoutGrip);
    for (const auto& [type, sprite] : loadoutAttachments) menu.SetAttachmentPreviewSprite(type, sprite);
}

} // namespace Wexmoral::UI
