/*
 * Measures frames and collects log messages, and on request posts both as one JSON report.
 * OnUpdate adds each frame to an open window, FlushSample turns the window into a sample in a
 * ring, and Capture copies recent samples and log entries into a report. Upload sends it over
 * several frames, and FinishUpload turns the reply into a status on GameDiagnostics. Scene, pause,
 * focus and provider changes flush the window first, so that a sample is filed under the state it
 * was measured in. All times are seconds from Elapsed.
 */
#include "core/diagnostics/game_diagnostic_recorder.h"

#include <chrono>
#include <cmath>
#include <random>

#include "core/build_switches.h"
#include "core/diagnostics/diagnostic_text.h"
#include "core/settings/frame_rate_settings.h"
#include "core/settings/visual_settings.h"
#include "core/startup/runtime_content_identity.h"
#include "engine/base/stopwatch.h"
#include "engine/base/utc_time.h"
#include "engine/platform/application.h"
#include "engine/platform/device_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/screen.h"
#include "engine/scene/clock.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Wexmoral::Core {
namespace {

// The two counts overlap: a frame of 0.2 s adds to both slow33 and slow100.
constexpr float SlowFrameSeconds = 1.0f / 30, VerySlowFrameSeconds = 0.1f;
constexpr double SampleSeconds = 1.0;
/// A shorter window says nothing about the frame rate.
constexpr double ShortestWindow = 0.05;

/// A random version 4 GUID, as 32 lower-case hexadecimal digits.
std::string NewSessionId() {
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(entropy());
    // The high four bits of byte 6 carry the version and the top two of byte 8 the variant: 0xAB
    // becomes 0x4B here, and 0xFF becomes 0xBF below.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string id;
    // The zero padding keeps the id at 32 digits: byte 5 gives "05".
    for (const std::uint8_t byte : bytes) id += fmt::format("{:02x}", byte);
    return id;
}

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "Error";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Info: return "Log";
    }
    return "Log";
}

DiagnosticDevice ReportedDevice() {
    const DeviceInfo device = DescribeDevice();
    return {.model = device.model,
            .os = device.operatingSystem,
            .platform = device.platform,
            .gpu = device.graphicsDevice,
            .graphicsApi = device.graphicsApi,
            .cpu = device.processor,
            .graphicsMemoryMB = device.graphicsMemoryMB,
            .systemMemoryMB = device.systemMemoryMB,
            .logicalProcessors = device.logicalProcessors};
}

} // namespace

GameDiagnosticRecorder::GameDiagnosticRecorder() : sessionId(NewSessionId()) {}

// Defined here because the header only declares HttpTransfer, and unique_ptr needs the complete
// type to delete it.
GameDiagnosticRecorder::~GameDiagnosticRecorder() = default;

void GameDiagnosticRecorder::OnCreate() {
    virtualClock = Clock::Get().isVirtual;
    startedClock = virtualClock ? Time::Real() : SteadySeconds();
    // Without this, Elapsed would be negative on a virtual clock until the first OnUpdate.
    virtualNow = startedClock;
    sceneName = World::Get().SceneName();

    // The clock is set before the first message can arrive.
    logListener.emplace([this](LogLevel level, std::string_view message) { ReceiveLog(level, message); });
    Application& application = Application::Get();
    application.lowMemory.Connect(*this, [this] { OnLowMemory(); });
    application.pauseChanged.Connect(*this, [this](bool paused) { OnPauseChanged(paused); });
    application.focusChanged.Connect(*this, [this](bool) { OnFocusChanged(); });
    World::Get().sceneLoaded.Connect(*this, [this](const std::string& name) { OnSceneChanged(name); });
    ResetFrameWindow();
}

void GameDiagnosticRecorder::OnDestroy() {
    // The listener's callback holds `this`, so it must not outlive the recorder.
    logListener.reset();
    activeUpload.reset(); // cancels it
}

// Log messages may call this from other threads. It relies on virtualClock and startedClock
// staying fixed after OnCreate; virtualNow, which keeps changing, is atomic.
double GameDiagnosticRecorder::Elapsed() const {
    return (virtualClock ? virtualNow.load() : SteadySeconds()) - startedClock;
}

// Rounds up, so 0.2 s left reads as 1 and callers see 0 only once the cooldown is really over.
int GameDiagnosticRecorder::RetryAfterSeconds() const {
    return static_cast<int>(std::max(0.0, std::ceil(nextAllowedUpload - Elapsed())));
}

void GameDiagnosticRecorder::ReceiveLog(LogLevel level, std::string_view message) {
    logBuffer.Add(Elapsed(), LevelName(level), message, "");
}

void GameDiagnosticRecorder::OnLowMemory() {
    // This count covers the whole session, while the log entry below ages out with the window.
    ++lowMemoryWarnings;
    logBuffer.Add(Elapsed(), "Warning",
                  "[GameDiagnosticRecorder] Application::lowMemory: the system is running out of memory.", "");
}

void GameDiagnosticRecorder::OnSceneChanged(const std::string& name) {
    // Flushed before the name changes, so the finished sample carries the old scene. The reset
    // after it also discards a window too short to flush.
    FlushSample();
    sceneName = name;
    ResetFrameWindow();
}

void GameDiagnosticRecorder::OnPauseChanged(bool paused) {
    FlushSample();
    // Set between the flush and the reset: the old sample keeps its own pause state, and the new
    // window copies this one.
    appPaused = paused;
    // The next frame's duration can include the time spent away, which would show up as one huge
    // slow frame.
    skipNextFrame = true;
    ResetFrameWindow();
}

void GameDiagnosticRecorder::OnFocusChanged() {
    FlushSample();
    skipNextFrame = true;
    ResetFrameWindow();
}

void GameDiagnosticRecorder::ReplaceGameplayProvider(DiagnosticGameplayProvider provider) {
    // The old provider is still in place here, so the frames already measured are described by it
    // and not by its successor.
    FlushSample();
    gameplayProvider = std::move(provider);
    ResetFrameWindow();
}

// Opens an empty window and notes the time scale, focus and pause state it starts with; TakeSample
// reports these and not the values at the end.
void GameDiagnosticRecorder::ResetFrameWindow() {
    windowStarted = Elapsed();
    windowTimeScale = Time::Scale();
    windowHasFocus = Application::HasFocus();
    windowPaused = appPaused;
    frames = slow33 = slow100 = 0;
    frameSeconds = 0;
    maxFrameMs = 0;
}

void GameDiagnosticRecorder::OnUpdate() {
    if (virtualClock) virtualNow = Time::Real();
    // Clears the flag while reading it, so one frame is left out. Restarting the window keeps that
    // frame's time out of the interval as well.
    if (std::exchange(skipNextFrame, false)) {
        ResetFrameWindow();
        return;
    }
    // Paused and running time never share a sample.
    if ((windowTimeScale == 0) != (Time::Scale() == 0)) {
        // FlushSample leaves a window below ShortestWindow open, hence the explicit reset. A
        // change between two non-zero scales does not split the sample, which then reports the
        // scale it began with.
        FlushSample();
        ResetFrameWindow();
    }
    // Unscaled time, so slow motion or a time scale of 0 does not distort the frame durations.
    const float seconds = Time::UnscaledDelta();
    frameSeconds += seconds;
    ++frames;
    maxFrameMs = std::max(maxFrameMs, seconds * 1000);
    if (seconds > SlowFrameSeconds) ++slow33;
    if (seconds > VerySlowFrameSeconds) ++slow100;
    if (Elapsed() - windowStarted >= SampleSeconds) FlushSample();
}

void GameDiagnosticRecorder::FlushSample() {
    const double now = Elapsed();
    // Returning here keeps the frames counted so far, so a later flush can still include them
    // unless the caller resets the window.
    if (frames == 0 || now - windowStarted < ShortestWindow) return;
    samples[sampleHead] = TakeSample(now);
    // Once all 120 slots are filled, the head points at the oldest sample and the next flush
    // overwrites it.
    sampleHead = (sampleHead + 1) % SampleSlots;
    sampleCount = std::min(sampleCount + 1, SampleSlots);
    logBuffer.PruneBefore(now - WindowSeconds);
    ResetFrameWindow();
}

// The rate comes from the summed frame durations, not from the interval: 60 frames lasting 1.2 s
// give 50 fps and a mean of 20 ms. Screen and visual settings are read at the flush, so a change
// within the window shows its latest value.
DiagnosticPerformanceSample GameDiagnosticRecorder::TakeSample(double now) const {
    const ProcessMemory memory = ReadProcessMemory();
    return {.t = now,
            .intervalSeconds = static_cast<float>(now - windowStarted),
            .fps = frameSeconds > 0 ? static_cast<float>(frames / frameSeconds) : 0,
            .meanFrameMs = frames > 0 ? static_cast<float>(frameSeconds * 1000 / frames) : 0,
            .maxFrameMs = maxFrameMs,
            .frames = frames,
            .slowFrames33 = slow33,
            .slowFrames100 = slow100,
            .engineAllocatedBytes = memory.allocatedBytes,
            .engineReservedBytes = memory.reservedBytes,
            .scene = sceneName,
            .gameplay = ReadGameplay(),
            .timeScale = windowTimeScale,
            .hasFocus = windowHasFocus,
            .paused = windowPaused,
            .width = Screen::Width(),
            .height = Screen::Height(),
            .targetFps = Screen::TargetFrameRate(),
            .configuredFps = FrameRateSettings::Limit(),
            .quality = VisualSettings::Quality(),
            .msaa = VisualSettings::MsaaSamples(),
            .refreshHz = Screen::CurrentDisplay().refreshRate,
            .bloom = VisualSettings::BloomEnabled(),
            .filter = VisualSettings::FilterEnabled(),
            .renderScale = VisualSettings::RenderScale()};
}

DiagnosticGameplayContext GameDiagnosticRecorder::ReadGameplay() const {
    // Checks both the pointer and the function in it, as calling an empty std::function throws.
    return gameplayProvider && *gameplayProvider ? (*gameplayProvider)() : DiagnosticGameplayContext{};
}

DiagnosticReport GameDiagnosticRecorder::Capture() {
    // Brings in the frames since the last sample. This also restarts the window, so a capture
    // affects where later samples begin.
    FlushSample();
    const double now = Elapsed();
    DiagnosticReport report{.sessionId = sessionId,
                            .createdUtc = RoundTripUtc(std::chrono::system_clock::now()),
                            .elapsedSeconds = now,
                            .device = ReportedDevice(),
                            .runtime = {.engineVersion = std::string(Application::Version()),
                                        .appVersion = std::string(Application::Version()),
                                        .scene = sceneName,
                                        .isDevelopmentBuild = buildSwitches.debug},
                            .logs = logBuffer.Snapshot(now - WindowSeconds),
                            .droppedLogCount = logBuffer.DroppedCount(),
                            .lowMemoryWarnings = lowMemoryWarnings};
    if (const auto identity = RuntimeContentIdentity::TryRead()) {
        report.content = {.available = true, .version = identity->version, .commit = identity->shortCommit};
    }
    for (int i = 0; i < sampleCount; ++i) {
        // Walks from oldest to newest. With head 5 and a full ring, i = 0 gives (5 - 120 + 0 +
        // 120) % 120 = 5, the oldest. Adding SampleSlots keeps the left side from going negative,
        // since % keeps its sign.
        const DiagnosticPerformanceSample& sample = samples[(sampleHead - sampleCount + i + SampleSlots) % SampleSlots];
        // Skipped frames and pauses leave gaps, so the ring can hold samples older than the
        // window.
        if (sample.t >= now - WindowSeconds) report.samples.push_back(sample);
    }
    return report;
}

void GameDiagnosticRecorder::BeginUpload() {
    nextAllowedUpload = Elapsed() + UploadCooldownSeconds;
    GameDiagnostics::SetStatus(DiagnosticUploadStatus::Uploading, "", "");
    StartRoutine(Upload());
}

// Each way out sets a status other than Uploading; a path that did not would make GameDiagnostics
// refuse every later upload.
Routine GameDiagnosticRecorder::Upload() {
    // The press shows "Sending" before the capture's work.
    co_await NextFrame();
    // The response limit is one byte above MaximumReplyBytes, so a body of exactly 4096 bytes is
    // accepted and a longer one can be told apart.
    HttpRequest request{.method = "POST",
                        .url = GameDiagnostics::UploadUrl(),
                        .headers = {{"Content-Type", "application/json"}},
                        .timeoutSeconds = UploadTimeoutSeconds,
                        .maxResponseBytes = MaximumReplyBytes + 1,
                        .trustedCertificatesFile = buildSwitches.trustedCertificatesFile,
                        .maxRedirects = 0};
    bool oversized = false;
    try {
        request.body = ToJson(Capture());
        // Measured before the request is moved into the transfer. A body of exactly
        // MaximumUploadBytes is still sent.
        oversized = request.body.size() > GameDiagnostics::MaximumUploadBytes;
        if (!oversized) activeUpload = std::make_unique<HttpTransfer>(std::move(request));
    } catch (const std::exception& error) {
        Log::Warning("[GameDiagnosticRecorder] Could not capture a report.\n{}", error.what());
        activeUpload.reset();
        GameDiagnostics::SetStatus(DiagnosticUploadStatus::Failed, GameDiagnostics::CaptureError, "");
        co_return;
    }
    if (oversized) {
        GameDiagnostics::SetStatus(DiagnosticUploadStatus::Failed, GameDiagnostics::Oversize, "");
        co_return;
    }
    while (!activeUpload->IsDone()) co_await NextFrame();
    FinishUpload(activeUpload->Response());
    activeUpload.reset();
}

void GameDiagnosticRecorder::FinishUpload(const HttpResponse& response) {
    constexpr long TooManyRequests = 429, Created = 201;
    using enum DiagnosticUploadStatus;
    // A reply that broke off after its head was answered, but not received.
    const bool received = response.outcome == HttpOutcome::Completed || response.outcome == HttpOutcome::Oversized;
    // Tested before `received`, so the server's limit counts even if the reply's body broke off.
    if (response.status == TooManyRequests) {
        if (const std::optional<std::int64_t> seconds = response.RetryAfterSeconds()) {
            const auto wait = std::clamp<std::int64_t>(*seconds, 1, LongestRetryAfterSeconds);
            // Only ever lengthens the cooldown. With 55 s left, a wait of 30 changes nothing,
            // while 300 raises it to 300.
            nextAllowedUpload = std::max(nextAllowedUpload, Elapsed() + static_cast<double>(wait));
        }
        GameDiagnostics::SetStatus(Cooldown, GameDiagnostics::CooldownError, "");
    } else if (received && response.status == Created) {
        // An oversized reply counts as received, so with status 201 it ends as a server response
        // error and its body is not parsed.
        const bool readable = response.outcome == HttpOutcome::Completed && response.body.size() <= MaximumReplyBytes;
        const std::string id = readable ? ReadReportId(response.body) : "";
        if (DiagnosticText::IsValidReportId(id)) {
            GameDiagnostics::SetStatus(Success, "", id);
        } else {
            GameDiagnostics::SetStatus(Failed, GameDiagnostics::ServerResponseError, "");
        }
    } else if (response.status != 0) {
        // Also reached by a 201 whose body broke off. Status 0 means no reply head arrived, which
        // the last branch reports as a network error.
        GameDiagnostics::SetStatus(Failed, GameDiagnostics::HttpError, "");
    } else {
        Log::Warning("[GameDiagnosticRecorder] The report was not sent: {}", response.error);
        GameDiagnostics::SetStatus(Failed, GameDiagnostics::NetworkError, "");
    }
}

} // namespace Wexmoral::Core
