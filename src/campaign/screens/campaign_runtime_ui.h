#pragma once

#include <functional>
#include <string>

#include "campaign/screens/campaign_result_kind.h"
#include "core/progress/campaign_attachment.h"
#include "engine/base/signal.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class Button;
class UiRect;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class CampaignHud;
class PauseCard;
class CampaignResultCard;
class UnlockShowcase;

/// The solo player's screen inside the arena: the HUD, the pause card, the result card and the unlock showcase.
/// It decides nothing: the director says what to show, and every button calls back to it.
///
/// Add it to a canvas, then call `Initialize` before anything else.
class CampaignRuntimeUi2D final : public Component {
public:
    using ResultKind = CampaignResultKind;
    using Action = std::function<void()>;

    /// What the buttons do. Any may be empty. None runs during the showcase or under the settings screen.
    struct Actions {
        Action pause{};
        Action resume{};
        Action restart{};
        Action mainMenu{};
        Action resultPrimary{};
        Action resultLoadout{};
        Action resultSelect{};
    };

    /// The settings screen will be made under `settingsOwner`, or without one under this object.
    void Initialize(Actions buttonActions, SceneObject* settingsOwner = nullptr);
    void SetRoguelikeMode(bool value);
    void SetCampaignLoadoutAvailable(bool value);

    // HUD

    void SetHud(int level, int levelCount, std::string mapName, std::string objective, std::string runStatus = {});
    bool HudVisible() const;
    void SetHudVisible(bool visible, bool animate);
    /// The pause button.
    void SetTopControlsVisible(bool visible);
    /// From now on the button is labelled and placed here, beside the pause button.
    void RegisterLoadoutButton(Button& button);
    /// The HUD's parent, for whatever else must keep to the safe area.
    UiRect& SafeAreaRoot() const;
    /// Keeps another rect, whose parent fills the screen, on the safe area.
    void RegisterSafeAreaRect(UiRect& rect);

    // Pause card

    bool PauseVisible() const;
    /// Refused during the showcase.
    void ShowPause();
    void HidePause();
    void HidePauseImmediate();
    bool PauseSettingsVisible() const;
    void OpenPauseSettings();
    /// Whether the settings screen took the back press.
    bool TryHandlePauseSettingsBack();

    // Result card and showcase

    /// Also true during the showcase, which plays on the card's overlay.
    bool ResultVisible() const;
    /// Refused during the showcase.
    void ShowResult(ResultKind kind, int level);
    void HideResult();
    /// Also ends a showcase, without its callback.
    void HideResultImmediate();

    bool IsUnlockAnimationPlaying() const;
    /// The showcase of that chapter's reward.
    void ShowCampaignCompletionSequence(Action onComplete, int chapter, SpritePtr rewardAppearance = {});
    /// Without an appearance the reward's icon is shown. Refused while a showcase runs.
    void ShowUnlockShowcase(Action onComplete, Core::CampaignAttachmentType reward, std::string_view rewardTextKey,
                            SpritePtr rewardAppearance = {});

    // These happen by themselves when the language, the screen or its safe area changes.

    void RefreshLanguage();
    void RefreshTopControls();
    void ApplyResponsiveLayout();

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void ApplySafeArea();
    void EnsureResultCard();
    void ConfigureResult();
    /// The action, held back whenever the buttons must not act.
    Action Gated(Action action);

    Actions actions;
    Ref<SceneObject> settingsParent;
    Ref<CampaignHud> hud;
    Ref<PauseCard> pauseCard;           ///< from the first pause
    Ref<CampaignResultCard> resultCard; ///< from the first result or showcase
    Ref<UnlockShowcase> showcase;
    Connection languageChanged;
    Rect lastSafeArea;
    Vec2 lastScreenSize;
    bool roguelikeMode = false;
    bool campaignLoadoutAvailable = false;
};

} // namespace Wexmoral::TwoD
