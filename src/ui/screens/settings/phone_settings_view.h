#pragma once

#include "ui/screens/settings/phone_settings_rows.h"
#include "ui/screens/settings/settings_view.h"

namespace Wexmoral {
class ScrollView;
}

namespace Wexmoral::UI {

/// The settings as a whole portrait screen: a header, a scrolling column of cards and a hint.
class PhoneSettingsView final : public SettingsView {
public:
    explicit PhoneSettingsView(UiRect& emptyPanel);

    void Refresh() override;
    /// Lays it out again when the safe area has changed size.
    void Update() override;
    void AnimateOpen() override;
    void AnimateClose(Tween::Callback onClosed) override;
    void RefitDiagnosticsButton() override;

private:
    struct Section {
        const char* headingKey;
        Ref<Label> heading;
        Ref<UiRect> card;
        float height;
    };

    template <class RowType, class... Args>
    void AddRow(const Args&... arguments) {
        rows.push_back(std::make_unique<RowType>(*sections.back().card, arguments...));
    }
    void AddSection(std::string_view name, const char* headingKey, float height);
    void BuildFrame();
    void BuildCards();
    void LayoutFrame(float unit);
    void LayoutCards(float unit);

    Ref<UiRect> panel;
    Ref<UiRect> safeArea;
    Ref<ScrollView> scroll;
    Ref<Label> title;
    Ref<Label> saveHint;
    Ref<Button> closeButton;
    std::vector<Section> sections;
    std::vector<std::unique_ptr<PhoneSettings::Row>> rows;
    Vec2 lastSize{-1, -1};
    float diagnosticsTop = 0;
};

} // namespace Wexmoral::UI
