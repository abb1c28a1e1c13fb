/*
 * Cleans text for a diagnostics report. Redact runs the whole path: it cuts the text, drops it
 * entirely if it holds a sensitive word, then passes the rest through the URL, e-mail and path
 * patterns in that order. Each pattern is compiled on first use and kept in a function-local
 * static. Lengths are measured on decoded characters but counted in UTF-16 units.
 */
#include "core/diagnostics/diagnostic_text.h"

// Must come before pcre2.h: it maps the unsuffixed PCRE2 names used below to the 8-bit library,
// which reads UTF-8.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <algorithm>
#include <array>
#include <stdexcept>

#include <pcre2.h>

#include "engine/text/utf8.h"

namespace Wexmoral::Core::DiagnosticText {
namespace {

constexpr std::string_view SensitiveOmitted = "[sensitive log omitted]";

/// A message holding any of these, in any letter case, is left out whole. "preferences" is the name of the
/// game's own store of settings and progress.
constexpr std::array<std::string_view, 13> Sensitive = {
    "password", "passwd",  "authorization",          "bearer ",     "cookie",     "token", "secret", "api_key",
    "apikey",   "api-key", "deviceuniqueidentifier", "preferences", "credential",
};

// Both limits include the prefix: "diag_" alone has five characters and fails, "diag_a" has six
// and passes.
constexpr std::size_t ReportIdShortest = 6, ReportIdLongest = 64;
constexpr std::string_view ReportIdPrefix = "diag_";

/// A compiled pattern and what its matches become.
class Replacement {
public:
    // Keeps only a view of the replacement, so that text must outlive the object; the string
    // literals passed below do.
    Replacement(std::string_view pattern, std::string_view replacement) : with(replacement) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF | PCRE2_UCP,
                             &error, &offset, nullptr);
        if (!code) throw std::logic_error("A diagnostics pattern does not compile.");
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // only faster; the interpreter serves when it fails
    }
    ~Replacement() { pcre2_code_free(code); }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    std::string Apply(const std::string& text) const {
        // The spare bytes let slightly longer results and PCRE2's closing zero fit in one pass.
        std::string result(text.size() + 64, '\0');
        for (;;) {
            PCRE2_SIZE length = result.size();
            const int outcome =
                pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                 PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH,
                                 nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(with.data()), with.size(),
                                 reinterpret_cast<PCRE2_UCHAR*>(result.data()), &length);
            if (outcome == PCRE2_ERROR_NOMEMORY) {
                // The overflow flag makes PCRE2 report the full size here, closing zero included,
                // so the second pass fits. After a success the length excludes that zero.
                result.resize(length); // the length it needs
                continue;
            }
            if (outcome < 0) return std::string(SensitiveOmitted); // never let an unreadable text through
            result.resize(length);
            return result;
        }
    }

private:
    pcre2_code* code = nullptr;
    std::string_view with;
};

const Replacement& Urls() {
    static const Replacement pattern(R"((?i)\b(?:https?|file)://[^\s<>]+)", "[url]");
    return pattern;
}
const Replacement& Emails() {
    static const Replacement pattern(R"(\b[^\s@]+@[^\s@]+\.[^\s@]+)", "[email]");
    return pattern;
}
const Replacement& Paths() {
    // A match runs through spaces up to a line end, quote, parenthesis or angle bracket: "open
    // /home/x/a b.txt failed" becomes "open [path]".
    static const Replacement pattern(
        R"((?i)(?:\b[a-z]:[\\/]|/(?:data|storage|sdcard|home|users|tmp|var)/)[^\r\n<>"()]*)", "[path]");
    return pattern;
}

int UnitsOf(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

bool HoldsSensitiveWord(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 0x7F can be as plain char.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::ranges::any_of(Sensitive, [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

} // namespace

std::string Sanitized(std::string_view text) {
    return EncodeUtf8(DecodeUtf8(text));
}

int Length(std::string_view text) {
    int units = 0;
    for (const char32_t character : DecodeUtf8(text)) units += UnitsOf(character);
    return units;
}

std::string Trim(std::string_view text, int maximum) {
    // No more characters than units are kept, so a huge message costs no more than its kept start.
    std::u32string characters = DecodeUtf8(Utf8Prefix(text, static_cast<std::size_t>(std::max(maximum, 0))));
    int units = 0;
    std::size_t kept = 0;
    // Stops at the first character that does not fit. With a maximum of 2, "a" followed by U+1F600
    // keeps only "a", since 1 + 2 exceeds 2.
    while (kept < characters.size() && units + UnitsOf(characters[kept]) <= maximum)
        units += UnitsOf(characters[kept++]);
    characters.resize(kept);
    return EncodeUtf8(characters);
}

std::string Redact(std::string_view text, int maximum) {
    const std::string trimmed = Trim(text, maximum);
    if (HoldsSensitiveWord(trimmed)) return std::string(SensitiveOmitted);
    // URLs go first, or the later patterns would replace only parts of them. The second cut is
    // needed because a mark can be longer than its match: "C:\" grows from three characters to
    // six.
    return Trim(Paths().Apply(Emails().Apply(Urls().Apply(trimmed))), maximum);
}

bool IsValidReportId(std::string_view text) {
    const auto allowed = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    };
    return text.size() >= ReportIdShortest && text.size() <= ReportIdLongest && text.starts_with(ReportIdPrefix) &&
           std::ranges::all_of(text, allowed);
}

} // namespace Wexmoral::Core::DiagnosticText
