/*
 * Keeps recent log entries in a ring, with the size of each held beside it so that the character
 * total can be kept without counting again. Add applies the rate limit, redacts, evicts from the
 * old end and then stores. The public methods take the lock themselves.
 */
#include "core/diagnostics/diagnostic_log_buffer.h"

#include <cmath>

#include "core/diagnostics/diagnostic_text.h"

namespace Wexmoral::Core {

int DiagnosticLogEntry::Size() const {
    return DiagnosticText::Length(type) + DiagnosticText::Length(message) + DiagnosticText::Length(stack);
}

void DiagnosticLogBuffer::Add(double seconds, std::string_view type, std::string_view message, std::string_view stack) {
    std::lock_guard lock(gate);
    // Whole seconds form the buckets: the 21st message between 12.0 and 13.0 is refused, before
    // any redaction work is spent on it.
    const auto second = static_cast<std::int64_t>(std::trunc(seconds));
    if (second == admissionSecond && admittedThisSecond >= MaximumPerSecond) {
        ++droppedCount;
        return;
    }
    if (second != admissionSecond) {
        admissionSecond = second;
        admittedThisSecond = 0;
    }
    ++admittedThisSecond;

    DiagnosticLogEntry entry{.t = seconds,
                             .type = DiagnosticText::Trim(type, MaximumTypeLength),
                             .message = DiagnosticText::Redact(message, MaximumMessageLength),
                             .stack = DiagnosticText::Redact(stack, MaximumStackLength)};
    const int size = entry.Size();
    // With 49000 characters held, an entry of 300 would pass 49152, so old ones go until it fits.
    while (count > 0 && (count == Capacity || characters + size > MaximumCharacters)) {
        EvictOldest();
        ++droppedCount;
    }
    entries[head] = std::move(entry);
    sizes[head] = size;
    head = (head + 1) % Capacity;
    ++count;
    characters += size;
}

// The caller must hold the lock, because std::mutex cannot be locked twice by one thread.
void DiagnosticLogBuffer::EvictOldest() {
    // With head at 3 and five entries, the oldest is at 158.
    const int oldest = (head - count + Capacity) % Capacity;
    entries[oldest] = {};
    characters -= sizes[oldest];
    sizes[oldest] = 0;
    --count;
}

// Stops at the first entry that is recent enough, so it relies on entries arriving in time order.
void DiagnosticLogBuffer::PruneBefore(double seconds) {
    std::lock_guard lock(gate);
    while (count > 0 && entries[(head - count + Capacity) % Capacity].t < seconds) EvictOldest();
}

std::vector<DiagnosticLogEntry> DiagnosticLogBuffer::Snapshot(double seconds) const {
    std::lock_guard lock(gate);
    std::vector<DiagnosticLogEntry> held;
    for (int i = 0; i < count; ++i) {
        const DiagnosticLogEntry& entry = entries[(head - count + i + Capacity) % Capacity];
        if (entry.t >= seconds) held.push_back(entry);
    }
    return held;
}

int DiagnosticLogBuffer::DroppedCount() const {
    std::lock_guard lock(gate);
    return droppedCount;
}

int DiagnosticLogBuffer::CharacterCount() const {
    std::lock_guard lock(gate);
    return characters;
}

} // namespace Wexmoral::Core
