#pragma once

#include <string_view>

#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// A quiet line at the edge of the home page while settings and progress will not be kept, which says why. It lies
/// clear of everything else there, and is not made at all while saving works.
class SavingNotice final : public Component {
public:
    static constexpr std::string_view SecondCopyKey = "menu.notSavingSecondCopy";
    static constexpr std::string_view NotSavingKey = "menu.notSaving";

    /// The text for the preferences store as it is now, or nothing while it keeps what is stored.
    static std::string_view KeyForStore();

    /// On the home page's canvas, whose group shows and hides it with the page.
    static SavingNotice& Create(Canvas& canvas);

private:
    void OnUpdate() override;

    /// Follows the store, which may stop keeping what is stored when a write fails.
    void Refresh();
    void Build();
    void ApplyLayout();

    std::string_view shownKey;
    Ref<UiRect> safeArea;
    Ref<Label> line;
};

} // namespace Wexmoral::UI
