#pragma once

#include "ui/screens/loadout/loadout_layout.h"
#include "ui/screens/loadout/option_tile.h"

namespace Wexmoral {
class ScrollView;
}

namespace Wexmoral::UI {

/// The side panel: a slot's attachments in a grid, above the description of one of them.
class AttachmentPanel final : public Referable {
public:
    /// It starts hidden. The sprites and the layout must outlive it.
    AttachmentPanel(SceneObject& parent, const GunSprites& gunSprites, const LoadoutLayout& sharedLayout);

    Signal<Core::CampaignAttachmentType> optionChosen;

    SceneObject& Object() const { return surface->Object(); }
    /// Not while it slides.
    bool AcceptsInput() const { return Object().ActiveInHierarchy() && group->interactable; }

    void SlideIn();
    void SlideOut();
    void Snap(bool shown);
    /// Leaves the tiles as they are: rebuild them.
    void Arrange();

    void RebuildOptions(Core::CampaignAttachmentSlot slot, Core::CampaignAttachmentType inspected);
    void MarkOptions(Core::CampaignAttachmentType inspected, Core::CampaignAttachmentType fitted,
                     bool pulseFitted = false);
    /// None empties the texts.
    void Describe(Core::CampaignAttachmentType type, bool animated);
    void ResetFeedback();

private:
    void ArrangeForDesktop();
    void ArrangeForPhone();
    void CreateViewport();
    void AddTile(Core::CampaignAttachmentType type);
    float PhoneInnerWidth() const;
    void ResetDescriptionFeedback();

    const GunSprites& sprites;
    const LoadoutLayout& layout;
    Ref<Image> surface;
    Ref<CanvasGroup> group;
    Ref<UiRect> grid;
    Ref<Image> divider;
    Ref<Label> title, body;
    Ref<ScrollView> scroll; ///< on phones
    std::vector<OptionTile> tiles;
    Vec2 shownPosition;
};

} // namespace Wexmoral::UI
