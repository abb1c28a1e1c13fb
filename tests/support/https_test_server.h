#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <sys/types.h>

#include "engine/platform/http_client.h"
#include "engine/platform/temporary_folder.h"

namespace Wexmoral {

/// How the test server answers one path.
struct TestReply {
    long status = 200;
    std::vector<HttpHeader> headers;
    std::string body;
    /// Nothing is sent until the server is told to `Release` what it holds: a server as slow as a test needs it to
    /// be, on a machine of any speed.
    bool held = false;
    /// Answers with a redirect (302 unless `status` is set otherwise) to this address.
    std::string redirectTo;
    /// Sends this many filler bytes instead of `body`.
    std::optional<std::size_t> size;
    /// The Content-Length to claim; unset claims the true one, and `omitLength` claims none.
    std::optional<std::size_t> declaredLength;
    bool omitLength = false;
    /// A body that never ends.
    bool endless = false;
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::vector<HttpHeader> headers;
    std::string body;

    std::optional<std::string_view> Header(std::string_view name) const;
};

/// An HTTPS server on 127.0.0.1 with its own throwaway certificate authority, running for the fixture's lifetime.
/// It serves `FilesFolder`, answers chosen paths as told and records every request it gets.
class HttpsTestServer {
public:
    HttpsTestServer();
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    int Port() const { return port; }
    /// "127.0.0.1:port", as a build's host setting takes it.
    std::string Host() const;
    /// "https://127.0.0.1:port" followed by `path`.
    std::string Url(std::string_view path = "") const;
    /// The PEM file that makes a client trust this server.
    std::string CertificatesFile() const;
    /// What plain GETs are served from; empty at first.
    std::string FilesFolder() const;

    /// `route` is "/path" or "METHOD /path". Replies given in turn: the last one repeats.
    void Respond(std::string_view route, const TestReply& reply);
    void RespondInTurn(std::string_view route, const std::vector<TestReply>& replies);
    /// Also holds replies again.
    void ClearReplies();
    /// Sends the replies that are held, and from then on holds none.
    void Release() const;

    /// Every request so far, oldest first, but those before the last `ForgetRequests`.
    std::vector<RecordedRequest> Requests() const;
    void ForgetRequests();

private:
    void WriteRules() const;

    TemporaryFolder folder;
    pid_t process = -1;
    int port = 0;
    std::size_t forgotten = 0;
    std::vector<std::pair<std::string, std::vector<TestReply>>> routes;
};

/// A fixture whose whole suite shares one server, since making its certificates is the slow part. Each test starts
/// with no chosen replies and no recorded requests.
template <class Base = ::testing::Test>
class SharedHttpsServerTest : public Base {
protected:
    static void SetUpTestSuite() { server = new HttpsTestServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        Base::SetUp();
        server->ClearReplies();
        server->ForgetRequests();
    }

    static inline HttpsTestServer* server = nullptr;
};

} // namespace Wexmoral
