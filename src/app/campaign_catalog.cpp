/*
 * Gathers what the campaign's selection screen shows into one catalog: a map index and enemy count
 * for each level, then the gun's sprites and one for each attachment. Both helpers fill the same
 * object, which is handed out as const once it is complete.
 */
#include "app/campaign_catalog.h"

#include "campaign/levels/campaign_level_generator.h"
#include "combat/attachments/inventory_template.h"
#include "core/progress/attachment_catalogue.h"
#include "core/progress/campaign_progress_service.h"

namespace Wexmoral::App {
namespace {

using namespace TwoD;

/// Each chapter's own, since the one that takes a chapter answers for a locked one with chapter one's levels.
constexpr CampaignLevel2D (*LevelGenerators[])(int) = {
    CampaignLevelGenerator2D::GetLevel, ChapterTwoLevelGenerator2D::GetLevel, ChapterThreeLevelGenerator2D::GetLevel,
    ChapterFourLevelGenerator2D::GetLevel};

void AddLevels(UI::CampaignSelectionCatalog& catalog) {
    for (int chapter = 1; chapter <= Core::CampaignProgressService::ChapterCount; ++chapter) {
        for (int number = 1; number <= Core::CampaignProgressService::MaxLevelForChapter(chapter); ++number) {
            // Chapters and levels count from 1 and the arrays from 0, so chapter 2 uses generator
            // 1. A further chapter needs its own entry in LevelGenerators.
            const CampaignLevel2D level = LevelGenerators[chapter - 1](number);
            catalog.chapters[chapter - 1].push_back({level.mapIndex, static_cast<int>(level.enemies.size())});
        }
    }
}

void AddGunSprites(UI::CampaignSelectionCatalog& catalog) {
    catalog.loadoutBody = Sprite::Load("art/fighter/GunFull2D");
    catalog.loadoutGrip = Sprite::Load("art/fighter/GunGrip_Base");
    const auto sprites = LoadAttachmentSprites();
    // An attachment type without a matching kind, or a kind without a loaded sprite, throws here
    // instead of leaving a gap.
    for (const Core::CampaignAttachmentInfo& info : Core::CampaignLoadoutConfig::GetAllAttachments())
        catalog.loadoutAttachments.push_back(
            {info.type, sprites.at(AttachmentKinds::TryConvertCampaignAttachment(info.type).value())});
}

} // namespace

std::shared_ptr<const UI::CampaignSelectionCatalog> BuildCampaignSelectionCatalog() {
    const auto catalog = std::make_shared<UI::CampaignSelectionCatalog>();
    AddLevels(*catalog);
    AddGunSprites(*catalog);
    return catalog;
}

} // namespace Wexmoral::App
