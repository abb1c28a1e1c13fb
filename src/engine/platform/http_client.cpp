#include "engine/platform/http_client.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/base/strings.h"
#include "engine/scene/clock.h"

namespace Wexmoral {

namespace {

// How long the worker sleeps between looks at the socket when nothing wakes it.
constexpr int pollMilliseconds = 100;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

/// Why a request must not be sent, or empty.
std::string RefusalOf(const HttpRequest& request) {
    if (request.url.size() < 8 || !EqualsIgnoreCase(std::string_view(request.url).substr(0, 8), "https://")) {
        return "only HTTPS addresses are allowed";
    }
    if (HoldsLineBreak(request.url)) return "the address holds a line break";
    if (request.method != "GET" && request.method != "POST") return "unsupported method " + request.method;
    for (const HttpHeader& header : request.headers) {
        if (header.name.empty() || HoldsLineBreak(header.name) || HoldsLineBreak(header.value) ||
            header.name.find(':') != std::string::npos) {
            return "malformed header " + header.name;
        }
    }
    if (request.timeoutSeconds <= 0) return "the time-out must be positive";
    if (request.maxRedirects < 0) return "the redirect limit must not be negative";
    return {};
}

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct HttpTransfer::State {
    HttpRequest request;
    std::atomic<bool> cancelled = false;
    std::atomic<std::size_t> received = 0;
    std::atomic<std::size_t> expected = 0;

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // Only while the worker runs, so that `Cancel` can wake it from its wait on the socket.
    CURLM* multi = nullptr;

    // Written by the worker alone until `done`.
    HttpResponse response;
    bool oversized = false;
    /// The body's receiver refused a piece.
    bool unreceived = false;

    void Run();
    HttpOutcome OutcomeOf(CURLcode code) const;
    void Finish(HttpResponse result);
    void Wait();
    void Wake();

    static size_t ReceiveBody(char* data, size_t size, size_t count, void* user);
    static size_t ReceiveHeader(char* data, size_t size, size_t count, void* user);
    static int ReportProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t);
};

size_t HttpTransfer::State::ReceiveBody(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<HttpTransfer::State*>(user);
    const std::size_t length = size * count;
    // Returning less than the length makes curl stop with a write error.
    if (state.received + length > state.request.maxResponseBytes) {
        state.oversized = true;
        return 0;
    }
    if (state.request.receiveBody) {
        if (!state.request.receiveBody({data, length})) {
            state.unreceived = true;
            return 0;
        }
    } else {
        state.response.body.append(data, length);
    }
    state.received += length;
    return length;
}

size_t HttpTransfer::State::ReceiveHeader(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<HttpTransfer::State*>(user);
    const std::string_view line(data, size * count);
    std::vector<HttpHeader>& headers = state.response.headers;
    if (line.starts_with("HTTP/")) {
        headers.clear(); // a new reply after a redirect or an interim one
    } else if ((line.starts_with(' ') || line.starts_with('\t')) && !headers.empty()) {
        headers.back().value += ' ';
        headers.back().value += Trimmed(line);
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.push_back({std::string(Trimmed(line.substr(0, colon))), std::string(Trimmed(line.substr(colon + 1)))});
    }
    return line.size();
}

int HttpTransfer::State::ReportProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto& state = *static_cast<HttpTransfer::State*>(user);
    state.expected = downloadTotal > 0 ? static_cast<std::size_t>(downloadTotal) : 0;
    return state.cancelled ? 1 : 0;
}

HttpOutcome HttpTransfer::State::OutcomeOf(CURLcode code) const {
    if (cancelled) return HttpOutcome::Cancelled;
    if (oversized || code == CURLE_FILESIZE_EXCEEDED) return HttpOutcome::Oversized;
    switch (code) {
        case CURLE_OK: return HttpOutcome::Completed;
        case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TimedOut;
        default: return HttpOutcome::Failed;
    }
}

namespace {

struct CurlHeaderList {
    curl_slist* list = nullptr;
    ~CurlHeaderList() { curl_slist_free_all(list); }
    void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

} // namespace

void HttpTransfer::State::Run() {
    if (std::string refusal = RefusalOf(request); !refusal.empty()) {
        Finish({.outcome = HttpOutcome::Refused, .error = std::move(refusal)});
        return;
    }
    InitialiseCurlOnce();
    CURL* easy = curl_easy_init();
    CURLM* own = curl_multi_init();
    if (!easy || !own) {
        if (easy) curl_easy_cleanup(easy);
        if (own) curl_multi_cleanup(own);
        Finish({.outcome = HttpOutcome::Failed, .error = "could not start a transfer"});
        return;
    }

    char errorText[CURL_ERROR_SIZE] = {};
    CurlHeaderList headers;
    for (const HttpHeader& header : request.headers) headers.Add(header.name + ": " + header.value);
    headers.Add("Expect:"); // no wait for a "100 Continue" before a body

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedCertificatesFile.empty()) {
        // Only these: the system's store is not consulted beside them.
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.trustedCertificatesFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quenbrisk");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ReceiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReceiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

    curl_multi_add_handle(own, easy);
    {
        std::lock_guard lock(mutex);
        multi = own;
    }
    CURLcode code = CURLE_OK;
    for (int running = 1; running && !cancelled;) {
        if (curl_multi_perform(own, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running) curl_multi_poll(own, nullptr, 0, pollMilliseconds, nullptr);
    }
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(own, &pending)) {
        if (message->msg == CURLMSG_DONE) code = message->data.result;
    }
    {
        std::lock_guard lock(mutex);
        multi = nullptr;
    }

    HttpResponse result;
    result.outcome = OutcomeOf(code);
    result.headers = std::move(response.headers);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status); // 0 until a reply's head came
    if (result.outcome == HttpOutcome::Completed) {
        result.body = std::move(response.body);
    } else if (result.outcome == HttpOutcome::Oversized) {
        result.error = fmt::format("the reply grew past {} bytes", request.maxResponseBytes);
    } else if (result.outcome == HttpOutcome::Cancelled) {
        result.error = "cancelled";
    } else if (unreceived) {
        result.error = "the reply's body could not be taken";
    } else {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    curl_multi_remove_handle(own, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(own);
    Finish(std::move(result));
}

void HttpTransfer::State::Finish(HttpResponse result) {
    std::lock_guard lock(mutex);
    response = std::move(result);
    done = true;
    finished.notify_all();
}

void HttpTransfer::State::Wait() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [this] { return done; });
}

void HttpTransfer::State::Wake() {
    std::lock_guard lock(mutex);
    if (multi) curl_multi_wakeup(multi);
}

HttpTransfer::HttpTransfer(HttpRequest request) : state(std::make_shared<State>()) {
    state->request = std::move(request);
    std::thread([state = state] { state->Run(); }).detach();
}

HttpTransfer::~HttpTransfer() {
    Cancel();
    state->Wait();
}

bool HttpTransfer::IsDone() const {
    // Under a virtual clock the exchange is awaited, so that a replay does not depend on the network's speed.
    if (Clock::Exists() && Clock::Get().isVirtual) state->Wait();
    std::lock_guard lock(state->mutex);
    return state->done;
}

std::size_t HttpTransfer::ReceivedBytes() const {
    return state->received;
}

std::size_t HttpTransfer::ExpectedBytes() const {
    return state->expected;
}

const HttpResponse& HttpTransfer::Response() const {
    state->Wait();
    return state->response;
}

void HttpTransfer::Cancel() {
    state->cancelled = true;
    state->Wake();
}

HttpResponse FetchHttp(HttpRequest request) {
    const HttpTransfer transfer(std::move(request));
    return transfer.Response();
}

} // namespace Wexmoral
