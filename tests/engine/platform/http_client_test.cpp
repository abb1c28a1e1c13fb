/*
 * Runs the blocking FetchHttp and the background HttpTransfer against a local HTTPS server. A test
 * sets up the server's replies with Respond, builds a request with Get, changes the fields it is
 * about, and then checks both the response and what the server recorded. Several tests expect the
 * record to be empty or to hold one request, so they count on it starting empty. The tests that
 * hold a reply back wait for the request to arrive before they look at the transfer or cancel it.
 */
#include "engine/platform/http_client.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/platform/thread_name.h"
#include "support/https_test_server.h"

namespace Wexmoral {
namespace {

using namespace std::chrono_literals;

/// The names of this process's threads, as a debugger lists them.
std::vector<std::string> ThreadNamesOfThisProcess() {
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        // A thread may end between the listing and this read. The read then fails and leaves an
        // empty name, which matches no name looked for.
        std::getline(std::ifstream(task.path() / "comm"), name);
        names.push_back(name);
    }
    return names;
}

class HttpClientTest : public SharedHttpsServerTest<> {
protected:
    static HttpRequest Get(std::string_view path) {
        // A request that should succeed as it stands, so a test that changes one field knows what
        // caused the outcome.
        return {.url = server->Url(path), .timeoutSeconds = 10, .trustedCertificatesFile = server->CertificatesFile()};
    }

    /// Waits, however long the machine takes, until the server has been asked for `path`.
    static void AwaitRequest(std::string_view path) {
        // The record is asked for anew on each round. A held reply counts too, so the server has
        // to record a request before it answers it.
        const auto asked = [&] {
            return std::ranges::any_of(server->Requests(),
                                       [&](const RecordedRequest& request) { return request.path == path; });
        };
        while (!asked()) std::this_thread::sleep_for(1ms);
    }
};

TEST_F(HttpClientTest, PostsAndReadsTheReply) {
    server->Respond("POST /report", {.status = 201, .headers = {{"X-Report-Id", "r-17"}}, .body = "{\"id\":\"r-17\"}"});
    HttpRequest request = Get("/report");
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer abc"}};
    // The length is given because a NUL sits inside: 7 bytes of JSON, the NUL and 4 of "tail" make
    // 12. Without it the string would end at the NUL, and the comparison of bodies below would not
    // show whether binary data survives.
    request.body = std::string("{\"a\":1}\0tail", 12);

    const HttpResponse response = FetchHttp(request);
    EXPECT_EQ(response.outcome, HttpOutcome::Completed) << response.error;
    EXPECT_EQ(response.status, 201);
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.body, "{\"id\":\"r-17\"}");
    // Spelled in another case than the server sent it, since header names are matched without
    // regard to case.
    EXPECT_EQ(response.Header("x-report-ID"), "r-17");

    const std::vector<RecordedRequest> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/report");
    EXPECT_EQ(requests[0].Header("authorization"), "Bearer abc");
    EXPECT_EQ(requests[0].body, request.body);
}

TEST_F(HttpClientTest, ServesFilesOnATransferThatRunsBesideTheCaller) {
    const std::string bytes(300'000, 'q');
    ASSERT_TRUE(WriteFileAtomically(ToPath(server->FilesFolder() + "/pack/content.bin"), bytes));
    server->Respond("/pack/held.bin", {.body = bytes, .held = true});

    // The caller goes on while the server holds the reply back.
    HttpTransfer transfer(Get("/pack/held.bin"));
    // Without this wait, the checks below could pass merely because the transfer had not begun.
    AwaitRequest("/pack/held.bin");
    EXPECT_FALSE(transfer.IsDone());
    EXPECT_EQ(transfer.ReceivedBytes(), 0u);
    // Linux keeps at most 15 bytes of a thread's name, so a longer constant would never be found
    // here.
    EXPECT_EQ(std::ranges::count(ThreadNamesOfThisProcess(), ThreadNames::HttpTransfer), 1);
    server->Release();
    // Response has to wait for the end of the exchange: it is called straight after the release,
    // and IsDone must hold once it returns.
    EXPECT_TRUE(transfer.Response().Succeeded()) << transfer.Response().error;
    EXPECT_TRUE(transfer.IsDone());
    EXPECT_EQ(transfer.Response().body, bytes);
    EXPECT_EQ(transfer.ReceivedBytes(), bytes.size());
    EXPECT_EQ(transfer.ExpectedBytes(), bytes.size());

    EXPECT_EQ(FetchHttp(Get("/pack/content.bin")).body, bytes);
    EXPECT_EQ(FetchHttp(Get("/pack/missing.bin")).status, 404);
    // A path that climbs out of the served folder must look just like a missing file.
    EXPECT_EQ(FetchHttp(Get("/../state/server.key")).status, 404);
}

TEST_F(HttpClientTest, TrustsOnlyTheGivenCertificates) {
    HttpRequest systemStore = Get("/");
    systemStore.trustedCertificatesFile.clear();
    HttpRequest strangers = Get("/");
    strangers.trustedCertificatesFile = server->FilesFolder() + "/strangers.pem";
    // The file exists but holds no certificate, so the failure comes from its contents and not
    // from a missing path.
    ASSERT_TRUE(WriteFileAtomically(ToPath(strangers.trustedCertificatesFile), "not a certificate\n"));

    for (const HttpRequest& request : {systemStore, strangers}) {
        const HttpResponse response = FetchHttp(request);
        EXPECT_EQ(response.outcome, HttpOutcome::Failed) << request.trustedCertificatesFile;
        EXPECT_FALSE(response.error.empty());
    }
    // Certificates are checked during the TLS handshake, before any HTTP request is sent, so the
    // record must stay empty.
    EXPECT_TRUE(server->Requests().empty()) << "nothing may reach a server that was not verified";
}

TEST_F(HttpClientTest, RefusesWhatIsNotPlainHttps) {
    const std::string port = std::to_string(server->Port());
    HttpRequest http = Get("/");
    // Uses the port of the running server, so an attempt to connect would find something
    // listening.
    http.url = "http://127.0.0.1:" + port + "/";
    HttpRequest file = Get("/");
    file.url = "file:///etc/passwd";
    HttpRequest method = Get("/");
    method.method = "DELETE";
    HttpRequest injected = Get("/");
    // Sent as it is, the line break would end this header and start a second one of the value's
    // choosing.
    injected.headers = {{"X-Note", "a\r\nHost: elsewhere"}};
    HttpRequest split = Get("/");
    split.url += "\r\nX: y";

    for (const HttpRequest& request : {http, file, method, injected, split}) {
        const HttpResponse response = FetchHttp(request);
        EXPECT_EQ(response.outcome, HttpOutcome::Refused) << request.url << " " << request.method;
        // No exchange took place, so there is no status to report.
        EXPECT_EQ(response.status, 0);
    }
    EXPECT_TRUE(server->Requests().empty());
}

#ifdef __linux__

bool MapsLibcurl() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/libcurl") != std::string::npos) return true;
    }
    return false;
}

TEST_F(HttpClientTest, MapsTheHttpsLibraryOnlyOnceARequestIsSent) {
    // In a process of its own, as the tests before it have loaded the library into this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations that fail in the child process do not reach this one, so its findings are
    // folded into the exit code. The map is read three times, in order: before any request, after
    // a refused one and after one that was sent. The last reading stands at the end of the
    // condition, where && evaluates it after the rest.
    EXPECT_EXIT(
        {
            HttpRequest refused = Get("/");
            refused.url = "http://127.0.0.1/";
            const bool beforeAny = MapsLibcurl();
            const HttpOutcome refusal = FetchHttp(refused).outcome;
            const bool afterRefusal = MapsLibcurl();
            server->Respond("/ping", {.body = "pong"});
            const bool sent = FetchHttp(Get("/ping")).Succeeded();
            std::_Exit(!beforeAny && refusal == HttpOutcome::Refused && !afterRefusal && sent && MapsLibcurl() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

#endif

TEST_F(HttpClientTest, FollowsRedirectsOnlyToHttps) {
    server->Respond("/moved", {.redirectTo = server->Url("/here")});
    server->Respond("/here", {.body = "arrived"});
    server->Respond("/downgrade", {.redirectTo = "http://127.0.0.1:" + std::to_string(server->Port()) + "/here"});
    // Redirects to itself. The outcome expected below is Failed and not TimedOut, so the client
    // must give up before the request's 10 seconds are over.
    server->Respond("/loop", {.redirectTo = server->Url("/loop")});

    const HttpResponse moved = FetchHttp(Get("/moved"));
    EXPECT_TRUE(moved.Succeeded()) << moved.error;
    EXPECT_EQ(moved.body, "arrived");

    EXPECT_EQ(FetchHttp(Get("/downgrade")).outcome, HttpOutcome::Failed);
    EXPECT_EQ(FetchHttp(Get("/loop")).outcome, HttpOutcome::Failed);

    int arrivals = 0;
    // Adds 1 for each match; the single arrival expected is the one that came through /moved.
    for (const RecordedRequest& request : server->Requests()) arrivals += request.path == "/here";
    EXPECT_EQ(arrivals, 1) << "the downgraded redirect must not be followed";
}

TEST_F(HttpClientTest, CutsOffRepliesThatGrowPastTheLimit) {
    constexpr std::size_t Limit = 10'000;
    server->Respond("/declared", {.size = 50'000});
    // With no length announced, the client can only find the excess by counting bytes as they
    // arrive.
    server->Respond("/undeclared", {.size = 50'000, .omitLength = true});
    server->Respond("/endless", {.endless = true});
    // Exactly at the limit, which is still allowed: 10,000 bytes pass.
    server->Respond("/fits", {.size = Limit});

    // A reply that went on past the limit would end at the request's time-out instead, as TimedOut.
    for (const char* path : {"/declared", "/undeclared", "/endless"}) {
        HttpRequest request = Get(path);
        request.maxResponseBytes = Limit;
        const HttpResponse response = FetchHttp(request);
        EXPECT_EQ(response.outcome, HttpOutcome::Oversized) << path;
        EXPECT_LE(response.body.size(), Limit) << path;
    }
    HttpRequest fits = Get("/fits");
    fits.maxResponseBytes = Limit;
    EXPECT_EQ(FetchHttp(fits).body.size(), Limit);
}

// A server that holds its reply back until the test ends: only the client's own time-out, cancel or destruction can
// end the exchange, however busy the machine is. One that failed to would leave the test waiting.
class HttpClientHeldTest : public HttpClientTest {
protected:
    void SetUp() override {
        HttpClientTest::SetUp();
        server->Respond("/held", {.body = "late", .held = true});
        server->Respond("/endless", {.endless = true});
    }
    void TearDown() override { server->Release(); }
};

TEST_F(HttpClientHeldTest, TimesOutTheWholeExchange) {
    HttpRequest request = Get("/held");
    // The server accepts the request and then stays silent, so the limit must cover the wait for a
    // reply and not just connecting.
    request.timeoutSeconds = 0.5;
    const HttpResponse response = FetchHttp(request);
    EXPECT_EQ(response.outcome, HttpOutcome::TimedOut);
    EXPECT_FALSE(response.Succeeded());
}

TEST_F(HttpClientHeldTest, CancelAndDestructionStopTheExchange) {
    // One path sends nothing and the other never stops sending, so cancelling is tried on both an
    // idle and a busy exchange.
    for (const char* path : {"/held", "/endless"}) {
        HttpRequest request = Get(path);
        request.timeoutSeconds = 3600;
        // 2^40 bytes, with an hour's time-out, so that neither limit can end the exchange before
        // Cancel does. The shift is done in size_t, as it would overflow an int.
        request.maxResponseBytes = std::size_t{1} << 40;
        HttpTransfer transfer(request);
        AwaitRequest(path);
        transfer.Cancel();
        EXPECT_EQ(transfer.Response().outcome, HttpOutcome::Cancelled) << path;
        EXPECT_TRUE(transfer.IsDone());
    }

    HttpRequest abandoned = Get("/held");
    // This transfer is destroyed right after it is made, perhaps before its request has left. The
    // destructor must end it at either stage, or the test could wait for up to an hour.
    abandoned.timeoutSeconds = 3600;
    { const HttpTransfer transfer(abandoned); }
}

} // namespace
} // namespace Wexmoral
