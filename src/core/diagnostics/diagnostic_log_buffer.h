#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral::Core {

/// One redacted log message of a diagnostics report.
struct DiagnosticLogEntry {
    /// Seconds since the recorder started.
    double t = 0;
    /// "Error", "Warning", "Log", ...
    std::string type;
    std::string message;
    std::string stack;

    /// In UTF-16 code units, as the report's limits count them.
    int Size() const;
};

/// The recent log messages, taken from any thread. It holds a bounded number of entries and characters, admits a
/// bounded number a second, so that a flood cannot push out the history, and redacts every message as it comes in.
class DiagnosticLogBuffer {
public:
    static constexpr int Capacity = 160;
    static constexpr int MaximumCharacters = 49152;
    static constexpr int MaximumPerSecond = 20;
    static constexpr int MaximumTypeLength = 16, MaximumMessageLength = 1200, MaximumStackLength = 1800;

    void Add(double seconds, std::string_view type, std::string_view message, std::string_view stack);
    /// Forgets the entries older than `seconds`, which does not count as dropping them.
    void PruneBefore(double seconds);
    /// The entries from `seconds` on, oldest first.
    std::vector<DiagnosticLogEntry> Snapshot(double seconds) const;
    /// Refused by the rate limit or evicted for room; never reset.
    int DroppedCount() const;
    int CharacterCount() const;

private:
    void EvictOldest();

    mutable std::mutex gate;
    std::array<DiagnosticLogEntry, Capacity> entries;
    std::array<int, Capacity> sizes{};
    int head = 0;
    int count = 0;
    int characters = 0;
    int droppedCount = 0;
    int admittedThisSecond = 0;
    std::int64_t admissionSecond = -1;
};

} // namespace Wexmoral::Core
