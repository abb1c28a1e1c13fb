#pragma once

#include <memory>

#include "ui/screens/campaign_selection_catalog.h"

namespace Wexmoral::App {

/// From the level records and the fighter's own sprites.
std::shared_ptr<const UI::CampaignSelectionCatalog> BuildCampaignSelectionCatalog();

} // namespace Wexmoral::App
