/*
 * Holds the process-wide upload state and passes requests to a recorder it creates on demand.
 * Uploads and provider changes first call EnsureStarted; the recorder reports back through
 * SetStatus, which notifies subscribers.
 */
#include "core/diagnostics/game_diagnostics.h"

#include "core/build_switches.h"
#include "core/diagnostics/game_diagnostic_recorder.h"
#include "engine/scene/world.h"

namespace Wexmoral::Core {

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
Signal<>& ChangedSignal() {
    static Signal<> changed;
    return changed;
}

} // namespace

bool GameDiagnostics::IsAvailable() {
    return buildSwitches.diagnostics && !buildSwitches.diagnosticsHost.empty();
}

std::string GameDiagnostics::UploadUrl() {
    if (buildSwitches.diagnosticsHost.empty()) return {};
    return "https://" + buildSwitches.diagnosticsHost + std::string(UploadPath);
}

void GameDiagnostics::Reset() {
    recorder = {};
    ChangedSignal().Clear();
    // Assigned directly and not through SetStatus, so a reset raises no signal.
    status = DiagnosticUploadStatus::Idle;
    lastErrorCode.clear();
    lastReportId.clear();
}

void GameDiagnostics::EnsureStarted() {
    if (!IsAvailable() || !World::Exists() || recorder) return;
    SceneObject& object = SceneObject::Create("GameDiagnostics");
    object.MakePersistent();
    recorder = object.Add<GameDiagnosticRecorder>();
}

bool GameDiagnostics::BeginUpload() {
    EnsureStarted();
    // Checked before the cooldown, which is already running during an upload: a second press would
    // otherwise replace Uploading with Cooldown.
    if (!recorder || IsUploading()) return false;
    if (RetryAfterSeconds() > 0) {
        SetStatus(DiagnosticUploadStatus::Cooldown, CooldownError, "");
        return false;
    }
    recorder->BeginUpload();
    return true;
}

int GameDiagnostics::RetryAfterSeconds() {
    return recorder ? recorder->RetryAfterSeconds() : 0;
}

void GameDiagnostics::SetStatus(DiagnosticUploadStatus newStatus, std::string_view errorCode,
                                std::string_view reportId) {
    status = newStatus;
    lastErrorCode = errorCode;
    if (newStatus == DiagnosticUploadStatus::Success) lastReportId = reportId;
    // Raised last, so subscribers read the new values. A failure leaves the last accepted id in
    // place.
    ChangedSignal().Emit();
}

Signal<>& GameDiagnostics::Changed() {
    return ChangedSignal();
}

void GameDiagnostics::SetGameplayProvider(DiagnosticGameplayProvider provider) {
    EnsureStarted();
    if (recorder) recorder->ReplaceGameplayProvider(std::move(provider));
}

void GameDiagnostics::ClearGameplayProvider(const DiagnosticGameplayProvider& provider) {
    // Compares pointers, so a late clear by a former owner leaves a newer provider alone.
    if (recorder && recorder->GameplayProvider() == provider) recorder->ReplaceGameplayProvider(nullptr);
}

GameDiagnosticRecorder* GameDiagnostics::Recorder() {
    return recorder.Get();
}

} // namespace Wexmoral::Core
