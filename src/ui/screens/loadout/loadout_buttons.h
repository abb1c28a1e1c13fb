#pragma once

#include "ui/foundation/widgets.h"
#include "ui/screens/loadout/loadout_layout.h"

namespace Wexmoral::UI {

/// The buttons along the edges of the loadout screen, and the title that it has on a phone.
class LoadoutButtons {
public:
    explicit LoadoutButtons(UiRect& safeArea);

    Button& Back() const { return *back; }
    Button& Primary() const { return *primary; }
    Button& Face() const { return *face; }
    /// Installs or removes.
    Button& Action() const { return *action; }

    /// Shows, labels and places them for the layout and its mode.
    void Arrange(const LoadoutLayout& layout);
    void RefreshFaceEntry() const;
    void PlayIntro() const;
    void ClearListeners() const;

private:
    void ArrangeForDesktop(const LoadoutLayout& layout) const;
    void ArrangeForPhone(const LoadoutLayout& layout);

    Ref<Button> back, primary, face, action;
    Ref<Label> phoneTitle;
};

} // namespace Wexmoral::UI
