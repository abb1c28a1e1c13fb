#pragma once

#include <optional>
#include <vector>

#include "ui/foundation/game_language.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// The objects of the language picker, in both layouts: the corner button, and the overlay with its flags.
class LanguagePickerView final : public Component {
public:
    struct Option {
        GameLanguage language;
        Ref<Button> button;
        Ref<Image> flag;
    };

    /// On a canvas of its own, with the overlay inactive.
    static LanguagePickerView& Create();

    /// The current language's flag on the corner button, and on phones its name: due whenever the language changes.
    void ShowCurrentLanguage();
    /// Each offered language's flag, as the flags' art now holds it: none until the picker is about to show.
    void ShowFlags();
    void ShowPending(std::optional<GameLanguage> pending);
    /// A forced choice has no way back.
    void SetForced(bool forced);
    void PlayOpeningIntros() const;

    Ref<UiRect> currentButtonSafeArea;
    Ref<Button> currentLanguageButton;
    Ref<Image> currentFlagImage;
    Ref<CanvasGroup> selectionOverlay;
    Ref<Button> backButton;
    Ref<Button> confirmButton;
    Ref<Label> selectedLanguageLabel;
    std::vector<Option> options;

private:
    void CreateCurrentLanguageButton(UiRect& parent);
    void CreateSelectionOverlay(UiRect& parent);
    void CreateFlagButtons();
    void AddPortraitParts();
    void ApplyPortraitCurrentLanguageButtonLayout();
    void ApplyPortraitSelectionLayout();

    Ref<UiRect> modalSafeArea;
    Ref<UiRect> flagGrid;
    // Only on phones.
    Ref<Label> portraitLanguageTitle;
    Ref<Label> portraitCurrentLanguageName;
    Ref<Image> portraitLanguageRule;
};

} // namespace Wexmoral::UI
