#include "engine/platform/http_client.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/base/strings.h"
#include "engine/platform/code_module.h"
#include "engine/platform/thread_name.h"
#include "engine/scene/clock.h"

namespace Wexmoral {

namespace {

// How long the worker sleeps between looks at the socket when nothing wakes it.
constexpr int pollMilliseconds = 100;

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

// The functions of libcurl that a transfer calls, by their names without the "curl_".
#define QUENBRISK_CURL_FUNCTIONS(FUNCTION) \
    FUNCTION(global_init)                  \
    FUNCTION(easy_init)                    \
    FUNCTION(easy_cleanup)                 \
    FUNCTION(easy_setopt)                  \
    FUNCTION(easy_getinfo)                 \
    FUNCTION(easy_strerror)                \
    FUNCTION(slist_append)                 \
    FUNCTION(slist_free_all)               \
    FUNCTION(multi_init)                   \
    FUNCTION(multi_cleanup)                \
    FUNCTION(multi_add_handle)             \
    FUNCTION(multi_remove_handle)          \
    FUNCTION(multi_perform)                \
    FUNCTION(multi_poll)                   \
    FUNCTION(multi_info_read)              \
    FUNCTION(multi_wakeup)

/// libcurl, set up for transfers. Where the build names its library file, it is loaded at the first request, with
/// the TLS stack that it links, so that a run that never talks to a server never maps them in; elsewhere it is
/// linked in.
struct CurlLibrary {
#define QUENBRISK_CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
    QUENBRISK_CURL_FUNCTIONS(QUENBRISK_CURL_POINTER)
#undef QUENBRISK_CURL_POINTER
    /// Why it could not be loaded; empty once it is.
    std::string failure;
};

CurlLibrary LoadCurl() {
    CurlLibrary curl;
#ifdef QUENBRISK_CURL_LIBRARY
    try {
        const CodeModule module = CodeModule::LoadSystem(QUENBRISK_CURL_LIBRARY);
#define QUENBRISK_CURL_FIND(name)                                                       \
    curl.name = module.Find<std::remove_pointer_t<decltype(curl.name)>>("curl_" #name); \
    if (!curl.name) throw std::runtime_error("it has no curl_" #name);
        QUENBRISK_CURL_FUNCTIONS(QUENBRISK_CURL_FIND)
#undef QUENBRISK_CURL_FIND
    } catch (const std::runtime_error& error) {
        curl.failure = fmt::format("the HTTPS library could not be loaded: {}", error.what());
        return curl;
    }
#else
#define QUENBRISK_CURL_LINKED(name) curl.name = &curl_##name;
    QUENBRISK_CURL_FUNCTIONS(QUENBRISK_CURL_LINKED)
#undef QUENBRISK_CURL_LINKED
#endif
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) curl.failure = "the HTTPS library could not start";
    return curl;
}

const CurlLibrary& Curl() {
    static const CurlLibrary curl = LoadCurl();
    return curl;
}

// libcurl's handles, each let go through the library's own function, whichever way a transfer ends.
struct EasyCleanup {
    void operator()(CURL* easy) const { Curl().easy_cleanup(easy); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { Curl().multi_cleanup(multi); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;

struct CurlHeaderList {
    curl_slist* list = nullptr;
    CurlHeaderList() = default;
    CurlHeaderList(const CurlHeaderList&) = delete;
    CurlHeaderList& operator=(const CurlHeaderList&) = delete;
    ~CurlHeaderList() { Curl().slist_free_all(list); }
    void Add(const std::string& line) { list = Curl().slist_append(list, line.c_str()); }
};

/// An easy handle in a multi handle, for as long as it lives.
class MultiMember {
public:
    MultiMember(CURLM* multi, CURL* easy) : multi(multi), easy(easy) { Curl().multi_add_handle(multi, easy); }
    ~MultiMember() { Curl().multi_remove_handle(multi, easy); }
    MultiMember(const MultiMember&) = delete;
    MultiMember& operator=(const MultiMember&) = delete;

private:
    CURLM* multi;
    CURL* easy;
};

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
    /// The request's address, trust, limits and body, and where the reply goes.
    void Configure(CURL* easy, const CurlHeaderList& headers, char* errorText);
    /// Runs the exchange until it ends or is cancelled; its result.
    CURLcode Perform(CURLM* own, CURL* easy);
    HttpResponse ResultOf(CURLcode code, CURL* easy, const char* errorText);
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
    AddHeaderLine(state.response.headers, line);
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

void HttpTransfer::State::Run() {
    NameThisThread(ThreadNames::HttpTransfer);
    // Refused before the library is loaded, so that a run that sends nothing never maps it in.
    if (std::string refusal = RefusalOf(request); !refusal.empty()) {
        Finish({.outcome = HttpOutcome::Refused, .error = std::move(refusal)});
        return;
    }
    const CurlLibrary& curl = Curl();
    if (!curl.failure.empty()) {
        Finish({.outcome = HttpOutcome::Failed, .error = curl.failure});
        return;
    }
    // What the handles point to outlives them.
    char errorText[CURL_ERROR_SIZE] = {};
    CurlHeaderList headers;
    for (const HttpHeader& header : request.headers) headers.Add(header.name + ": " + header.value);
    headers.Add("Expect:"); // no wait for a "100 Continue" before a body
    const EasyHandle easy(curl.easy_init());
    const MultiHandle own(curl.multi_init());
    if (!easy || !own) {
        Finish({.outcome = HttpOutcome::Failed, .error = "could not start a transfer"});
        return;
    }

    Configure(easy.get(), headers, errorText);
    const CURLcode code = Perform(own.get(), easy.get());
    Finish(ResultOf(code, easy.get(), errorText));
}

void HttpTransfer::State::Configure(CURL* easy, const CurlHeaderList& headers, char* errorText) {
    const CurlLibrary& curl = Curl();
    // HTTPS alone, redirects included, with the peer and its name verified.
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedCertificatesFile.empty()) {
        // Only these: the system's store is not consulted beside them.
        curl.easy_setopt(easy, CURLOPT_CAINFO, request.trustedCertificatesFile.c_str());
        curl.easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }

    // Limits of time and size, which a server's word cannot raise.
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);

    // What is sent.
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "Quenbrisk");
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
    if (request.method == "POST") {
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }

    // Where the reply goes, and how far it has come.
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, ReceiveBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReceiveHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl.easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
}

CURLcode HttpTransfer::State::Perform(CURLM* own, CURL* easy) {
    const CurlLibrary& curl = Curl();
    const MultiMember member(own, easy);
    // Published while it runs, so that `Cancel` can wake it from its wait on the socket.
    {
        std::lock_guard lock(mutex);
        multi = own;
    }
    CURLcode code = CURLE_OK;
    for (int running = 1; running && !cancelled;) {
        if (curl.multi_perform(own, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running) curl.multi_poll(own, nullptr, 0, pollMilliseconds, nullptr);
    }
    int pending = 0;
    while (CURLMsg* message = curl.multi_info_read(own, &pending)) {
        if (message->msg == CURLMSG_DONE) code = message->data.result;
    }
    {
        std::lock_guard lock(mutex);
        multi = nullptr;
    }
    return code;
}

HttpResponse HttpTransfer::State::ResultOf(CURLcode code, CURL* easy, const char* errorText) {
    HttpResponse result;
    result.outcome = OutcomeOf(code);
    result.headers = std::move(response.headers);
    Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status); // 0 until a reply's head came
    if (result.outcome == HttpOutcome::Completed) {
        result.body = std::move(response.body);
    } else if (result.outcome == HttpOutcome::Oversized) {
        result.error = fmt::format("the reply grew past {} bytes", request.maxResponseBytes);
    } else if (result.outcome == HttpOutcome::Cancelled) {
        result.error = "cancelled";
    } else if (unreceived) {
        result.error = "the reply's body could not be taken";
    } else {
        result.error = errorText[0] ? errorText : Curl().easy_strerror(code);
    }
    return result;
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
    if (multi) Curl().multi_wakeup(multi);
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
