#pragma once

#include <string>
#include <string_view>

/// The text rules of diagnostics reports: lengths, redaction and the ids the server hands back. Lengths count UTF-16
/// code units, as the server measures them. Every result is valid UTF-8, whatever bytes came in.
namespace Wexmoral::Core::DiagnosticText {

/// Malformed bytes become U+FFFD.
std::string Sanitized(std::string_view text);
/// The text's length in UTF-16 code units.
int Length(std::string_view text);
/// At most `maximum` code units from the start, never cutting a character.
std::string Trim(std::string_view text, int maximum);
/// Trimmed; a whole text that could hold a credential becomes "[sensitive log omitted]", and addresses, e-mail
/// addresses and file paths in the rest become "[url]", "[email]" and "[path]".
std::string Redact(std::string_view text, int maximum);
/// What the diagnostics server calls a report: "diag_" and letters, digits, "_" or "-", 6 to 64 in all.
bool IsValidReportId(std::string_view text);

} // namespace Wexmoral::Core::DiagnosticText
