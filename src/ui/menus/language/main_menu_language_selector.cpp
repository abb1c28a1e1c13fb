/*
 * Runs the picker overlay from opening to fade-out, together with its music, flag cues and flag
 * sprites. Initialize builds the view and wires its buttons; nothing opens before that. `state`
 * goes from Closed to Open or Forced, then to Closing while it fades, and back to Closed in
 * FinishHiding. The choice waits in `pendingLanguage` until ConfirmSelection hands it to
 * GameLocalization. Flags not held yet come in two steps, ReadFlagsAhead on another thread and
 * TakeFlags on this one.
 */
#include "ui/menus/language/main_menu_language_selector.h"

#include <algorithm>

#include "core/session/gameplay_audio_requests.h"
#include "core/settings/audio_volume_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/menus/language/language_flag_art.h"
#include "ui/menus/language/language_picker_view.h"

namespace Wexmoral::UI {
namespace {

constexpr float FadeInSeconds = 0.18f;
constexpr float FadeOutSeconds = 0.14f;
constexpr int FlagAudioPriority = 32;

float FlagVolume() {
    return Core::AudioVolumeSettings::SfxVolume() * 0.86f;
}

GameLanguage LanguageOfSlot(std::size_t slot) {
    return static_cast<GameLanguage>(slot);
}

} // namespace

std::vector<std::string> MainMenuLanguageSelector::FlagsShownFirst() {
    if (!GameLocalization::HasConfirmedLanguageSelection()) {
        std::vector<std::string> every;
        for (std::size_t slot = 0; slot < LanguageFlagArt::LanguageCount; ++slot)
            every.push_back(LanguageFlagArt::AddressOf(LanguageOfSlot(slot)));
        return every;
    }
    return {LanguageFlagArt::AddressOf(GameLocalization::CurrentLanguage())};
}

void MainMenuLanguageSelector::ConfigureAudio(std::vector<AudioClipPtr> clips) {
    StopFlagAudio();
    flagClips = std::move(clips);
}

void MainMenuLanguageSelector::Initialize() {
    if (view) return;
    // Those that the scene's load read; the rest are read when the picker is about to show.
    const std::vector<std::string> shownFirst = FlagsShownFirst();
    flags.assign(LanguageFlagArt::LanguageCount, nullptr);
    for (std::size_t slot = 0; slot < flags.size(); ++slot) {
        const std::string address = LanguageFlagArt::AddressOf(LanguageOfSlot(slot));
        // Loaded at once on this thread. The other slots stay null, which is how ReadFlagsAhead
        // finds them later.
        if (std::ranges::find(shownFirst, address) != shownFirst.end()) flags[slot] = Sprite::TryLoad(address);
    }
    // FlagsShownFirst gives either one address or all of them, so the counts tell which: with 5
    // languages, 1 against 5 leaves the rest to be read later.
    allFlagsRead = shownFirst.size() == flags.size();
    LanguageFlagArt::RegisterSprites(flags);
    view = LanguagePickerView::Create();
    if (allFlagsRead) view->ShowFlags();
    view->currentLanguageButton->approached.Connect(*this, [this] { ReadFlagsAhead(); });
    GameLocalization::LanguageChanged().Connect(*this, [this] {
        // The picker's choice comes with its flag held; a language set from elsewhere has its flag read here.
        const auto slot = static_cast<std::size_t>(GameLocalization::CurrentLanguage());
        if (slot < flags.size() && !flags[slot]) {
            ReadFlagsAhead();
            TakeFlags();
        }
        view->ShowCurrentLanguage();
    });
    view->currentLanguageButton->clicked.Connect(*this, [this] {
        // Opening comes first, as PlayFlagAudio stays silent unless the picker is open; a refused
        // opening thus gives no cue.
        OpenSelection(false);
        PlayFlagAudio(GameLocalization::CurrentLanguage());
    });
    view->backButton->clicked.Connect(*this, [this] { CloseSelection(); });
    view->confirmButton->clicked.Connect(*this, [this] { ConfirmSelection(); });
    for (const LanguagePickerView::Option& option : view->options) {
        // The option is captured by copy, since the loop's reference is gone by the time of a
        // click.
        option.button->clicked.Connect(*this, [this, option] {
            SelectPendingLanguage(option.language);
            UiMotion::Pulse(option.flag->Layout(), 0.035f, 0.18f);
        });
    }
    // An enable that came before the view existed could not open the picker, so it is repeated
    // now.
    OnEnable();
}

void MainMenuLanguageSelector::SetHomePageVisible(bool visible) {
    homePageVisible = visible;
    RefreshCurrentButtonVisibility();
}

void MainMenuLanguageSelector::SetInputBlocked(bool blocked) {
    // Stops new openings, the forced one included; a picker that is already open stays usable.
    inputBlocked = blocked;
    if (view) view->currentLanguageButton->interactable = !blocked;
}

void MainMenuLanguageSelector::OnEnable() {
    if (view && !GameLocalization::HasConfirmedLanguageSelection()) OpenSelection(true);
    RefreshCurrentButtonVisibility();
}

void MainMenuLanguageSelector::OnUpdate() {
    // TakeFlags would wait for an unfinished job, so it is called here only once the job is ready.
    if (flagReads && flagReads->IsReady()) TakeFlags();
    if (flagAudioSource) flagAudioSource->SetVolume(FlagVolume());
    // The click that closed it must not reach the menu, but later ones may.
    if (state == State::Closing) view->selectionOverlay->blocksRaycasts = Time::Frame() <= selectionHideFrame;
    // CloseSelection accepts the Open state alone, so Escape neither leaves a forced choice nor
    // restarts a fade.
    if (Input::Pressed(Key::Escape)) CloseSelection();
}

void MainMenuLanguageSelector::OnDisable() {
    StopFlagAudio();
    // The killed fade can no longer finish the hiding, so FinishHiding is called directly; it also
    // lifts the music suppression, which would otherwise outlast the picker.
    UiMotion::Kill(this);
    FinishHiding(false);
    RefreshCurrentButtonVisibility();
}

void MainMenuLanguageSelector::OnDestroy() {
    if (view) view->Object().Destroy();
}

void MainMenuLanguageSelector::OpenSelection(bool forceSelection) {
    if (inputBlocked || !IsActiveAndEnabled()) return;
    // TakeFlags waits for the job here, so the picker opens with its flags in place; a pointer
    // that came near earlier has already started the reading and shortens the wait.
    if (!allFlagsRead) {
        ReadFlagsAhead();
        TakeFlags();
    }
    Core::GameplayAudioRequests::SetLanguageSelectionMusicSuppressed(*this, true);
    // A closing fade may still be running, and its completion would hide the picker just opened.
    UiMotion::Kill(this);
    state = forceSelection ? State::Forced : State::Open;
    // A forced choice starts with nothing pending, which leaves ConfirmSelection without effect
    // until a flag is pressed.
    pendingLanguage = forceSelection ? std::nullopt : std::optional(GameLocalization::CurrentLanguage());

    CanvasGroup& overlay = *view->selectionOverlay;
    overlay.Object().SetActive(true);
    overlay.SetInput(true);
    view->SetForced(forceSelection);
    view->ShowPending(pendingLanguage);
    RefreshCurrentButtonVisibility();
    UiEvents::Select(nullptr);

    overlay.alpha = 0;
    UiMotion::FadeCanvas(overlay, 1, FadeInSeconds, this, Ease::OutQuad);
    view->PlayOpeningIntros();
}

void MainMenuLanguageSelector::SelectPendingLanguage(GameLanguage language) {
    pendingLanguage = language;
    view->ShowPending(language);
    PlayFlagAudio(language);
    UiMotion::Reveal(view->selectedLanguageLabel->Layout(), 0, {0, -8}, 0.16f);
}

void MainMenuLanguageSelector::ConfirmSelection() {
    if (!pendingLanguage) return;
    // Comes before HideSelection, which clears `pendingLanguage` and overwrites the state that
    // tells a first launch.
    GameLocalization::ConfirmLanguageSelection(*pendingLanguage);
    // A first launch goes on into the first level, which brings its own music.
    HideSelection(state != State::Forced);
    UiMotion::Pulse(view->currentFlagImage->Layout(), 0.06f, 0.22f);
    SelectionClosed.Emit();
}

void MainMenuLanguageSelector::CloseSelection() {
    if (state != State::Open) return;
    HideSelection(true);
    SelectionClosed.Emit();
}

void MainMenuLanguageSelector::HideSelection(bool resumeMenu) {
    StopFlagAudio();
    // Opening and closing fades share this owner; one left running would pull alpha the other way.
    UiMotion::Kill(this);
    state = State::Closing;
    // Closing at frame 100 keeps the overlay blocking through frame 100, and OnUpdate lets clicks
    // through from 101.
    selectionHideFrame = Time::Frame();
    pendingLanguage.reset();
    view->selectionOverlay->interactable = false;
    UiMotion::FadeCanvas(*view->selectionOverlay, 0, FadeOutSeconds, this, Ease::InQuad).OnComplete([this, resumeMenu] {
        FinishHiding(resumeMenu);
    });
    RefreshCurrentButtonVisibility();
}

void MainMenuLanguageSelector::FinishHiding(bool resumeMenu) {
    // Reached from the fade's end and from OnDisable; whichever comes second, or finds the picker
    // closed, changes nothing and asks for no music.
    if (std::exchange(state, State::Closed) == State::Closed) return;
    if (view) view->selectionOverlay->Object().SetActive(false);
    Core::GameplayAudioRequests::SetLanguageSelectionMusicSuppressed(*this, false);
    if (resumeMenu && GameLocalization::HasConfirmedLanguageSelection())
        Core::GameplayAudioRequests::RequestMenuMusic();
}

void MainMenuLanguageSelector::RefreshCurrentButtonVisibility() const {
    if (view)
        view->currentButtonSafeArea->Object().SetActive(IsActiveAndEnabled() && homePageVisible && !IsSelectionOpen());
}

void MainMenuLanguageSelector::PlayFlagAudio(GameLanguage language) {
    if (!IsSelectionOpen()) return;
    StopFlagAudio();
    const auto index = static_cast<std::size_t>(language);
    // A language without a clip is silent, but the former cue has been stopped by then.
    if (index >= flagClips.size() || !flagClips[index]) return;
    if (!flagAudioSource) {
        flagAudioSource = Object().CreateChild("LanguageFlagAudio").Add<AudioSource>();
        flagAudioSource->priority = FlagAudioPriority;
    }
    flagAudioSource->SetClip(flagClips[index]);
    flagAudioSource->SetVolume(FlagVolume());
    flagAudioSource->Play();
}

void MainMenuLanguageSelector::StopFlagAudio() const {
    if (flagAudioSource) flagAudioSource->Stop();
}

void MainMenuLanguageSelector::ReadFlagsAhead() {
    if (allFlagsRead || flagReads) return;
    std::vector<std::pair<std::size_t, std::string>> missing;
    for (std::size_t slot = 0; slot < flags.size(); ++slot) {
        if (!flags[slot]) missing.emplace_back(slot, LanguageFlagArt::AddressOf(LanguageOfSlot(slot)));
    }
    // The job holds its own list of slots and addresses and no `this`, so the other thread touches
    // no member.
    flagReads = std::make_unique<BackgroundJob<FlagReads>>([missing = std::move(missing)] {
        FlagReads read;
        for (const auto& [slot, address] : missing) {
            try {
                if (Content::Get().Has(address + ".png")) read.emplace_back(slot, Sprite::Read(address));
            } catch (const ContentError&) {
                // The picker then shows no flag there, and says once which is missing.
            }
        }
        return read;
    });
}

void MainMenuLanguageSelector::TakeFlags() {
    if (!flagReads) return;
    for (auto& [slot, sprite] : std::exchange(flagReads, nullptr)->Take()) {
        Renderer::Get().SendAhead(sprite->texture);
        flags[slot] = std::move(sprite);
    }
    // Set even when some flags were missing, so they are not looked for again at every opening.
    allFlagsRead = true;
    LanguageFlagArt::RegisterSprites(flags);
    view->ShowFlags();
}

} // namespace Wexmoral::UI
