/*
 * Builds a small DiagnosticReport by hand, turns it into JSON with ToJson and checks both the raw
 * text and the parsed result, then reads report ids out of server replies. The raw text shows what
 * parsing would hide, such as white space, key order and the digits of numbers.
 */
#include "core/diagnostics/diagnostic_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/utc_time.h"

namespace Wexmoral::Core {
namespace {

DiagnosticReport SmallReport() {
    DiagnosticReport report{
        .sessionId = "0123456789abcdef0123456789abcdef",
        .createdUtc =
            RoundTripUtc(std::chrono::system_clock::time_point(std::chrono::microseconds(1'798'487'400'123'456))),
        .elapsedSeconds = 12.5};
    report.samples.push_back({.t = 1.25, .intervalSeconds = 1.0f / 3, .fps = 60, .frames = 60});
    // The quote, backslash, control character and tab each need escaping in JSON; the parsed
    // message must give them back unchanged.
    report.logs.push_back({.t = 2, .type = "Error", .message = "quote \" back\\slash \x01 tab\t", .stack = ""});
    return report;
}

TEST(DiagnosticReport, WritesCompactJsonInTheServersOrder) {
    const std::string json = ToJson(SmallReport());
    // The fraction of a second has seven digits, so 123456 microseconds appear as .1234560.
    EXPECT_TRUE(
        json.starts_with(R"({"schemaVersion":1,"project":"wexmoral","sessionId":"0123456789abcdef0123456789abcdef",)"
                         R"("createdUtc":"2026-12-28T19:50:00.1234560Z","elapsedSeconds":12.5,"content":{)"))
        << json;
    // The first blank after the logs key must be the one inside the message, right behind the five
    // letters of "quote".
    EXPECT_EQ(json.find(' ', json.find("\"logs\"")), json.find("quote") + 5) << "no white space but in the texts";

    // ordered_json keeps the keys as written; the plain json type would sort them and hide a wrong
    // order.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"schemaVersion", "project", "sessionId", "createdUtc", "elapsedSeconds",
                                              "content", "device", "runtime", "samples", "logs", "droppedLogCount",
                                              "lowMemoryWarnings"}));
    const auto& sample = parsed["samples"][0];
    EXPECT_EQ(sample.size(), 36u);
    EXPECT_EQ(sample.begin().key(), "t");
    EXPECT_EQ((--sample.end()).key(), "renderScale");
    EXPECT_EQ(sample["managedHeapBytes"], 0);
    EXPECT_EQ(sample["gc2Collections"], 0);
    EXPECT_EQ(sample["mapIndex"], -1);
    EXPECT_EQ(sample["mode"], "Menu");
    // Widened to double, a third would print as 0.3333333432674408.
    EXPECT_NE(json.find(R"("intervalSeconds":0.33333334,)"), std::string::npos) << "floats keep single precision";
    EXPECT_EQ(parsed["logs"][0]["message"], "quote \" back\\slash \x01 tab\t");
    EXPECT_EQ(parsed["runtime"].begin().key(), "engineVersion");
}

TEST(DiagnosticReport, StaysValidJsonWhateverTheTextsHold) {
    DiagnosticReport report = SmallReport();
    report.logs[0].message = "half \xE4\xB8 char \xFF and \0 nul";
    // Assigning a literal stops at its NUL, so an explicit length of 3 is what brings a real NUL
    // into the message.
    report.logs[0].message += std::string("\0\x1F\x7F", 3);
    // An overlong encoding, which is not valid UTF-8.
    report.runtime.scene = "\xC0\xAF";
    // JSON has no infinity or NaN; written as they are, they would make the whole report
    // unreadable.
    report.samples[0].fps = std::numeric_limits<float>::infinity();
    report.samples[0].refreshHz = std::numeric_limits<double>::quiet_NaN();

    const std::string json = ToJson(report);
    // With exceptions off, bad JSON gives a discarded value, and the assertion can then print the
    // text.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << json;
    EXPECT_TRUE(parsed["logs"][0]["message"].get<std::string>().starts_with("half \xEF\xBF\xBD"));
    EXPECT_EQ(parsed["samples"][0]["fps"], 0);
}

TEST(DiagnosticReport, ReadsTheReportIdOfAReply) {
    constexpr std::pair<std::string_view, std::string_view> Cases[] = {
        {R"({"reportId":"diag_42"})", "diag_42"},
        {R"({"reportId":42})", ""},
        {R"(["diag_42"])", ""},
        {"<html>busy</html>", ""},
        {"", ""},
    };
    // An id counts only as a string inside an object; other replies give an empty id, not an
    // error.
    for (const auto& [reply, id] : Cases) EXPECT_EQ(ReadReportId(reply), id) << reply;
}

} // namespace
} // namespace Wexmoral::Core
