/*
 * Checks the text rules behind diagnostic logs: Redact replaces sensitive content, Trim cuts to a
 * length in UTF-16 units, and IsValidReportId judges the server's ids. Redact trims as well, both
 * before and after replacing, so its result keeps to the limit even when a placeholder is longer
 * than the text it replaces.
 */
#include "core/diagnostics/diagnostic_text.h"

#include <gtest/gtest.h>

namespace Wexmoral::Core {
namespace {

using DiagnosticText::IsValidReportId;
using DiagnosticText::Redact;
using DiagnosticText::Trim;

// A credential word costs the whole message, whatever its case, while an address or path is
// replaced in place. A path also takes the blank after it, as in "[path](code 2)". Home folders
// count as private paths, /usr/lib does not.
TEST(DiagnosticText, RedactsCredentialsAddressesAndPaths) {
    constexpr std::pair<std::string_view, std::string_view> Cases[] = {
        {"Request failed: Bearer abc.def", "[sensitive log omitted]"},
        {"sent AUTHORIZATION header", "[sensitive log omitted]"},
        {"api-key=42", "[sensitive log omitted]"},
        {"[Preferences] The preferences file is damaged", "[sensitive log omitted]"},
        {"BEARER abc", "[sensitive log omitted]"},
        {"the bearer.", "the bearer."}, // only with the trailing blank
        {"bearer\tnote", "bearer\tnote"},
        {"fetch https://cdn.example.com/a?b=1 then retry", "fetch [url] then retry"},
        {"<FILE:///c:/x.txt>", "<[url]>"},
        {"write to player.one@example.org now", "write to [email] now"},
        {"missing C:\\Games\\Quenbrisk\\save.json (code 2)\nnext line", "missing [path](code 2)\nnext line"},
        {"open /home/ana/.local/share/quenbrisk/x \"y\"", "open [path]\"y\""},
        {"/usr/lib/libGL.so", "/usr/lib/libGL.so"},
        {"", ""},
    };
    for (const auto& [text, redacted] : Cases) EXPECT_EQ(Redact(text, 1200), redacted) << text;
}

TEST(DiagnosticText, CountsUtf16UnitsAndNeverCutsACharacter) {
    EXPECT_EQ(DiagnosticText::Length("aé中"), 3);
    // Characters beyond U+FFFF take a surrogate pair, hence two units.
    EXPECT_EQ(DiagnosticText::Length("🎯"), 2);
    EXPECT_EQ(Trim("ab🎯c", 3), "ab"); // the emoji would need a fourth unit
    EXPECT_EQ(Trim("ab🎯c", 4), "ab🎯");
    EXPECT_EQ(Trim("中文字", 2), "中文");
    EXPECT_EQ(Trim("short", 16), "short");

    // Malformed bytes become U+FFFD, so whatever is kept is valid UTF-8.
    EXPECT_EQ(Trim("a\xC3\x28z", 16), "a\xEF\xBF\xBD(z");
    EXPECT_EQ(Redact("ok \xFF\xFE", 16), "ok \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(DiagnosticText, TrimsBeforeAndAfterReplacing) {
    const std::string stack = "at /home/" + std::string(1990, 'x');
    // The 1999 characters are cut to 1800 first; the path then shrinks to its placeholder.
    EXPECT_EQ(Redact(stack, 1800), "at [path]");

    // A replacement longer than what it replaces is cut to the limit again.
    const std::string addresses = std::string(8, 'x') + " a@b.c";
    // The input fits exactly in 14, but [email] makes it 16, so the placeholder itself loses its
    // end.
    EXPECT_EQ(Redact(addresses, 14), "xxxxxxxx [emai");
    std::string many;
    // 1800 characters go in, and the placeholders stretch them to 2400 before the second cut.
    for (int i = 0; i < 300; ++i) many += "a@b.c ";
    const std::string redacted = Redact(many, 1800);
    EXPECT_EQ(DiagnosticText::Length(redacted), 1800);
    EXPECT_TRUE(redacted.starts_with("[email] [email] "));
}

TEST(DiagnosticText, AcceptsOnlyWellFormedReportIds) {
    constexpr std::pair<std::string_view, bool> Cases[] = {
        {"diag_", false},    {"diag_1", true},   {"diag_7f3a-19C2_x", true}, {"DIAG_123", false},
        {"diag_1.2", false}, {"diag_ 1", false}, {"report_123", false},      {"", false},
    };
    for (const auto& [id, valid] : Cases) EXPECT_EQ(IsValidReportId(id), valid) << id;
    // With the five characters of "diag_", 64 is the longest id accepted.
    EXPECT_TRUE(IsValidReportId("diag_" + std::string(59, 'a')));
    EXPECT_FALSE(IsValidReportId("diag_" + std::string(60, 'a')));
}

} // namespace
} // namespace Wexmoral::Core
