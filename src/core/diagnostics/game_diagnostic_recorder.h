#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>

#include "core/diagnostics/diagnostic_log_buffer.h"
#include "core/diagnostics/game_diagnostics.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class HttpTransfer;
struct HttpResponse;
} // namespace Wexmoral

namespace Wexmoral::Core {

/// Keeps the last two minutes, a performance sample a second and the log, and uploads them as a report. It lives
/// for the rest of the process once made, on an object of its own.
class GameDiagnosticRecorder final : public Component {
public:
    static constexpr double WindowSeconds = 120;
    static constexpr int SampleSlots = 120;
    static constexpr double UploadCooldownSeconds = 60;
    static constexpr int LongestRetryAfterSeconds = 86400;
    static constexpr double UploadTimeoutSeconds = 30;
    /// A reply larger than this is not read.
    static constexpr std::size_t MaximumReplyBytes = 4096;

    GameDiagnosticRecorder();
    ~GameDiagnosticRecorder() override;

    /// Seconds since the recorder was made, from any thread.
    double Elapsed() const;
    int RetryAfterSeconds() const;
    /// The cooldown starts with the attempt, whatever comes of it.
    void BeginUpload();
    /// A report of the last two minutes, as it stands.
    DiagnosticReport Capture();

    const DiagnosticGameplayProvider& GameplayProvider() const { return gameplayProvider; }
    void ReplaceGameplayProvider(DiagnosticGameplayProvider provider);

    const std::string& SessionId() const { return sessionId; }
    const DiagnosticLogBuffer& LogBuffer() const { return logBuffer; }
    int SampleCount() const { return sampleCount; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void ReceiveLog(LogLevel level, std::string_view message);
    void OnLowMemory();
    void OnSceneChanged(const std::string& name);
    void OnPauseChanged(bool paused);
    void OnFocusChanged();

    void ResetFrameWindow();
    void FlushSample();
    DiagnosticPerformanceSample TakeSample(double now) const;
    DiagnosticGameplayContext ReadGameplay() const;
    Routine Upload();
    void FinishUpload(const HttpResponse& response);

    DiagnosticLogBuffer logBuffer;
    std::array<DiagnosticPerformanceSample, SampleSlots> samples;
    int sampleHead = 0;
    int sampleCount = 0;
    std::string sessionId;
    bool virtualClock = false;
    double startedClock = 0;
    /// The main thread's reading of a virtual clock, for the log's other threads.
    std::atomic<double> virtualNow = 0;

    double windowStarted = 0;
    double nextAllowedUpload = 0;
    int frames = 0, slow33 = 0, slow100 = 0;
    double frameSeconds = 0;
    float maxFrameMs = 0;
    int lowMemoryWarnings = 0;
    bool appPaused = false;
    bool skipNextFrame = false;
    float windowTimeScale = 1;
    bool windowHasFocus = true, windowPaused = false;
    std::string sceneName;

    DiagnosticGameplayProvider gameplayProvider;
    std::unique_ptr<HttpTransfer> activeUpload;
    std::optional<Log::Listener> logListener;
};

} // namespace Wexmoral::Core
