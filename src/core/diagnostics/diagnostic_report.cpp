/*
 * Turns a diagnostics report into one compact JSON text and reads the id out of the server's
 * answer. A small writer appends keys, values and brackets straight to a string, and a single flag
 * decides where commas go. The writer does not check nesting, so ToJson and the Write helpers must
 * pair each opening bracket with its closing one and each key with a value. Field order in the
 * text is simply the order of the calls.
 */
#include "core/diagnostics/diagnostic_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/json_parse.h"

namespace Wexmoral::Core {
namespace {

/// Writes one compact JSON text in the order it is told. Floats keep single precision, as the server reads them.
class JsonWriter {
public:
    // Moves the text out, so the writer is finished after this call.
    std::string Take() { return std::move(text); }

    JsonWriter& Key(std::string_view key) {
        Separate();
        Quote(key);
        text += ':';
        // The value after the colon must not get a comma, so the flag is set again once the key is
        // written.
        fresh = true;
        return *this;
    }
    JsonWriter& Value(std::string_view value) {
        Separate();
        Quote(value);
        return *this;
    }
    // Without this overload a string literal would turn into a bool, since C++ prefers that
    // pointer conversion to building a string_view, and the project name would be written as true.
    JsonWriter& Value(const char* value) { return Value(std::string_view(value)); }
    JsonWriter& Value(const std::string& value) { return Value(std::string_view(value)); }
    JsonWriter& Value(bool value) {
        Separate();
        text += value ? "true" : "false";
        return *this;
    }
    JsonWriter& Value(int value) { return Number(fmt::format("{}", value)); }
    JsonWriter& Value(std::int64_t value) { return Number(fmt::format("{}", value)); }
    // JSON has no NaN or infinity, so these become 0. The float is formatted as a float: 0.1f
    // gives 0.1, where widening it to double first would give 0.10000000149011612.
    JsonWriter& Value(float value) { return Number(std::isfinite(value) ? fmt::format("{}", value) : "0"); }
    JsonWriter& Value(double value) { return Number(std::isfinite(value) ? fmt::format("{}", value) : "0"); }

    // T keeps the member's own type, which lets the compiler pick the matching Value overload.
    // Adding a field of a new type may need an overload of its own.
    template <class T>
    JsonWriter& Field(std::string_view key, const T& value) {
        Key(key);
        return Value(value);
    }

    JsonWriter& Open(char bracket) {
        Separate();
        text += bracket;
        // The first item inside a bracket takes no comma.
        fresh = true;
        return *this;
    }
    JsonWriter& Close(char bracket) {
        text += bracket;
        // What follows a closed bracket is a sibling and needs a comma. An empty list comes out as
        // [] because closing never writes a separator.
        fresh = false;
        return *this;
    }

private:
    JsonWriter& Number(const std::string& digits) {
        Separate();
        text += digits;
        return *this;
    }
    // Called before each key, value and opening bracket. For t = 1 and frames = 60 the flag goes
    // from set after the brace to cleared after "t", set by the colon and cleared by the 1, so the
    // only comma lands before "frames", giving {"t":1,"frames":60}.
    void Separate() {
        if (!fresh) text += ',';
        fresh = false;
    }
    void Quote(std::string_view value) {
        // Control characters are escaped, and malformed bytes become U+FFFD rather than spoil the report.
        text += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    std::string text;
    bool fresh = true;
};

// The gameplay values are written flat beside the others, although the sample keeps them in a
// struct of their own.
void Write(JsonWriter& json, const DiagnosticPerformanceSample& sample) {
    json.Open('{')
        .Field("t", sample.t)
        .Field("intervalSeconds", sample.intervalSeconds)
        .Field("fps", sample.fps)
        .Field("meanFrameMs", sample.meanFrameMs)
        .Field("maxFrameMs", sample.maxFrameMs)
        .Field("frames", sample.frames)
        .Field("slowFrames33", sample.slowFrames33)
        .Field("slowFrames100", sample.slowFrames100)
        .Field("engineAllocatedBytes", sample.engineAllocatedBytes)
        .Field("engineReservedBytes", sample.engineReservedBytes)
        .Field("managedUsedBytes", sample.managedUsedBytes)
        .Field("managedHeapBytes", sample.managedHeapBytes)
        .Field("gc0Collections", sample.gc0Collections)
        .Field("gc1Collections", sample.gc1Collections)
        .Field("gc2Collections", sample.gc2Collections)
        .Field("scene", sample.scene)
        .Field("mode", sample.gameplay.mode)
        .Field("map", sample.gameplay.map)
        .Field("flow", sample.gameplay.flow)
        .Field("chapter", sample.gameplay.chapter)
        .Field("level", sample.gameplay.level)
        .Field("mapIndex", sample.gameplay.mapIndex)
        .Field("remainingEnemies", sample.gameplay.remainingEnemies)
        .Field("timeScale", sample.timeScale)
        .Field("hasFocus", sample.hasFocus)
        .Field("paused", sample.paused)
        .Field("width", sample.width)
        .Field("height", sample.height)
        .Field("targetFps", sample.targetFps)
        .Field("configuredFps", sample.configuredFps)
        .Field("quality", sample.quality)
        .Field("msaa", sample.msaa)
        .Field("refreshHz", sample.refreshHz)
        .Field("bloom", sample.bloom)
        .Field("filter", sample.filter)
        .Field("renderScale", sample.renderScale)
        .Close('}');
}

void Write(JsonWriter& json, const DiagnosticLogEntry& entry) {
    json.Open('{')
        .Field("t", entry.t)
        .Field("type", entry.type)
        .Field("message", entry.message)
        .Field("stack", entry.stack)
        .Close('}');
}

} // namespace

// The lists keep the order that the report holds them in, and an empty one is still written, as
// "samples":[] or "logs":[]. Strings from the report all pass through Quote, so a quote mark in a
// device name cannot break the text.
std::string ToJson(const DiagnosticReport& report) {
    JsonWriter json;
    json.Open('{')
        .Field("schemaVersion", DiagnosticReport::SchemaVersion)
        .Field("project", "wexmoral")
        .Field("sessionId", report.sessionId)
        .Field("createdUtc", report.createdUtc)
        .Field("elapsedSeconds", report.elapsedSeconds);
    json.Key("content")
        .Open('{')
        .Field("available", report.content.available)
        .Field("version", report.content.version)
        .Field("commit", report.content.commit)
        .Close('}');
    const DiagnosticDevice& device = report.device;
    json.Key("device")
        .Open('{')
        .Field("model", device.model)
        .Field("os", device.os)
        .Field("platform", device.platform)
        .Field("gpu", device.gpu)
        .Field("graphicsApi", device.graphicsApi)
        .Field("cpu", device.cpu)
        .Field("graphicsMemoryMB", device.graphicsMemoryMB)
        .Field("systemMemoryMB", device.systemMemoryMB)
        .Field("logicalProcessors", device.logicalProcessors)
        .Close('}');
    json.Key("runtime")
        .Open('{')
        .Field("engineVersion", report.runtime.engineVersion)
        .Field("appVersion", report.runtime.appVersion)
        .Field("scene", report.runtime.scene)
        .Field("isDevelopmentBuild", report.runtime.isDevelopmentBuild)
        .Close('}');
    json.Key("samples").Open('[');
    for (const DiagnosticPerformanceSample& sample : report.samples) Write(json, sample);
    json.Close(']');
    json.Key("logs").Open('[');
    for (const DiagnosticLogEntry& entry : report.logs) Write(json, entry);
    json.Close(']');
    // The comma before this key comes from closing the logs list, which left the flag cleared even
    // when the list was empty.
    json.Field("droppedLogCount", report.droppedLogCount).Field("lowMemoryWarnings", report.lowMemoryWarnings);
    json.Close('}');
    return json.Take();
}

// An empty result stands for every kind of failure: text that does not parse, a reply that is not
// an object, a missing id, or one that is not a string. {"reportId":7} therefore gives an empty
// string, as does a reply of [].
std::string ReadReportId(std::string_view reply) {
    const nlohmann::json parsed = ParseJsonOrDiscarded(reply);
    // This has to come before the lookup, as only an object can hold the key.
    if (!parsed.is_object()) return {};
    const auto id = parsed.find("reportId");
    return id != parsed.end() && id->is_string() ? id->get<std::string>() : std::string();
}

} // namespace Wexmoral::Core
