/*
 * Builds the header list line by line, with the list itself as the only state between calls, so
 * lines must come in the order the server sent them; look-ups then read from it.
 */
#include <charconv>
#include <limits>

#include "engine/base/strings.h"
#include "engine/platform/http_client.h"

// What a server's head says, read apart from the transfer that brings it: these are the only bytes of a reply that
// the client itself reads.
namespace Wexmoral {

std::optional<std::string_view> FindHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    for (const HttpHeader& header : headers) {
        // The view points into the header's own string, so it must not outlive the list or a
        // change to it.
        if (EqualsIgnoreCase(header.name, name)) return header.value;
    }
    return std::nullopt;
}

void AddHeaderLine(std::vector<HttpHeader>& headers, std::string_view line) {
    if (line.starts_with("HTTP/")) {
        headers.clear();
    } else if (line.starts_with(' ') || line.starts_with('\t')) {
        const std::string_view more = Trim(line);
        // Without a header to continue, `back()` below would be undefined.
        if (headers.empty() || more.empty()) return;
        std::string& value = headers.back().value;
        if (!value.empty()) value += ' ';
        value += more;
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Only the first colon splits, so "Host: a:80" gives the value "a:80".
        headers.push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
}

std::optional<std::int64_t> DelaySeconds(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    std::int64_t seconds = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, seconds);
    // Tested before the range: on overflow `from_chars` still stops after the last digit, so "12s"
    // ends here while a number too long goes on to be saturated.
    if (stop != end) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        using Limits = std::numeric_limits<std::int64_t>;
        return value.starts_with('-') ? Limits::min() : Limits::max();
    }
    if (error != std::errc()) return std::nullopt;
    return seconds;
}

std::optional<std::int64_t> HttpResponse::RetryAfterSeconds() const {
    const std::optional<std::string_view> value = Header("Retry-After");
    return value ? DelaySeconds(*value) : std::nullopt;
}

} // namespace Wexmoral
