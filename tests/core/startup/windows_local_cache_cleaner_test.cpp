/*
 * Checks the PowerShell script that clears the game's cache, and the steps that launch it, without
 * running either on Windows. The CleanupScript tests treat the script as text: they read its
 * literals back as PowerShell would and look at its commands and their order. The FreshStartTest
 * tests call TryStartInternal on real temporary folders, with a process object that records the
 * launch. As no script ever runs there, nothing clears the pending marker between two starts, and
 * the tests have to delete it or make it look old themselves.
 */
#include "core/startup/windows_local_cache_cleaner.h"

#include <regex>

#include "core/startup/product_identity.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/text/utf8.h"
#include "support/engine_test.h"

namespace Wexmoral::Core {
namespace {

namespace Cleaner = WindowsLocalCacheCleaner;
namespace fs = std::filesystem;

// Answers with fixed values and records launches instead of making them. The fixed process id and
// system root let a test rebuild the expected command line exactly.
class CapturingWindows final : public WindowsNativeProcess {
public:
    struct Start {
        std::string file, arguments;
    };

    std::string LocalLowFolder() const override { return {}; }
    std::string SystemRoot() const override { return "C:\\Windows"; }
    int CurrentProcessId() const override { return 4242; }
    void StartHidden(const std::string& file, const std::string& arguments) override {
        // Throws before anything is recorded, so a refused launch leaves the list empty.
        if (refuse) throw std::runtime_error("The launch was refused.");
        started.push_back({file, arguments});
    }

    std::vector<Start> started;
    bool refuse = false;
};

// PowerShell takes the curly and low single quotes U+2018 to U+201B for the plain one, so any of
// them can open or close a literal. U+201C is a double quote and stays outside the range.
constexpr bool IsPowerShellQuote(char32_t c) {
    return c == U'\'' || (c >= U'\u2018' && c <= U'\u201B');
}

/// Reads the value of `$name = '...'` the way PowerShell does, and fails unless the literal ends the line.
std::string ReadLiteral(const std::string& script, std::string_view name, std::string_view before = "",
                        std::string_view after = "") {
    // The leading line feed ties the match to the start of a line, so a use of the variable
    // further along a line is not taken for its assignment.
    const std::string opening = fmt::format("\n${} = {}", name, before);
    const std::size_t start = script.find(opening);
    if (start == std::string::npos) return "<missing>";
    // Works on code points, because a curly quote takes three bytes in UTF-8 and could not be
    // compared as one char.
    const std::u32string rest = DecodeUtf8(std::string_view(script).substr(start + opening.size()));
    if (rest.empty() || !IsPowerShellQuote(rest[0])) return "<unquoted>";
    std::u32string value;
    std::size_t i = 1;
    for (; i < rest.size(); ++i) {
        if (!IsPowerShellQuote(rest[i])) {
            value += rest[i];
        } else if (i + 1 < rest.size() && IsPowerShellQuote(rest[i + 1])) {
            // Two quotes in a row stand for one character, so the second is kept and both are
            // passed over: 'O''Brien' gives O'Brien. A single quote ends the literal.
            value += rest[++i];
        } else {
            break;
        }
    }
    // Takes what lies between the closing quote and the end of that line. Line feeds inside the
    // literal were consumed by the loop, so a value of two lines is still read whole. If no line
    // feed follows, the count is huge and substr stops at the end of the text.
    const std::string tail = EncodeUtf8(rest.substr(i + 1, rest.find(U'\n', i + 1) - i - 1));
    return tail == after ? EncodeUtf8(value) : "<followed by " + tail + ">";
}

TEST(CleanupScript, KeepsHostilePathsAndNamesInsideTheirLiterals) {
    struct Case {
        std::string root, company, product;
    };
    // The rows try to end the literal early with plain and curly quotes, to have $(...) or a
    // backtick expanded, which PowerShell does not do between single quotes, and to break the
    // line. The last root also ends in a separator.
    const Case cases[] = {
        {"C:\\Users\\O'Brien\\AppData\\LocalLow", "Vask", "Quenbrisk"},
        {"C:\\Users\\\u2018Ann\u2019 \u201Ax\u201B\\AppData\\LocalLow", "Va\u2019sk", "Quen\u2018brisk"},
        {"C:\\Users\\x';Remove-Item -Recurse C:\\ #\\AppData\\LocalLow", "Vask", "'; exit; '"},
        {"C:\\Users\\$(Stop-Computer)`n\"$env:TEMP\"\\AppData\\LocalLow", "$(whoami)", "`$x"},
        {"C:\\Users\\two\nlines\\AppData\\LocalLow\\", "Vask", "Quenbrisk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const std::string script = Cleaner::BuildCleanupScriptCore(c.root, c.company, c.product, 77, true);
        std::string root = c.root;
        // The script is expected to drop one trailing separator from the root; kept, it would put
        // a double backslash into the player path and the paths built on it.
        if (root.ends_with('\\')) root.pop_back();
        const std::string player = root + '\\' + c.company + '\\' + c.product;

        EXPECT_EQ(ReadLiteral(script, "root"), root);
        EXPECT_EQ(ReadLiteral(script, "player"), player);
        EXPECT_EQ(ReadLiteral(script, "targets", "@(", ")"), player + "\\InternalHotUpdate");
        EXPECT_EQ(ReadLiteral(script, "log"), player + "\\CacheCleanup.log");
        EXPECT_EQ(ReadLiteral(script, "pending"), player + "\\FreshStart.pending");
        EXPECT_EQ(ReadLiteral(script, "completed"), player + "\\FreshStart.completed");
        EXPECT_EQ(ReadLiteral(script, "failed"), player + "\\FreshStart.failed");
        EXPECT_EQ(ReadLiteral(script, "store"), "preferences.json");
        // The process id stands as a bare number, so ReadLiteral, which wants a quote, cannot read
        // it.
        EXPECT_NE(script.find("\n$gameId = 77\n"), std::string::npos);
    }
}

TEST(CleanupScript, TouchesThePathsOnlyLiterally) {
    const std::string script = Cleaner::BuildCleanupScriptCore("C:\\Users\\a\\AppData\\LocalLow", "Vask", "Q", 1, true);
    // A plain -Path would read [ ] * ? in a folder name as a pattern.
    const std::regex command(R"((Remove-Item|Get-Item|Get-ChildItem|Test-Path|Set-Content)\s+(\S+))");
    int commands = 0;
    for (auto match = std::sregex_iterator(script.begin(), script.end(), command); match != std::sregex_iterator();
         ++match, ++commands) {
        EXPECT_EQ((*match)[2], "-LiteralPath") << (*match)[0];
    }
    // Without a lower bound the loop would also pass on a script in which the pattern matched
    // nothing.
    EXPECT_GE(commands, 10);

    // Every check comes before the first deletion, and a failure lands in the log and the failed marker.
    EXPECT_LT(script.find("Assert-NoLinksInside $target"), script.find("foreach ($target in $present) { Remove"));
    EXPECT_LT(script.find("@(Get-StoreFiles)"), script.find("foreach ($target in $present) { Remove"));
    for (const char* part : {"'Linked cleanup path'", "'Linked cache content'", "'Invalid cleanup path'",
                             "'Cache removal incomplete'", "'Profile reset incomplete'", "'Cache cleanup failed: '",
                             "$failed -Value $message", "$ErrorActionPreference = 'Stop'", "-ge 30"}) {
        EXPECT_NE(script.find(part), std::string::npos) << part;
    }
}

TEST(CleanupScript, ResetsTheProfileOnlyForAFreshStart) {
    const std::string fresh = Cleaner::BuildCleanupScriptCore("C:\\L", "Vask", "Quenbrisk", 5, true);
    // This overload takes no flag and must give the variant that leaves the profile alone.
    const std::string plain = Cleaner::BuildCleanupScript("C:\\L", "Vask", "Quenbrisk", 5);
    EXPECT_NE(fresh.find("\n$resetProfile = $true\n"), std::string::npos);
    EXPECT_EQ(ReadLiteral(fresh, "doneText"), "Fresh start completed. ");
    EXPECT_NE(plain.find("\n$resetProfile = $false\n"), std::string::npos);
    EXPECT_EQ(ReadLiteral(plain, "doneText"), "Cache cleanup completed. ");
}

TEST(CleanupScript, RefusesAnIdentityThatIsNotAPlainFolderName) {
    // Each name would be no single folder under the root: empty or blank, a dot name that means
    // the folder itself or its parent, one with a separator, or one with a character that Windows
    // does not allow in a name.
    for (const char* name :
         {"", "   ", ".", "..", "Va/sk", "Va\\sk", "a:b", "a*", "a?", "a|b", "a<b>", "a\"b", "tab\there"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(
            {
                try {
                    Cleaner::BuildCleanupScriptCore("C:\\L", name, "Quenbrisk", 1, true);
                } catch (const std::invalid_argument& error) {
                    EXPECT_STREQ(error.what(), "Invalid game cache identity.");
                    // Thrown again so that the outer EXPECT_THROW still sees it; the inner catch
                    // is there only to compare the message.
                    throw;
                }
            },
            std::invalid_argument);
        EXPECT_THROW(Cleaner::BuildCleanupScriptCore("C:\\L", "Vask", name, 1, true), std::invalid_argument);
    }
}

TEST(CleanupScript, QuotesEveryKindOfSingleQuote) {
    EXPECT_EQ(Cleaner::Quote("plain"), "'plain'");
    EXPECT_EQ(Cleaner::Quote("O'Brien"), "'O''Brien'");
    // Each of the four single quotes is doubled with its own kind, while the double quote U+201C
    // stays as it is.
    EXPECT_EQ(Cleaner::Quote("\u2018a\u2019b\u201Ac\u201Bd\u201Ce"),
              "'\u2018\u2018a\u2019\u2019b\u201A\u201Ac\u201B\u201Bd\u201Ce'");
    EXPECT_EQ(Cleaner::Quote(""), "''");
}

TEST(CleanupScript, EncodesTheCommandAsUtf16) {
    // PowerShell expects Base64 over little-endian UTF-16. Here the bytes are 41 00 19 20, which
    // encode to QQAZIA==.
    EXPECT_EQ(Cleaner::EncodeCommand("A\u2019"), "QQAZIA==");
    // A character beyond U+FFFF takes a surrogate pair: U+1F600 becomes D83D DE00, so the bytes
    // are 3D D8 00 DE.
    EXPECT_EQ(Cleaner::EncodeCommand("\U0001F600"), "PdgA3g==");
}

class FreshStartTest : public EngineTest {
public:
    FreshStartTest() : player(ToPath(localLow.Path()) / CompanyName / ProductName) { fs::create_directories(player); }

    // An empty dataFolder stands for the player folder, which is the one that the cleaner accepts.
    // Both outcomes are read from the return value and from error, which the call fills in.
    bool Start(bool resetProfile = true) {
        return Cleaner::TryStartInternal(
            {localLow.Path(), dataFolder.empty() ? ToUtf8(player) : dataFolder, company, ProductName, windows},
            resetProfile, error);
    }
    // Follows links, so a link to nothing counts as absent. The tests that care about links ask
    // symlink_status instead.
    bool Has(std::string_view file) const { return fs::exists(player / file); }
    void Write(std::string_view file, std::string_view text) { ASSERT_TRUE(WriteFileAtomically(player / file, text)); }

    // Must stay declared before player, whose initializer reads its path, because members are
    // built in the order of their declaration.
    TemporaryFolder localLow;
    fs::path player;
    CapturingWindows windows;
    std::string dataFolder, company = CompanyName, error;
};

TEST_F(FreshStartTest, WritesThePendingMarkerAndStartsTheHiddenScript) {
    // Outcome markers of an earlier run have to go at the start, or they could be taken for the
    // result of the new one.
    Write("FreshStart.completed", "old");
    Write("FreshStart.failed", "old");

    ASSERT_TRUE(Start()) << error;
    EXPECT_EQ(error, "");
    EXPECT_FALSE(Has("FreshStart.completed"));
    EXPECT_FALSE(Has("FreshStart.failed"));
    const std::string stamp = ReadWholeFile(player / "FreshStart.pending", LargestTestFile).value_or("");
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}Z)"))) << stamp;

    ASSERT_EQ(windows.started.size(), 1u);
    EXPECT_EQ(ToPath(windows.started[0].file),
              ToPath("C:\\Windows") / "System32" / "WindowsPowerShell" / "v1.0" / "powershell.exe");
    // Builds the same script again and compares it whole, so its text may depend on nothing but
    // these arguments; a time of day in it would break the match.
    const std::string script = Cleaner::BuildCleanupScriptCore(ToUtf8(ToPath(localLow.Path()).make_preferred()),
                                                               CompanyName, ProductName, 4242, true);
    EXPECT_EQ(windows.started[0].arguments,
              "-NoProfile -NonInteractive -ExecutionPolicy Bypass -EncodedCommand " + Cleaner::EncodeCommand(script));

    // Windows refuses a longer command line, and the script is sent whole on it, even for the longest folders.
    constexpr std::size_t LongestCommandLine = 32767;
    // The folder's length counts several times over, since the script repeats the path in at least
    // seven literals. In UTF-16 and Base64, 240 letters become 480 bytes and then 640 characters,
    // each time.
    const std::string deep(240, 'd');
    const std::string longest = Cleaner::BuildCleanupScriptCore("C:\\" + deep, CompanyName, ProductName, 4242, true);
    EXPECT_LT(windows.started[0].file.size() + 3 + std::string(Cleaner::PowerShellArguments).size() +
                  Cleaner::EncodeCommand(longest).size(),
              LongestCommandLine);
}

TEST_F(FreshStartTest, ARunningResetRefusesTheNextButAStaleMarkerDoesNot) {
    ASSERT_TRUE(Start());
    const std::optional<std::string> first = ReadWholeFile(player / "FreshStart.pending", LargestTestFile);

    EXPECT_FALSE(Start());
    EXPECT_EQ(error, "A game reset is already running.");
    EXPECT_EQ(TakeLogged("[CacheCleanup] A game reset is already running."), 1);
    // The refused start must leave the first one's stamp untouched, or repeated attempts would
    // keep renewing the marker.
    EXPECT_EQ(ReadWholeFile(player / "FreshStart.pending", LargestTestFile), first);
    EXPECT_EQ(windows.started.size(), 1u);

    // The script of the first was killed, and never removed its marker.
    fs::last_write_time(player / "FreshStart.pending", fs::file_time_type::clock::now() - std::chrono::minutes(11));
    EXPECT_TRUE(Start()) << error;
    EXPECT_EQ(TakeLogged("pending marker"), 1);
    EXPECT_EQ(windows.started.size(), 2u);
}

// Only a plain file is a reset's marker. A link there is removed, never written through: one to nothing would have
// the marker make the file that it names. A folder that cannot be removed is no marker that was removed.
TEST_F(FreshStartTest, WhatIsNoMarkerAtTheMarkersNameIsRemovedOrRefused) {
    const fs::path pending = player / "FreshStart.pending", elsewhere = localLow.Path() + "/made";
    fs::create_symlink(elsewhere, pending);
    ASSERT_TRUE(Start()) << error;
    EXPECT_EQ(TakeLogged("Removed a pending marker that no running reset had left."), 1);
    // Looks at the name itself without following a link, so a link that was still there would fail
    // even if it led to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pending)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere)));

    fs::remove(pending);
    // Puts a folder with a file in it at the marker's name, which a plain remove cannot delete.
    ASSERT_TRUE(WriteFileAtomically(pending / "kept", "kept"));
    // Set after the write, because adding an entry renews the folder's own time. With the age out
    // of the way, the refusal is due to the folder alone.
    fs::last_write_time(pending, fs::file_time_type::clock::now() - std::chrono::minutes(11));
    EXPECT_FALSE(Start());
    EXPECT_EQ(TakeLogged("Removed a pending marker"), 0);
    EXPECT_EQ(error,
              "Cannot remove " + ToUtf8(pending) + ", which is no marker of a running reset: directory not empty.");
    EXPECT_EQ(TakeLogged(error), 1);
    EXPECT_EQ(ReadWholeFile(pending / "kept", LargestTestFile), "kept");
    EXPECT_EQ(windows.started.size(), 1u);
}

// The script writes its log as PowerShell writes any file, through a link or into a file with a second name, which
// a backup tool's hard link at the name would share. So nothing stands at the log's name once the script is started,
// and the file that a link there led to is left as it was.
TEST_F(FreshStartTest, TheScriptsLogIsMadeAnewWhateverStoodAtItsName) {
    const fs::path log = player / "CacheCleanup.log", elsewhere = ToPath(localLow.Path()) / "theirs";
    const struct {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"the last run's log", [&] { Write("CacheCleanup.log", "Cache cleanup completed."); }},
        {"a second name of another file", [&] { fs::create_hard_link(elsewhere, log); }},
        {"a link to another file", [&] { fs::create_symlink(elsewhere, log); }},
    };
    // Has to exist before the loop, as a hard link can only be made to an existing file.
    ASSERT_TRUE(WriteFileAtomically(elsewhere, "theirs"));
    for (const bool resetProfile : {true, false}) {
        for (const auto& [what, leave] : cases) {
            SCOPED_TRACE(what);
            // A fresh start in the round before has left its marker, which would refuse this one.
            // In the first round there is none, and remove then just returns false.
            fs::remove(player / "FreshStart.pending");
            leave();
            ASSERT_TRUE(Start(resetProfile)) << error;
            // The check does not follow links, so a link left at the name is caught as well.
            EXPECT_FALSE(fs::exists(fs::symlink_status(log)));
            EXPECT_EQ(ReadWholeFile(elsewhere, LargestTestFile), "theirs");
        }
    }
}

TEST_F(FreshStartTest, AFailureBeforeTheScriptRunsLeavesNoMarker) {
    struct Case {
        const char* name;
        std::function<void(FreshStartTest&)> arrange;
        const char* error;
    };
    const Case cases[] = {
        {"another data folder", [](FreshStartTest& t) { t.dataFolder = ToUtf8(t.player.parent_path()); },
         "Unexpected player data directory; cleanup cancelled."},
        {"a bad company", [](FreshStartTest& t) { t.company = "Va:sk"; }, "Invalid game cache identity."},
        {"a refused launch", [](FreshStartTest& t) { t.windows.refuse = true; }, "The launch was refused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the changes of the case before are undone and each
        // failure has a single cause.
        dataFolder.clear();
        company = CompanyName;
        windows.refuse = false;
        c.arrange(*this);
        EXPECT_FALSE(Start());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(TakeLogged(std::string("[CacheCleanup] ") + c.error), 1);
        EXPECT_FALSE(Has("FreshStart.pending"));
        EXPECT_TRUE(windows.started.empty());
    }
}

TEST_F(FreshStartTest, TheDataFolderMayEndInASeparator) {
    // As paths, "a/b/" and "a/b" do not compare equal, so the cleaner cannot simply compare the
    // two folders as given.
    dataFolder = ToUtf8(player) + "/";
    EXPECT_TRUE(Start()) << error;
}

TEST_F(FreshStartTest, APlainCleanupWritesNoMarker) {
    ASSERT_TRUE(Start(false)) << error;
    EXPECT_FALSE(Has("FreshStart.pending"));
    ASSERT_EQ(windows.started.size(), 1u);
}

TEST_F(FreshStartTest, IsOfferedOnWindowsOnly) {
    // This machine's own answer: the tests run on Linux.
    EXPECT_FALSE(Cleaner::IsSupported());
    EXPECT_FALSE(Cleaner::TryStartFreshReset(error));
    EXPECT_EQ(error, "Cache cleanup is available on Windows only.");
    EXPECT_EQ(TakeLogged("Windows only"), 1);
}

} // namespace
} // namespace Wexmoral::Core
