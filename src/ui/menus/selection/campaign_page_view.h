#pragma once

#include "ui/menus/selection/campaign_chapter_status.h"
#include "ui/menus/selection/level_grid.h"
#include "ui/menus/selection/selection_frame.h"

namespace Wexmoral::UI {

/// The objects of the level page for one chapter. It has no behaviour: see `CampaignLevelPage`.
struct CampaignPageView {
    /// Lays out the frame's chrome and fills its content area.
    static CampaignPageView Build(SelectionFrame& frame, const CampaignChapterStatus& chapter);

    /// The caption and the colours of a chapter's tab.
    static void DrawChapterTab(Button& tab, int chapter, bool locked);
    /// Level 0 is none.
    void HighlightLevel(int level, bool chapterLocked) const;
    /// Tells every control where the arrow keys lead from it.
    void ConfigureNavigation(Button& back, int chapter, int selectedLevel) const;

    Ref<UiRect> composition;
    Ref<Button> loadoutButton, faceButton;
    std::vector<Ref<Button>> tabs;

    /// Everything below changes with the chapter, and lies in this.
    Ref<UiRect> chapterContent;
    Ref<UiRect> gridSection;
    Ref<Label> progress;
    LevelGrid grid;
    Ref<UiRect> gridRect;
    std::vector<Ref<Button>> levelButtons;
    std::vector<Ref<UiRect>> completionMarkers;

    Ref<UiRect> detail;
    Ref<Label> levelLabel, stateLabel, mapLabel, objectiveLabel, enemyLabel;
    Ref<Button> enterButton;
};

} // namespace Wexmoral::UI
