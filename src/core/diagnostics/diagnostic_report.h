#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/diagnostics/diagnostic_log_buffer.h"

namespace Wexmoral::Core {

/// What is being played, as a report tells it.
struct DiagnosticGameplayContext {
    std::string mode = "Menu";
    std::string map;
    std::string flow = "Menu";
    int chapter = 0;
    int level = 0;
    int mapIndex = -1;
    int remainingEnemies = 0;

    bool operator==(const DiagnosticGameplayContext&) const = default;
};

/// About a second of frames.
struct DiagnosticPerformanceSample {
    double t = 0;
    float intervalSeconds = 0;
    float fps = 0;
    float meanFrameMs = 0;
    float maxFrameMs = 0;
    int frames = 0;
    int slowFrames33 = 0;
    int slowFrames100 = 0;
    std::int64_t engineAllocatedBytes = 0;
    std::int64_t engineReservedBytes = 0;
    // The game has no managed heap and no collector: these stay 0, and the report keeps their keys.
    std::int64_t managedUsedBytes = 0;
    std::int64_t managedHeapBytes = 0;
    int gc0Collections = 0, gc1Collections = 0, gc2Collections = 0;
    std::string scene;
    DiagnosticGameplayContext gameplay;
    float timeScale = 1;
    bool hasFocus = true;
    bool paused = false;
    int width = 0, height = 0;
    int targetFps = 0;
    int configuredFps = 0;
    int quality = 0;
    int msaa = 0;
    double refreshHz = 0;
    bool bloom = false, filter = false;
    float renderScale = 1;
};

struct DiagnosticContent {
    bool available = false;
    std::string version, commit;
};

struct DiagnosticDevice {
    std::string model, os, platform, gpu, graphicsApi, cpu;
    int graphicsMemoryMB = 0, systemMemoryMB = 0, logicalProcessors = 0;
};

struct DiagnosticRuntime {
    std::string engineVersion, appVersion, scene;
    bool isDevelopmentBuild = false;
};

struct DiagnosticReport {
    static constexpr int SchemaVersion = 1;

    std::string sessionId;
    /// ISO 8601 in UTC, with seven fractional digits and "Z".
    std::string createdUtc;
    double elapsedSeconds = 0;
    DiagnosticContent content;
    DiagnosticDevice device;
    DiagnosticRuntime runtime;
    std::vector<DiagnosticPerformanceSample> samples;
    std::vector<DiagnosticLogEntry> logs;
    int droppedLogCount = 0;
    int lowMemoryWarnings = 0;
};

/// Compact JSON with the keys in the server's order. It is valid whatever the texts hold.
std::string ToJson(const DiagnosticReport& report);

/// The report id of the server's reply, "" when the reply is not the JSON object that carries one.
std::string ReadReportId(std::string_view reply);

} // namespace Wexmoral::Core
