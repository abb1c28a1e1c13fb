/*
 * Replays stored inputs through the fuzz readers as ordinary tests. Each replaying test pairs a
 * folder name with a reader, and Replay hands that reader the folder's files one by one. Readers
 * signal a broken rule by aborting or letting an exception out, so a plain return is a pass.
 */
#include <fmt/core.h>

#include "engine/platform/files.h"
#include "fuzz/readers.h"
#include "support/engine_test.h"

namespace Wexmoral::Fuzz {
namespace {

const std::filesystem::path Cases = QUENBRISK_FUZZ_CASES;

// A target without a folder gets an empty list, so its test passes with nothing replayed.
std::vector<std::filesystem::path> CasesOf(std::string_view target) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(Cases / target)) {
        for (const auto& entry : std::filesystem::directory_iterator(Cases / target)) files.push_back(entry.path());
    }
    // directory_iterator promises no order; sorting keeps the replay order the same between runs.
    std::ranges::sort(files);
    return files;
}

void Replay(std::string_view target, const std::function<void(Bytes)>& read) {
    for (const std::filesystem::path& file : CasesOf(target)) {
        SCOPED_TRACE(file.filename().string());
        const std::optional<std::string> bytes = ReadWholeFile(file, LargestTestFile);
        // An unreadable file ends this replay. A failed ASSERT returns from Replay alone, so the
        // loop in InEngine still goes on to its next target.
        ASSERT_TRUE(bytes);
        // The span points into `bytes`, so it is good only for the length of this call.
        read({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    }
}

// Each folder of cases holds the inputs that once crashed, hung or tripped a sanitizer in that target's reader, and
// inputs made by hand at the edges where readers tend to (a map's pieces of no size, of no end, or inside out).
TEST(FuzzCases, EveryFolderBelongsToATarget) {
    constexpr std::string_view Targets[] = {"preferences",       "markup", "catalog",    "manifest",    "picture",
                                            "inflate",           "sound",  "sound_seek", "font",        "http_head",
                                            "diagnostics_reply", "shader", "sprite",     "bindings",    "sound_suite",
                                            "music_suite",       "map",    "map_index",  "backgrounds", "saved_game"};
    // A misspelt folder would otherwise go unnoticed, since CasesOf takes a missing one as empty.
    for (const auto& entry : std::filesystem::directory_iterator(Cases)) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(std::ranges::find(Targets, name), std::end(Targets)) << name;
    }
}

TEST(FuzzCases, Preferences) {
    Log::SetConsoleLevel(LogLevel::Error);
    Replay("preferences", ReadPreferences);
}
TEST(FuzzCases, Markup) {
    Replay("markup", ReadMarkup);
}
TEST(FuzzCases, Catalog) {
    Replay("catalog", ReadCatalog);
}
TEST(FuzzCases, Manifest) {
    Replay("manifest", ReadManifest);
}
TEST(FuzzCases, DiagnosticsReply) {
    Replay("diagnostics_reply", ReadDiagnosticsReply);
}
TEST(FuzzCases, Picture) {
    Replay("picture", ReadPicture);
}
TEST(FuzzCases, Inflate) {
    Replay("inflate", ReadInflate);
}
TEST(FuzzCases, Sound) {
    Replay("sound", ReadSound);
}
TEST(FuzzCases, SoundSeek) {
    Replay("sound_seek", ReadSoundSeeks);
}
TEST(FuzzCases, Font) {
    Replay("font", ReadFont);
}
TEST(FuzzCases, HttpHead) {
    Replay("http_head", ReadHttpHead);
}

// These each read in an engine of their own.
TEST(FuzzCases, InEngine) {
    Log::SetConsoleLevel(LogLevel::Error);
    // The first pair fixes the element type, which lets the others be bare braces.
    for (const auto& [target, reader] : {std::pair{"shader", &BuildShader},
                                         {"sprite", &LoadSprite},
                                         {"bindings", &LoadBindings},
                                         {"sound_suite", &LoadSoundSuite},
                                         {"music_suite", &LoadMusicSuite},
                                         {"map", &BuildMap},
                                         {"map_index", &LoadMapIndex},
                                         {"backgrounds", &LoadBackgrounds},
                                         {"saved_game", &LoadSavedGame}}) {
        SCOPED_TRACE(target);
        // Made and destroyed within each pass, so that two engines never live at once.
        InEngine read(reader);
        // std::function copies what it is given; the reference keeps it to this one engine.
        Replay(target, std::ref(read));
    }
}

} // namespace
} // namespace Wexmoral::Fuzz
