#pragma once

#include "ui/screens/settings/desktop_settings_rows.h"
#include "ui/screens/settings/settings_view.h"

namespace Wexmoral::UI {

/// The settings as a card in the middle of the screen.
class DesktopSettingsView final : public SettingsView {
public:
    explicit DesktopSettingsView(UiRect& emptyPanel);

    void Refresh() override;
    void Update() override;
    void AnimateOpen() override;
    void AnimateClose(Tween::Callback onClosed) override;

private:
    struct Entry {
        std::unique_ptr<DesktopSettings::Row> row;
        float revealDelay;
    };

    template <class RowType, class... Args>
    void AddRow(float revealDelay, const Args&... arguments) {
        rows.push_back({std::make_unique<RowType>(*rowParent, arguments...), revealDelay});
    }
    void BuildKeyboardColumn();
    void ConfigureNavigation();
    void FitScreenHeight() const;

    Ref<UiRect> panel;
    /// The panel, or its left column beside the keyboard rows.
    Ref<UiRect> rowParent;
    Ref<Label> title;
    std::vector<Entry> rows;
    Ref<Button> closeButton;
    Ref<Selectable> firstControl;
};

} // namespace Wexmoral::UI
