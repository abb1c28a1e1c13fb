#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/signal.h"
#include "engine/platform/background_job.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ui/foundation/game_language.h"

namespace Wexmoral {
class AudioClip;
class AudioSource;
} // namespace Wexmoral

namespace Wexmoral::UI {

class LanguagePickerView;

/// Lets the player choose the language. Until one has been confirmed it opens by itself and cannot be left.
///
/// It holds the flags while the menu lives. Those that the picker alone shows are read on other threads only when it
/// is about to open, as a pointer comes onto the corner button or presses it, and sent to the card as they come in:
/// a returning player's home page, which shows one flag, holds no others.
class MainMenuLanguageSelector final : public Component {
public:
    /// After a confirm or a back, once for each close.
    Signal<> SelectionClosed;

    /// The flags that the home page may show in its first frames, for its load to read ahead: the current language's,
    /// and while none has been confirmed every one, as the picker then opens by itself.
    static std::vector<std::string> FlagsShownFirst();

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

    /// Starts reading the flags that are not held yet, unless that has started or there are none.
    void ReadFlagsAhead();
    /// Takes what that read, waiting for it if need be, and shows it.
    void TakeFlags();

    using FlagReads = std::vector<std::pair<std::size_t, SpritePtr>>;

    Ref<LanguagePickerView> view;
    State state = State::Closed;
    std::optional<GameLanguage> pendingLanguage;
    bool homePageVisible = true;
    bool inputBlocked = false;
    std::int64_t selectionHideFrame = -1;
    std::vector<std::shared_ptr<AudioClip>> flagClips;
    Ref<AudioSource> flagAudioSource;
    /// One for each `GameLanguage` value; empty for a flag not yet read or missing.
    std::vector<SpritePtr> flags;
    /// The rest of the flags, by their slots in `flags`, while they are read.
    std::unique_ptr<BackgroundJob<FlagReads>> flagReads;
    bool allFlagsRead = false;
};

} // namespace Wexmoral::UI
