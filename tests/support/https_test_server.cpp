/*
 * Runs a Python server as a child process and steers it through files in a temporary folder. The
 * constructor writes the first rules, spawns the child and waits for the line that names its port.
 * After that, a change of the replies rewrites state/rules.json from routes, the file
 * state/released lets held replies go, and Requests reads back the log and the bodies on disk.
 * Forgetting requests leaves the log alone: it moves a count of entries to skip.
 */
#include "https_test_server.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/files.h"

extern char** environ;

namespace Wexmoral {

namespace {

/// More than any request body that a test sends.
constexpr std::uintmax_t LargestRecordedBody = std::uintmax_t{64} << 20;

/// The server's first line, however long a busy machine takes to make its certificates; what it said, if it ended
/// before that.
std::string ReadPortLine(int descriptor) {
    std::string line;
    // A pipe may hand the line over in pieces, so reading goes on until a newline has come. The
    // end of the stream or a failed read returns what there is, which the constructor puts in its
    // error.
    while (line.find('\n') == std::string::npos) {
        char buffer[256];
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        line.append(buffer, static_cast<std::size_t>(count));
    }
    return line;
}

nlohmann::json ToJson(const TestReply& reply) {
    nlohmann::json json = {{"status", reply.status}, {"body", reply.body}};
    nlohmann::json headers = nlohmann::json::object();
    // A JSON object keeps one value for a name, so of two headers with the same name the later one
    // stays.
    for (const HttpHeader& header : reply.headers) headers[header.name] = header.value;
    json["headers"] = headers;
    if (!reply.redirectTo.empty()) {
        json["redirect"] = reply.redirectTo;
        // A status left at 200 becomes 302, while one set to 307 stays 307.
        if (reply.status == 200) json["status"] = 302;
    }
    if (reply.size) json["size"] = *reply.size;
    if (reply.declaredLength) json["declaredLength"] = *reply.declaredLength;
    // Comes after declaredLength, so omitLength wins when both are set.
    if (reply.omitLength) json["declaredLength"] = nullptr;
    if (reply.endless) json["endless"] = true;
    if (reply.held) json["held"] = true;
    return json;
}

} // namespace

std::optional<std::string_view> RecordedRequest::Header(std::string_view name) const {
    return FindHeader(headers, name);
}

HttpsTestServer::HttpsTestServer() {
    std::filesystem::create_directories(ToPath(FilesFolder()));
    WriteRules();

    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe for the test server");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string state = folder.Path() + "/state";
    const std::string files = FilesFolder();
    std::vector<std::string> arguments = {QUENBRISK_PYTHON, "-B", QUENBRISK_TEST_SERVER, "--state", state,
                                          "--files",        files};
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must stay unchanged until
    // posix_spawn has returned.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&process, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent kept this write end open, ReadPortLine would never see the end of the
    // stream if the child died early.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error("could not start the test server");
    }
    const std::string line = ReadPortLine(output[0]);
    close(output[0]);
    if (!line.starts_with("port ")) {
        // The destructor does not run when a constructor throws, so the child is ended and reaped
        // here.
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
        throw std::runtime_error("the test server did not start: " + line);
    }
    // Skips the five characters of "port ": from "port 4433" and its newline, stoi reads 4433 and
    // stops at the newline.
    port = std::stoi(line.substr(5));
}

HttpsTestServer::~HttpsTestServer() {
    kill(process, SIGTERM);
    waitpid(process, nullptr, 0);
}

std::string HttpsTestServer::Host() const {
    return "127.0.0.1:" + std::to_string(port);
}

std::string HttpsTestServer::Url(std::string_view path) const {
    return "https://" + Host() + std::string(path);
}

std::string HttpsTestServer::CertificatesFile() const {
    return folder.Path() + "/state/ca.pem";
}

std::string HttpsTestServer::FilesFolder() const {
    return folder.Path() + "/files";
}

void HttpsTestServer::Respond(std::string_view route, const TestReply& reply) {
    RespondInTurn(route, {reply});
}

void HttpsTestServer::RespondInTurn(std::string_view route, const std::vector<TestReply>& replies) {
    // A route has one entry at most, so new replies replace its whole list rather than add to it.
    std::erase_if(routes, [&](const auto& entry) { return entry.first == route; });
    routes.emplace_back(std::string(route), replies);
    WriteRules();
}

void HttpsTestServer::ClearReplies() {
    routes.clear();
    WriteRules();
    std::filesystem::remove(ToPath(folder.Path() + "/state/released"));
}

void HttpsTestServer::Release() const {
    std::ofstream(ToPath(folder.Path() + "/state/released")).close();
}

void HttpsTestServer::ForgetRequests() {
    // Requests leaves out what is already forgotten, so its size is added: with 3 forgotten and 2
    // since then, the count becomes 5.
    forgotten += Requests().size();
}

void HttpsTestServer::WriteRules() const {
    nlohmann::json rules = nlohmann::json::object();
    for (const auto& [route, replies] : routes) {
        nlohmann::json list = nlohmann::json::array();
        for (const TestReply& reply : replies) list.push_back(ToJson(reply));
        rules[route] = list;
    }
    if (!WriteFileAtomically(ToPath(folder.Path() + "/state/rules.json"), rules.dump())) {
        throw std::runtime_error("could not write the test server's rules");
    }
}

std::vector<RecordedRequest> HttpsTestServer::Requests() const {
    std::vector<RecordedRequest> requests;
    std::ifstream log(ToPath(folder.Path() + "/state/requests.jsonl"));
    for (std::string line; std::getline(log, line);) {
        // With false as the last argument, a line that does not parse gives a discarded value
        // instead of an exception.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded()) break; // still being written
        RecordedRequest& request = requests.emplace_back();
        request.method = entry["method"];
        request.path = entry["path"];
        for (const auto& [name, value] : entry["headers"].items()) request.headers.push_back({name, value});
        const std::string body = folder.Path() + "/state/requests/" + entry["body"].get<std::string>();
        request.body = ReadWholeFile(ToPath(body), LargestRecordedBody).value_or("");
    }
    // The min keeps the erased range inside the vector if fewer entries are read back than were
    // forgotten.
    requests.erase(requests.begin(), requests.begin() + std::min(forgotten, requests.size()));
    return requests;
}

} // namespace Wexmoral
