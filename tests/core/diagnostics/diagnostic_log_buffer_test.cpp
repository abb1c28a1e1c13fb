/*
 * Checks the limits of DiagnosticLogBuffer: entries per second, entries held, characters held and
 * the length of each text. Add either stores an entry or raises DroppedCount, and Snapshot returns
 * what is held from a given time on. The times are passed in by the caller, so the tests choose
 * them to trigger one limit without another.
 */
#include "core/diagnostics/diagnostic_log_buffer.h"

#include <thread>

#include <gtest/gtest.h>

namespace Wexmoral::Core {
namespace {

TEST(DiagnosticLogBuffer, AdmitsTwentyASecond) {
    DiagnosticLogBuffer buffer;
    for (int i = 0; i < 25; ++i) buffer.Add(3.0 + i * 0.01, "Log", "m", "");
    EXPECT_EQ(buffer.Snapshot(0).size(), 20u);
    EXPECT_EQ(buffer.DroppedCount(), 5);

    // A new second opens a new allowance, so another 20 fit and the drop count stays at 5.
    for (int i = 0; i < 20; ++i) buffer.Add(4.5, "Log", "m", "");
    EXPECT_EQ(buffer.Snapshot(0).size(), 40u);
    EXPECT_EQ(buffer.DroppedCount(), 5);
}

TEST(DiagnosticLogBuffer, EvictsTheOldestForRoom) {
    DiagnosticLogBuffer buffer;
    // Times a second apart keep the rate limit out of the way, so the one drop below comes from
    // eviction.
    for (int i = 0; i < DiagnosticLogBuffer::Capacity; ++i) buffer.Add(i, "Log", std::to_string(i), "");
    buffer.Add(1000, "Log", "new", "");
    std::vector<DiagnosticLogEntry> held = buffer.Snapshot(0);
    ASSERT_EQ(held.size(), 160u);
    EXPECT_EQ(held.front().message, "1");
    EXPECT_EQ(held.back().message, "new");
    EXPECT_EQ(buffer.DroppedCount(), 1);

    // 40 entries of 1,200 characters hold 48,000: one of 2,000 more pushes out as many as it needs, here one.
    DiagnosticLogBuffer full;
    // The type counts too: 3 for "Log" and 1197 for the message make 1200.
    for (int i = 0; i < 40; ++i) full.Add(i, "Log", std::string(1197, 'm'), "");
    EXPECT_EQ(full.CharacterCount(), 40 * 1200);
    full.Add(100, "", std::string(1200, 'n'), std::string(800, 's'));
    EXPECT_EQ(full.DroppedCount(), 1);
    EXPECT_EQ(full.CharacterCount(), 39 * 1200 + 2000);
    EXPECT_LE(full.CharacterCount(), DiagnosticLogBuffer::MaximumCharacters);
}

TEST(DiagnosticLogBuffer, TrimsRedactsAndPrunes) {
    DiagnosticLogBuffer buffer;
    buffer.Add(1, "AVeryLongLevelNameIndeed", "token=abc", std::string(2000, 'x'));
    buffer.Add(2, "", "", "");
    const std::vector<DiagnosticLogEntry> held = buffer.Snapshot(0);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].type, "AVeryLongLevelNa");
    EXPECT_EQ(held[0].message, "[sensitive log omitted]");
    EXPECT_EQ(held[0].stack.size(), 1800u);
    EXPECT_EQ(held[1].Size(), 0);
    // The sum counts texts as stored, after cutting and redacting: 16 for the type, 23 for the
    // placeholder, 1800 for the stack.
    EXPECT_EQ(buffer.CharacterCount(), 16 + 23 + 1800);

    EXPECT_EQ(buffer.Snapshot(1.5).size(), 1u);
    // Pruning by age gives the characters back but is not counted as dropping.
    buffer.PruneBefore(3);
    EXPECT_TRUE(buffer.Snapshot(0).empty());
    EXPECT_EQ(buffer.CharacterCount(), 0);
    EXPECT_EQ(buffer.DroppedCount(), 0);
}

TEST(DiagnosticLogBuffer, TakesMessagesFromManyThreads) {
    DiagnosticLogBuffer buffer;
    constexpr int Threads = 4, Each = 500;
    std::vector<std::jthread> writers;
    for (int t = 0; t < Threads; ++t) {
        writers.emplace_back([&buffer, t] {
            for (int i = 0; i < Each; ++i) buffer.Add(t * 1000 + i * 0.1, "Log", "from a thread", "");
        });
    }
    // Destroying a jthread joins it, so every Add has finished before the counts are read.
    writers.clear();
    const auto held = static_cast<int>(buffer.Snapshot(0).size());
    EXPECT_EQ(held, DiagnosticLogBuffer::Capacity);
    EXPECT_EQ(held + buffer.DroppedCount(), Threads * Each);
}

} // namespace
} // namespace Wexmoral::Core
