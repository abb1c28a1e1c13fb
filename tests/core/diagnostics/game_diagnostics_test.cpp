/*
 * Runs GameDiagnostics against a local HTTPS server, from sampling and logging through Capture to
 * the upload and its verdict. EnsureStarted creates a recorder that samples about once a second
 * and collects logs; BeginUpload sends the report, and the status, error code, report id and
 * waiting time tell how it ended. Recorder, cooldown and build switches are shared global state,
 * so the fixture sets the switches and resets before each test and again after it. The server's
 * list of recorded requests shows what was really sent, or that nothing was.
 */
#include "core/diagnostics/game_diagnostics.h"

#include <nlohmann/json.hpp>

#include "core/build_switches.h"
#include "core/diagnostics/game_diagnostic_recorder.h"
#include "engine/base/stopwatch.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"
#include "support/https_test_server.h"

namespace Wexmoral::Core {
namespace {

using enum DiagnosticUploadStatus;

constexpr std::string_view Route = "POST /api/diagnostics/wexmoral";
const TestReply Accepted{.status = 201, .body = R"({"reportId":"diag_ok-1"})"};

class GameDiagnosticsTest : public SharedHttpsServerTest<EngineTest> {
protected:
    void SetUp() override {
        // The base class goes first, because the switches below need the server's host and
        // certificates.
        SharedHttpsServerTest::SetUp();
        buildSwitches = {.diagnostics = true,
                         .diagnosticsHost = server->Host(),
                         .trustedCertificatesFile = server->CertificatesFile()};
        GameDiagnostics::Reset();
    }
    void TearDown() override {
        GameDiagnostics::Reset();
        buildSwitches = {};
    }

    /// Starts an upload and waits for its end.
    void Upload() {
        // An assertion that fails here leaves just this helper; the calling test goes on.
        ASSERT_TRUE(GameDiagnostics::BeginUpload());
        EXPECT_EQ(GameDiagnostics::Status(), Uploading);
        // The limit of 60 leaves room for an exchange that runs into its own 30-second timeout.
        ASSERT_TRUE(RunUntil([] { return !GameDiagnostics::IsUploading(); }, 60));
        TakeLogged("[GameDiagnosticRecorder]");
    }

    /// A fresh engine and recorder, as if the game had just started.
    void Restart() {
        GameDiagnostics::Reset();
        RestartEngine();
        // Requests from before the restart would spoil the counts of the next case.
        server->ForgetRequests();
    }
};

TEST_F(GameDiagnosticsTest, ShippedSwitchesAndMissingHostsSendNothing) {
    // The diagnostics switch is left at its default here, which is off; the second set turns it on
    // but names no host. Either gap must be enough to keep the feature away.
    const BuildSwitches shipped{.diagnosticsHost = server->Host(),
                                .trustedCertificatesFile = server->CertificatesFile()};
    const BuildSwitches hostless{.diagnostics = true, .trustedCertificatesFile = server->CertificatesFile()};
    server->Respond(Route, Accepted);
    for (const BuildSwitches& switches : {shipped, hostless}) {
        buildSwitches = switches;
        GameDiagnostics::Reset();
        EXPECT_FALSE(GameDiagnostics::IsAvailable());
        GameDiagnostics::EnsureStarted();
        EXPECT_FALSE(GameDiagnostics::BeginUpload());
        // Two seconds would be enough for a recorder to appear and take samples.
        RunSeconds(2);
        EXPECT_EQ(GameDiagnostics::Recorder(), nullptr);
        EXPECT_EQ(World::Find("GameDiagnostics"), nullptr);
        EXPECT_EQ(GameDiagnostics::RetryAfterSeconds(), 0);
        EXPECT_EQ(GameDiagnostics::Status(), Idle);
    }
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(GameDiagnosticsTest, UploadsARedactedReportAndHoldsTheNextOneBack) {
    server->Respond(Route, Accepted);
    int changes = 0;
    GameDiagnostics::EnsureStarted();
    // Connected after the start, the counter sees just the upload's own two changes: to Uploading
    // and to Success.
    const Connection counting = GameDiagnostics::Changed().Connect([&] { ++changes; });
    RunSeconds(2.5);
    // The word "password" costs this message its whole text, the next one loses its path alone,
    // and in the third the invalid byte \xFF becomes U+FFFD while the control character stays.
    Log::Warning("[Login] Retrying with password hunter2");
    Log::Info("[Saves] Wrote /home/ana/.local/share/quenbrisk/campaign.json");
    Log::Info("[Round] Plain note \"quoted\" \x01 \xFF");
    TakeLogged("[Login]");
    RunFrames();

    Upload();
    EXPECT_EQ(GameDiagnostics::Status(), Success);
    EXPECT_EQ(GameDiagnostics::LastReportId(), "diag_ok-1");
    EXPECT_EQ(GameDiagnostics::LastErrorCode(), "");
    EXPECT_EQ(changes, 2);

    const std::vector<RecordedRequest> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/diagnostics/wexmoral");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    const nlohmann::json report = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(report["sessionId"], GameDiagnostics::Recorder()->SessionId());
    EXPECT_EQ(report["sessionId"].get<std::string>().size(), 32u);
    EXPECT_GE(report["samples"].size(), 2u);
    EXPECT_EQ(report["samples"][0]["mode"], "Menu");
    // Searching the raw body covers the whole report, not just the log messages compared below.
    EXPECT_EQ(requests[0].body.find("hunter2"), std::string::npos);
    EXPECT_EQ(requests[0].body.find("/home/ana"), std::string::npos);
    std::vector<std::string> messages;
    for (const auto& entry : report["logs"]) messages.push_back(entry["message"]);
    EXPECT_EQ(messages, (std::vector<std::string>{"[sensitive log omitted]", "[Saves] Wrote [path]",
                                                  "[Round] Plain note \"quoted\" \x01 \xEF\xBF\xBD"}));

    // Another press within the minute is refused, and says so; the report id stays.
    EXPECT_EQ(GameDiagnostics::RetryAfterSeconds(), 60);
    RunSeconds(20);
    EXPECT_EQ(GameDiagnostics::RetryAfterSeconds(), 40);
    EXPECT_FALSE(GameDiagnostics::BeginUpload());
    EXPECT_EQ(GameDiagnostics::Status(), Cooldown);
    EXPECT_EQ(GameDiagnostics::LastErrorCode(), "cooldown");
    EXPECT_EQ(GameDiagnostics::LastReportId(), "diag_ok-1");
    // 20 and 41 seconds make 61, just past the minute, so the next upload is allowed.
    RunSeconds(41);
    EXPECT_EQ(GameDiagnostics::RetryAfterSeconds(), 0);
    Upload();
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(GameDiagnosticsTest, JudgesTheServersReply) {
    struct Case {
        const char* what;
        TestReply reply;
        DiagnosticUploadStatus status;
        std::string_view error;
        int retryAfter;
    };
    const std::string elsewhere = server->Url("/elsewhere");
    // Success takes status 201 together with a well-formed id in a reply of modest size. Another
    // status, or a body shorter than declared, is "http"; a 201 with an unusable body is
    // "server_response". Retry-After counts just for a 429, so the 503's 600 is ignored, and it is
    // held between 60 and 86400 seconds: 0 becomes 60 and 99999999999 becomes 86400. A date or a
    // missing header also gives 60.
    const Case cases[] = {
        {"accepted", Accepted, Success, "", 60},
        {"a 200", {.status = 200, .body = Accepted.body}, Failed, "http", 60},
        {"unavailable", {.status = 503, .headers = {{"Retry-After", "600"}}}, Failed, "http", 60},
        {"a redirect", {.redirectTo = elsewhere}, Failed, "http", 60},
        {"a bad id", {.status = 201, .body = R"({"reportId":"diag_../x"})"}, Failed, "server_response", 60},
        {"not JSON", {.status = 201, .body = "diag_ok-1"}, Failed, "server_response", 60},
        {"a long reply", {.status = 201, .size = 4097}, Failed, "server_response", 60},
        {"an endless reply", {.status = 201, .endless = true}, Failed, "server_response", 60},
        {"a cut-off reply", {.status = 201, .body = Accepted.body, .declaredLength = 100}, Failed, "http", 60},
        {"throttled", {.status = 429, .headers = {{"Retry-After", "600"}}}, Cooldown, "cooldown", 600},
        {"throttled a day", {.status = 429, .headers = {{"Retry-After", "99999999999"}}}, Cooldown, "cooldown", 86400},
        {"throttled briefly", {.status = 429, .headers = {{"Retry-After", "0"}}}, Cooldown, "cooldown", 60},
        {"throttled by date",
         {.status = 429, .headers = {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}}},
         Cooldown,
         "cooldown",
         60},
        {"throttled without a word", {.status = 429}, Cooldown, "cooldown", 60},
    };
    // The redirect's target would accept the report, so following the redirect would show up as
    // Success.
    server->Respond("/elsewhere", Accepted);
    for (const Case& test : cases) {
        // Without a restart, the cooldown left by the case before would refuse this upload.
        Restart();
        server->Respond(Route, test.reply);
        Upload();
        EXPECT_EQ(GameDiagnostics::Status(), test.status) << test.what;
        EXPECT_EQ(GameDiagnostics::LastErrorCode(), test.error) << test.what;
        EXPECT_EQ(GameDiagnostics::RetryAfterSeconds(), test.retryAfter) << test.what;
        int sent = 0;
        for (const RecordedRequest& request : server->Requests()) sent += request.path.starts_with("/api/");
        // One request per case shows that a failure is not retried.
        EXPECT_EQ(sent, 1) << test.what;
    }
    // The last case failed on a fresh start, so the id accepted in the first case must not have
    // outlived the restarts.
    EXPECT_EQ(GameDiagnostics::LastReportId(), "");
}

TEST_F(GameDiagnosticsTest, FailsOnTheNetworkWithoutTrustOrAnswer) {
    // Without its certificates the test server is not trusted, so the connection ends before a
    // request is recorded.
    buildSwitches.trustedCertificatesFile.clear();
    server->Respond(Route, Accepted);
    Upload();
    EXPECT_EQ(GameDiagnostics::Status(), Failed);
    EXPECT_EQ(GameDiagnostics::LastErrorCode(), "network");
    EXPECT_TRUE(server->Requests().empty());

    // The whole exchange has 30 seconds: a server that never answers ends it only then, however busy the machine.
    Restart();
    buildSwitches.trustedCertificatesFile = server->CertificatesFile();
    server->Respond(Route, {.status = 201, .body = Accepted.body, .held = true});
    const Stopwatch waited;
    Upload();
    // The upload has ended by now, so letting the held reply go cannot change the result.
    server->Release();
    EXPECT_EQ(GameDiagnostics::LastErrorCode(), "network");
    // Proves that the timeout ended the wait; an earlier network failure would give the same error
    // code.
    EXPECT_GE(waited.Seconds(), GameDiagnosticRecorder::UploadTimeoutSeconds);
}

TEST_F(GameDiagnosticsTest, RefusesAReportPastTheSizeLimit) {
    server->Respond(Route, Accepted);
    const auto hugeMap = std::make_shared<const std::function<DiagnosticGameplayContext()>>(
        [] { return DiagnosticGameplayContext{.map = std::string(60'000, 'm')}; });
    GameDiagnostics::SetGameplayProvider(hugeMap);
    // About ten samples of 60,000 characters each make some 600,000 characters of map names.
    RunSeconds(10);
    Upload();
    EXPECT_EQ(GameDiagnostics::Status(), Failed);
    EXPECT_EQ(GameDiagnostics::LastErrorCode(), "oversize");
    // The size is checked before anything is sent, yet the refused report starts the cooldown all
    // the same.
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(GameDiagnostics::RetryAfterSeconds(), 60);
}

TEST_F(GameDiagnosticsTest, SamplesOnceASecondAndKeepsPausesApart) {
    GameDiagnostics::EnsureStarted();
    GameDiagnosticRecorder& recorder = *GameDiagnostics::Recorder();
    // The extra 0.05 keeps the third sample clear of the boundary.
    RunSeconds(3.05);
    EXPECT_EQ(recorder.SampleCount(), 3);

    // A long frame counts, but not the first one after the focus comes back.
    engine->Frame(0.5);
    Application::Get().SetFocus(false);
    Application::Get().SetFocus(true);
    engine->Frame(0.5);
    RunSeconds(1.2);
    Time::SetScale(0);
    RunSeconds(1.5);
    Time::SetScale(1);
    RunSeconds(0.5);

    const DiagnosticReport report = recorder.Capture();
    int slow = 0;
    for (const DiagnosticPerformanceSample& sample : report.samples) {
        slow += sample.slowFrames100;
        // A sample ends with a frame, so a half-second frame can stretch it to about 1.5.
        EXPECT_LE(sample.intervalSeconds, 1.6f);
        // No provider was set, so the samples carry the default context.
        EXPECT_EQ(sample.gameplay, DiagnosticGameplayContext{});
    }
    // Two half-second frames ran, but the one after the focus came back is left out.
    EXPECT_EQ(slow, 1);
    float pausedSeconds = 0;
    for (const DiagnosticPerformanceSample& sample : report.samples) {
        if (sample.timeScale == 0) pausedSeconds += sample.intervalSeconds;
    }
    // The pause lasted 1.5 seconds. Were a sample to span the change of time scale, the sum would
    // be off by that sample's share of the other side.
    EXPECT_NEAR(pausedSeconds, 1.5, 0.02) << "paused and running time never share a sample";
    EXPECT_NEAR(report.samples.front().fps, 60, 0.5);
    // The cuts made at the pause must not leave two samples with the same time.
    for (std::size_t i = 1; i < report.samples.size(); ++i) EXPECT_GT(report.samples[i].t, report.samples[i - 1].t);
}

TEST_F(GameDiagnosticsTest, CountsLowMemoryWarningsIntoTheLog) {
    GameDiagnostics::EnsureStarted();
    RunSeconds(0.5);
    // Each warning must raise the count and leave its own log entry; two in a row must not merge.
    Application::Get().lowMemory.Emit();
    Application::Get().lowMemory.Emit();

    const DiagnosticReport report = GameDiagnostics::Recorder()->Capture();
    EXPECT_EQ(report.lowMemoryWarnings, 2);
    int warnings = 0;
    for (const DiagnosticLogEntry& entry : report.logs) {
        // Other entries may be in the log as well, so just those that name the signal are judged.
        if (entry.message.find("lowMemory") == std::string::npos) continue;
        EXPECT_EQ(entry.type, "Warning");
        EXPECT_EQ(entry.stack, "");
        ++warnings;
    }
    EXPECT_EQ(warnings, 2);
}

TEST_F(GameDiagnosticsTest, TakesTheGameplayProviderUntilItsOwnerClearsIt) {
    const auto arena = std::make_shared<const std::function<DiagnosticGameplayContext()>>(
        [] { return DiagnosticGameplayContext{.mode = "LocalVersus", .flow = "Versus", .mapIndex = 3}; });
    // A copy that does the same but is another object. Clearing goes by identity, so this one must
    // not remove the provider set by its owner.
    const auto other = std::make_shared<const std::function<DiagnosticGameplayContext()>>(*arena);
    GameDiagnostics::SetGameplayProvider(arena);
    // Each stretch of 1.1 seconds is long enough for a sample to fall into it.
    RunSeconds(1.1);
    GameDiagnostics::ClearGameplayProvider(other);
    EXPECT_EQ(GameDiagnostics::Recorder()->GameplayProvider(), arena);
    RunSeconds(1.1);
    GameDiagnostics::ClearGameplayProvider(arena);
    RunSeconds(1.1);

    const DiagnosticReport report = GameDiagnostics::Recorder()->Capture();
    ASSERT_GE(report.samples.size(), 3u);
    EXPECT_EQ(report.samples.front().gameplay.mapIndex, 3);
    // Once the owner has cleared it, samples return to the default mode, while those already taken
    // keep the arena's values.
    EXPECT_EQ(report.samples.back().gameplay.mode, "Menu");
}

} // namespace
} // namespace Wexmoral::Core
