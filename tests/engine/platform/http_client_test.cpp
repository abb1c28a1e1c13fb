#include "engine/platform/http_client.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "support/https_test_server.h"

namespace Wexmoral {
namespace {

using namespace std::chrono_literals;

class HttpClientTest : public SharedHttpsServerTest<> {
protected:
    static HttpRequest Get(std::string_view path) {
        return {.url = server->Url(path), .timeoutSeconds = 10, .trustedCertificatesFile = server->CertificatesFile()};
    }
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(HttpClientTest, PostsAndReadsTheReply) {
    server->Respond("POST /report", {.status = 201, .headers = {{"X-Report-Id", "r-17"}}, .body = "{\"id\":\"r-17\"}"});
    HttpRequest request = Get("/report");
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer abc"}};
    request.body = std::string("{\"a\":1}\0tail", 12);

    const HttpResponse response = FetchHttp(request);
    EXPECT_EQ(response.outcome, HttpOutcome::Completed) << response.error;
    EXPECT_EQ(response.status, 201);
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.body, "{\"id\":\"r-17\"}");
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

    HttpTransfer transfer(Get("/pack/content.bin"));
    const auto start = std::chrono::steady_clock::now();
    while (!transfer.IsDone() && SecondsSince(start) < 10) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(transfer.IsDone());
    EXPECT_TRUE(transfer.Response().Succeeded()) << transfer.Response().error;
    EXPECT_EQ(transfer.Response().body, bytes);
    EXPECT_EQ(transfer.ReceivedBytes(), bytes.size());
    EXPECT_EQ(transfer.ExpectedBytes(), bytes.size());

    EXPECT_EQ(FetchHttp(Get("/pack/missing.bin")).status, 404);
    EXPECT_EQ(FetchHttp(Get("/../state/server.key")).status, 404);
}

TEST_F(HttpClientTest, TrustsOnlyTheGivenCertificates) {
    HttpRequest systemStore = Get("/");
    systemStore.trustedCertificatesFile.clear();
    HttpRequest strangers = Get("/");
    strangers.trustedCertificatesFile = server->FilesFolder() + "/strangers.pem";
    ASSERT_TRUE(WriteFileAtomically(ToPath(strangers.trustedCertificatesFile), "not a certificate\n"));

    for (const HttpRequest& request : {systemStore, strangers}) {
        const HttpResponse response = FetchHttp(request);
        EXPECT_EQ(response.outcome, HttpOutcome::Failed) << request.trustedCertificatesFile;
        EXPECT_FALSE(response.error.empty());
    }
    EXPECT_TRUE(server->Requests().empty()) << "nothing may reach a server that was not verified";
}

TEST_F(HttpClientTest, RefusesWhatIsNotPlainHttps) {
    const std::string port = std::to_string(server->Port());
    HttpRequest http = Get("/");
    http.url = "http://127.0.0.1:" + port + "/";
    HttpRequest file = Get("/");
    file.url = "file:///etc/passwd";
    HttpRequest method = Get("/");
    method.method = "DELETE";
    HttpRequest injected = Get("/");
    injected.headers = {{"X-Note", "a\r\nHost: elsewhere"}};
    HttpRequest split = Get("/");
    split.url += "\r\nX: y";

    for (const HttpRequest& request : {http, file, method, injected, split}) {
        const HttpResponse response = FetchHttp(request);
        EXPECT_EQ(response.outcome, HttpOutcome::Refused) << request.url << " " << request.method;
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
    server->Respond("/loop", {.redirectTo = server->Url("/loop")});

    const HttpResponse moved = FetchHttp(Get("/moved"));
    EXPECT_TRUE(moved.Succeeded()) << moved.error;
    EXPECT_EQ(moved.body, "arrived");

    EXPECT_EQ(FetchHttp(Get("/downgrade")).outcome, HttpOutcome::Failed);
    EXPECT_EQ(FetchHttp(Get("/loop")).outcome, HttpOutcome::Failed);

    int arrivals = 0;
    for (const RecordedRequest& request : server->Requests()) arrivals += request.path == "/here";
    EXPECT_EQ(arrivals, 1) << "the downgraded redirect must not be followed";
}

TEST_F(HttpClientTest, CutsOffRepliesThatGrowPastTheLimit) {
    constexpr std::size_t Limit = 10'000;
    server->Respond("/declared", {.size = 50'000});
    server->Respond("/undeclared", {.size = 50'000, .omitLength = true});
    server->Respond("/endless", {.endless = true});
    server->Respond("/fits", {.size = Limit});

    for (const char* path : {"/declared", "/undeclared", "/endless"}) {
        HttpRequest request = Get(path);
        request.maxResponseBytes = Limit;
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse response = FetchHttp(request);
        EXPECT_EQ(response.outcome, HttpOutcome::Oversized) << path;
        EXPECT_LE(response.body.size(), Limit) << path;
        EXPECT_LT(SecondsSince(start), 5) << path;
    }
    HttpRequest fits = Get("/fits");
    fits.maxResponseBytes = Limit;
    EXPECT_EQ(FetchHttp(fits).body.size(), Limit);
}

TEST_F(HttpClientTest, TimesOutTheWholeExchange) {
    server->Respond("/slow", {.body = "late", .delaySeconds = 3});
    HttpRequest request = Get("/slow");
    request.timeoutSeconds = 0.5;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = FetchHttp(request);
    EXPECT_EQ(response.outcome, HttpOutcome::TimedOut);
    EXPECT_FALSE(response.Succeeded());
    EXPECT_LT(SecondsSince(start), 2);
}

TEST_F(HttpClientTest, CancelAndDestructionStopPromptly) {
    server->Respond("/slow", {.body = "late", .delaySeconds = 5});
    server->Respond("/endless", {.endless = true});

    for (const char* path : {"/slow", "/endless"}) {
        HttpRequest request = Get(path);
        request.maxResponseBytes = std::size_t{1} << 40;
        HttpTransfer transfer(request);
        std::this_thread::sleep_for(200ms);
        const auto start = std::chrono::steady_clock::now();
        transfer.Cancel();
        EXPECT_EQ(transfer.Response().outcome, HttpOutcome::Cancelled) << path;
        EXPECT_TRUE(transfer.IsDone());
        EXPECT_LT(SecondsSince(start), 0.5) << path;
    }

    const auto start = std::chrono::steady_clock::now();
    { HttpTransfer abandoned(Get("/slow")); }
    EXPECT_LT(SecondsSince(start), 0.5);
}

} // namespace
} // namespace Wexmoral
