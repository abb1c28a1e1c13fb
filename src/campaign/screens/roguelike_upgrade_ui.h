#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/progress/roguelike_run_config.h"
#include "ui/foundation/modal_card.h"

namespace Wexmoral::TwoD {

/// The full-screen pick before each of a roguelike run's first nine stages: three cards, the build so far, and a way
/// out of the run. It decides nothing: the director shows it with the run's offers and hears which card was taken.
///
/// It sits on its overlay, which is inactive while it is hidden. Create it with `Create`.
class RoguelikeUpgradeUi2D final : public ModalCard {
public:
    using Choice = Core::RoguelikeUpgradeChoice;
    using SelectAction = std::function<void(const Choice&)>;

    static constexpr int ChoiceCount = 3;

    /// Builds the overlay, hidden, over the whole of `safeAreaRoot`.
    static RoguelikeUpgradeUi2D& Create(UiRect& safeAreaRoot, SelectAction onSelected, std::function<void()> onAbandon);

    bool IsVisible() const;
    /// Refused, with an error logged, unless there are exactly three offers. The stage is clamped to 1..10.
    void Show(int stage, std::vector<Choice> choices);
    void HideImmediate();
    /// A card's click. Only the first after a `Show` counts.
    void SelectChoice(int index);

    int ShownStage() const { return shownStage; }
    /// The line under the cards: what the run has made of the gun, and its seed.
    static std::string BuildSummary();

private:
    struct ChoiceView {
        Ref<Button> button;
        Ref<Image> accent;
        Ref<Label> category;
        Ref<Label> title;
        Ref<Label> description;
        Ref<Label> rank;
    };

    void Build();
    ChoiceView BuildChoice(int index);
    void RefreshLanguage();
    void RefreshChoice(ChoiceView& view, const Choice& choice) const;
    void ApplyLayout();
    void ApplyDesktopLayout();
    void ApplyPortraitLayout(float unit);
    void AnimateIn();

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    SelectAction selectAction;
    std::function<void()> abandonAction;
    Ref<Label> titleText;
    Ref<Label> promptText;
    Ref<Label> buildText;
    Ref<Button> abandonButton;
    std::array<ChoiceView, ChoiceCount> choiceViews;
    std::vector<Choice> shownChoices;
    int shownStage = 1;
    bool selecting = false;
    Connection languageChanged;
    Vec2 laidOutFor; ///< the safe area's size at the last layout
};

} // namespace Wexmoral::TwoD
