#pragma once

#include "ui/menus/home/home_page.h"

namespace Wexmoral::UI {

/// Rearranges the home page for a phone, and again whenever the safe area changes.
class PortraitHomeLayout final : public Component {
public:
    explicit PortraitHomeLayout(HomePage& home) : page(home) {}

    /// The news button, which only some builds have, takes its place beside the settings.
    void AdoptAnnouncementButton(Button& button);

private:
    void OnCreate() override;
    void BuildPortraitHomeMotif(UiRect& content);
    void ApplyPortraitHomeLayout();

    Ref<HomePage> page;
    Ref<Button> announcementButton;
    Ref<UiRect> portraitHomeSafeArea;
    Ref<UiRect> portraitHomeContent;
    Ref<UiRect> portraitBrandRule;
    Ref<UiRect> portraitHomeMotif;
};

} // namespace Wexmoral::UI
