#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/diagnostics/diagnostic_report.h"
#include "engine/base/ref.h"
#include "engine/base/signal.h"

namespace Wexmoral::Core {

class GameDiagnosticRecorder;

/// The values are part of the settings screen's contract.
enum class DiagnosticUploadStatus : std::int32_t { Idle = 0, Uploading = 1, Success = 2, Failed = 3, Cooldown = 4 };

/// Tells the recorder what is being played. Cleared by the same pointer it was set with.
using DiagnosticGameplayProvider = std::shared_ptr<const std::function<DiagnosticGameplayContext()>>;

/// On request of the player, sends the diagnostics server a report of the last two minutes. Only a build whose
/// diagnostics switch is on and that names a server has it; any other never opens a connection.
class GameDiagnostics {
public:
    static constexpr std::string_view UploadPath = "/api/diagnostics/wexmoral";
    static constexpr std::size_t MaximumUploadBytes = 524288;

    // The codes of `LastErrorCode`.
    static constexpr std::string_view Oversize = "oversize", CaptureError = "capture", NetworkError = "network",
                                      HttpError = "http", ServerResponseError = "server_response",
                                      CooldownError = "cooldown";

    static bool IsAvailable();
    /// The server's address for reports; empty without a server.
    static std::string UploadUrl();

    /// Start-up hook: no recorder, no subscribers, `Idle`.
    static void Reset();
    /// Makes the recorder, once, where diagnostics are available and an engine runs.
    static void EnsureStarted();
    /// False when there is no recorder, an upload runs or the cooldown lasts (the last reported as `Cooldown`).
    static bool BeginUpload();
    static bool IsUploading() { return status == DiagnosticUploadStatus::Uploading; }
    /// Whole seconds until another upload is allowed; 0 without a recorder.
    static int RetryAfterSeconds();

    static DiagnosticUploadStatus Status() { return status; }
    /// The id of the last report the server accepted; "" until then.
    static const std::string& LastReportId() { return lastReportId; }
    static const std::string& LastErrorCode() { return lastErrorCode; }
    /// The report id is kept only for `Success`.
    static void SetStatus(DiagnosticUploadStatus newStatus, std::string_view errorCode, std::string_view reportId);
    /// Raised on every status change.
    static Signal<>& Changed();

    static void SetGameplayProvider(DiagnosticGameplayProvider provider);
    /// Only when `provider` is the one in use.
    static void ClearGameplayProvider(const DiagnosticGameplayProvider& provider);

    static GameDiagnosticRecorder* Recorder();

private:
    static inline Ref<GameDiagnosticRecorder> recorder;
    static inline DiagnosticUploadStatus status = DiagnosticUploadStatus::Idle;
    static inline std::string lastReportId;
    static inline std::string lastErrorCode;
};

} // namespace Wexmoral::Core
