#pragma once

namespace Wexmoral::UI {

struct CampaignPageView;
class SelectionFrame;

/// Moves the level page's objects to their places on a phone, and makes the grid a scrolling list.
void ApplyPortraitCampaignLayout(SelectionFrame& frame, const CampaignPageView& view);

} // namespace Wexmoral::UI
