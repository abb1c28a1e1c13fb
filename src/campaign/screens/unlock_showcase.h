#pragma once

#include "core/progress/campaign_attachment.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {

/// Celebrates a new attachment: its icon spins in on a panel, in a burst of sparks. It sits on an object that fills the
/// result overlay, and is active only while it plays.
class UnlockShowcase final : public Component {
public:
    void Build();

    bool IsPlaying() const { return Object().ActiveSelf(); }
    /// Without an appearance the reward's icon is shown. `onEnd` runs once, unless it is stopped first.
    void Play(Core::CampaignAttachmentType reward, std::string_view rewardTextKey, SpritePtr appearance,
              std::function<void()> onEnd);
    void Stop();

private:
    void OnUpdate() override;

    void PlaceIcon(Core::CampaignAttachmentType reward);
    Tween Animate();
    Tween PlayCompletionBurst(Color color);
    void End();

    Ref<CanvasGroup> group;
    Ref<UiRect> panel;
    Ref<Image> icon;
    Ref<Label> title;
    Ref<Label> subtitle;
    std::vector<Ref<SceneObject>> sparks;

    Tween sequence;
    std::function<void()> pendingEnd;
    /// The showcase blocks all input, so it ends at this unscaled time even if its sequence has been killed.
    double deadline = 0;
};

} // namespace Wexmoral::TwoD
