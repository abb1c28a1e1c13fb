#pragma once

#include "campaign/screens/campaign_result_kind.h"
#include "ui/foundation/modal_card.h"

namespace Wexmoral::TwoD {

/// The card that tells how a level, a run or the whole campaign ended.
class CampaignResultCard final : public ModalCard {
public:
    struct Actions {
        std::function<void()> primary;
        std::function<void()> loadout;
        std::function<void()> select;
    };

    void Build(Actions actions);
    void SetResult(CampaignResultKind resultKind, int resultLevel);
    /// Sets the texts, and which buttons there are. Apply the layout afterwards.
    void Configure(bool roguelike, bool loadoutAvailable);
    void ApplyLayout(bool portrait);

    bool Visible() const { return Object().ActiveSelf(); }
    void Show();
    void Hide();
    void HideImmediate();
    /// The dimmed screen without the card, for a showcase to play on.
    void ShowOverlayAlone();

private:
    bool IsClosingCard() const { return kind == CampaignResultKind::DemoComplete; }

    CampaignResultKind kind = CampaignResultKind::Success;
    int level = 1;

    Ref<Label> title;
    Ref<Label> subtitle;
    Ref<Button> primaryButton;
    Ref<Button> loadoutButton;
    Ref<Button> selectButton;
};

} // namespace Wexmoral::TwoD
