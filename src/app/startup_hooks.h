#pragma once

/// Everything that runs at start-up outside a scene, in the order given.
namespace Wexmoral::App::StartupHooks {

/// First phase: static registries, pools and caches.
void ResetStatics();
/// Second phase, still before the first scene: settings, language, fonts, physics.
void BeforeFirstScene();
/// Once the first scene stands.
void AfterFirstScene();

} // namespace Wexmoral::App::StartupHooks
