#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace Wexmoral::UI {

/// The fade through black that covers a change of scene. It swallows all pointers while it exists.
///
///     SceneTransition::CreateAndStart(Core::ArenaSceneName).failed.Connect(*this, [this] { leaving = false; });
class SceneTransition final : public Component {
public:
    static SceneTransition& CreateAndStart(std::string sceneName);

    /// The scene could not be loaded and the overlay is lifting: whoever was leaving is staying after all.
    Signal<> failed;

    void StartTransition(std::string sceneName);

    /// It stays black over the first campaign level, as the curtain of that level's intro.
    bool HeldForFirstCampaignIntro() const { return heldForFirstCampaignIntro; }
    /// Fades a held overlay away, and ends when it is gone. Does nothing to one that is not held.
    Routine ReleaseFirstCampaignIntro(float duration);
    void RevealImmediately();

private:
    CanvasGroup& Group() const { return *Object().Get<CanvasGroup>(); }
    Tween FadeTo(float alpha, float duration, Ease ease);
    Tween Lift(float duration, Ease ease);
    void RequestLoad();
    void HandleSceneLoaded(const std::string& sceneName);
    void HandleLoadFailed();

    std::string targetScene;
    Tween transitionTween;
    Connection sceneLoaded;
    bool heldForFirstCampaignIntro = false;
};

} // namespace Wexmoral::UI
