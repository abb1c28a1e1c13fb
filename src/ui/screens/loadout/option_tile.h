#pragma once

#include "ui/foundation/widgets.h"
#include "ui/screens/loadout/gun_sprites.h"

namespace Wexmoral::UI {

/// One attachment in the side panel's grid. A locked one is greyed, and only a pointer can choose it.
class OptionTile {
public:
    /// Phone units that the scrolling grid keeps round its tiles, so that their selection frames are not cut off.
    static constexpr float PhoneFrameRoom = 7;

    OptionTile(UiRect& grid, Core::CampaignAttachmentType attachment, const GunSprites& sprites);

    Core::CampaignAttachmentType Type() const { return type; }
    void OnChosen(const Referable& owner, const std::function<void()>& handler) const;

    void PlaceOnDesktop(int index, bool portrait) const;
    /// `gridWidth` is in phone units, as is the height that so many tiles need.
    void PlaceOnPhone(int index, float gridWidth, float unit) const;
    static float PhoneGridHeight(int count);
    void PlayIntro(int index) const;

    void Mark(bool inspected, bool fitted, bool pulse) const;
    void ResetFeedback() const { UiMotion::Kill(marker); }

private:
    Core::CampaignAttachmentType type;
    Ref<Button> button;
    Ref<UiRect> marker;
    Ref<Image> icon;
    Ref<Image> lock; ///< only while it is locked
};

} // namespace Wexmoral::UI
