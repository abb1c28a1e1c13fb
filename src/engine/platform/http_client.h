#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Wexmoral {

struct HttpHeader {
    std::string name;
    std::string value;
};

/// The first header of that name, ignoring case.
std::optional<std::string_view> FindHeader(const std::vector<HttpHeader>& headers, std::string_view name);
/// Takes one line of a reply's head as the server sent it, line break and all. A status line starts the headers
/// anew, since a redirect's or an interim reply's head may come before the last one; a line that starts blank
/// continues the header before it; a line with no colon, such as the blank one that ends the head, adds nothing.
void AddHeaderLine(std::vector<HttpHeader>& headers, std::string_view line);
/// The seconds that a `Retry-After` value asks to wait, in its form of a whole number between blanks, saturated where
/// no 64-bit number holds it; nothing for anything else, a date among them.
std::optional<std::int64_t> DelaySeconds(std::string_view value);

/// One HTTPS exchange. Certificates and host names are always verified, and plain HTTP is refused, redirects
/// included.
struct HttpRequest {
    /// "GET" or "POST".
    std::string method = "GET";
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    /// For the whole exchange, connecting included.
    double timeoutSeconds = 30;
    /// A reply that grows past this is cut off there and reported as `Oversized`, whatever it declared.
    std::size_t maxResponseBytes = std::size_t{16} << 20;
    /// A PEM file of the certificates to trust; empty for the system's.
    std::string trustedCertificatesFile;
    /// How many redirects are followed; with 0 a redirect is the reply.
    int maxRedirects = 5;
    /// When set, the reply's body is handed here piece by piece, on the transfer's thread, instead of being kept in
    /// the response, so that a large one need not fit in memory. A false return ends the exchange as `Failed`.
    std::function<bool(std::string_view piece)> receiveBody;
};

enum class HttpOutcome {
    /// A reply came, whatever its status.
    Completed,
    TimedOut,
    Oversized,
    /// Never sent: the address is not HTTPS, or the request is malformed.
    Refused,
    /// Network or TLS trouble, certificate failures among it.
    Failed,
    Cancelled,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    /// The status of a reply whose head came, even when its body then failed to; else 0.
    long status = 0;
    std::vector<HttpHeader> headers;
    std::string body;
    /// What went wrong, for the log.
    std::string error;

    std::optional<std::string_view> Header(std::string_view name) const { return FindHeader(headers, name); }
    /// What its `Retry-After` header asks to wait, as `DelaySeconds` reads it.
    std::optional<std::int64_t> RetryAfterSeconds() const;
    bool Succeeded() const { return outcome == HttpOutcome::Completed && status >= 200 && status < 300; }
};

/// A request that runs on a worker thread, so that no frame waits for the network. Destroying it cancels the
/// exchange.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Under a virtual clock it waits for the end, so that a replay does not depend on the network's speed.
    bool IsDone() const;
    /// For a progress bar: the bytes received so far, and the size the server declared (0 while unknown).
    std::size_t ReceivedBytes() const;
    std::size_t ExpectedBytes() const;
    /// Only once `IsDone`.
    const HttpResponse& Response() const;
    void Cancel();

private:
    struct State;
    std::shared_ptr<State> state;
};

/// Waits for the whole exchange: for tools and tests, never for a frame.
HttpResponse FetchHttp(HttpRequest request);

} // namespace Wexmoral
