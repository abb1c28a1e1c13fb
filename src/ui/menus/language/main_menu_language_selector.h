#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "ui/foundation/game_language.h"

namespace Wexmoral {
class AudioClip;
class AudioSource;
} // namespace Wexmoral

namespace Wexmoral::UI {

class LanguagePickerView;

/// Lets the player choose the language. Until one has been confirmed it opens by itself and cannot be left.
class MainMenuLanguageSelector final : public Component {
public:
    /// After a confirm or a back, once for each close.
    Signal<> SelectionClosed;

    /// One cue for each GameLanguage value.
    void ConfigureAudio(std::vector<std::shared_ptr<AudioClip>> clips);
    void Initialize();

    /// Not while it fades out.
    bool IsSelectionOpen() const { return state == State::Open || state == State::Forced; }
    void SetHomePageVisible(bool visible);
    void SetInputBlocked(bool blocked);

private:
    enum class State { Closed, Open, Forced, Closing };

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OpenSelection(bool forceSelection);
    void SelectPendingLanguage(GameLanguage language);
    void ConfirmSelection();
    void CloseSelection();
    void HideSelection(bool resumeMenu);
    void FinishHiding(bool resumeMenu);
    void RefreshCurrentButtonVisibility() const;

    void PlayFlagAudio(GameLanguage language);
    void StopFlagAudio() const;

    Ref<LanguagePickerView> view;
    State state = State::Closed;
    std::optional<GameLanguage> pendingLanguage;
    bool homePageVisible = true;
    bool inputBlocked = false;
    std::int64_t selectionHideFrame = -1;
    std::vector<std::shared_ptr<AudioClip>> flagClips;
    Ref<AudioSource> flagAudioSource;
};

} // namespace Wexmoral::UI
