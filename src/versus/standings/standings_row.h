#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/ui_rect.h"
#include "versus/versus_score_session.h"

namespace Wexmoral {
class CanvasGroup;
class Image;
class Label;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class VersusStandingsPlayerGraphic2D;
class VersusStandingsWinsGraphic2D;

/// One player's line on the standings card: rank, portrait, and the wins of the group and of the match.
class StandingsRow final : public UiElement {
public:
    static StandingsRow& Create(const UiRect& card, int index);

    void Show(const VersusStanding2D& value, int roundCount);
    bool IsLeading() const { return standing.rank == 1 && standing.wins > 0; }
    void RefreshTexts(bool leadIsShared);
    /// `corner` is measured down from the card's top-left corner.
    void Arrange(Vec2 corner, Vec2 size, bool narrowLayout);

    /// Hides the row, and has it slide in and count up from that time of the sequence on.
    void AddEntrance(const Tween& sequence, float startTime);
    /// Rocks the portrait; `swing` is −1..1.
    void Celebrate(float swing);
    /// Ends all that: the row is in place, with its final numbers.
    void Settle();

private:
    void Build();
    void BuildPortrait();
    void ArrangeWide(float width);
    void ArrangeNarrow(float width);
    void SetSlide(float offset);
    void SetCountProgress(float progress);
    Color RestBackground() const;

    VersusStanding2D standing;
    bool narrow = false;
    float slide = 0;
    float countProgress = 1;
    Vec2 shownPosition;
    Vec2 avatarShownPosition;

    Ref<CanvasGroup> group;
    Ref<Image> background, identityBar, rankBadge, face;
    Ref<UiRect> avatar, sweepClip, sweep;
    Ref<VersusStandingsPlayerGraphic2D> portrait, crown;
    Ref<VersusStandingsWinsGraphic2D> winMarks;
    Ref<Label> rank, player, leader, wins, winsLabel, totalWins, totalWinsLabel;
};

} // namespace Wexmoral::TwoD
