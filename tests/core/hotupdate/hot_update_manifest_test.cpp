/*
 * Feeds manifest texts to `ParseManifest` and compares the exact error, then checks the helpers
 * that turn release ids, relative paths and base addresses into folder names, local paths and
 * URLs. The manifest cases mostly start from one valid JSON object and change a single member, so
 * an error can be traced to that change. The expected texts are part of the contract here:
 * rewording a message in the parser means changing these tables too.
 */
#include "core/hotupdate/hot_update_manifest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/hotupdate/release_paths.h"
#include "engine/platform/files.h"

namespace Wexmoral::HotUpdate {
namespace {

// The unchanged object must parse without an error, which also proves that an unknown member such
// as `someLaterMember` is ignored and does not make older readers refuse a manifest.
nlohmann::json ValidManifest() {
    // No file stands behind this entry and its hash is two characters long: parsing asks whether
    // an entry is filled in, not whether it matches any bytes.
    const nlohmann::json file = {{"name", "Game"}, {"path", "modules/game.so"}, {"sha256", "ab"}, {"size", 3}};
    return {{"schemaVersion", 1},
            {"platform", "android"},
            {"version", "1.2"},
            {"releaseId", "r-1.2_3"},
            {"remoteBaseUrl", "https://updates.example/r"},
            {"catalog", {{"name", "Catalog"}, {"path", "catalog.json"}, {"sha256", "cd"}, {"size", 9}}},
            {"hotUpdateAssemblies", {file}},
            {"someLaterMember", true}};
}

// Also holds the parser to its two-way answer: a manifest comes back exactly when the error stays
// empty, so neither a silent failure nor a success with a complaint gets through.
std::string ErrorOf(const nlohmann::json& manifest) {
    std::string error;
    const auto parsed = ParseManifest(manifest.dump(), "channel.json", error);
    EXPECT_EQ(parsed.has_value(), error.empty());
    return error;
}

TEST(HotUpdateManifestTest, ValidatesInOrderAndSaysWhy) {
    // Every call changes a fresh copy, so no case sees the change of another.
    const auto with = [](auto change) {
        nlohmann::json manifest = ValidManifest();
        change(manifest);
        return manifest;
    };
    // The platform may be absent or written in another case, but another platform is refused and
    // quoted as it was written.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {ValidManifest(), ""},
        {with([](auto& m) { m.erase("platform"); }), ""},
        {with([](auto& m) { m["platform"] = "ANDROID"; }), ""},
        {with([](auto& m) { m["platform"] = "ios"; }), "Wrong update platform: ios"},
        {with([](auto& m) { m["schemaVersion"] = 2; }), "Unsupported manifest schema: 2"},
        {with([](auto& m) { m["version"] = " "; }), "Incomplete update manifest: channel.json"},
        {with([](auto& m) { m["hotUpdateAssemblies"] = nlohmann::json::array(); }),
         "Incomplete update manifest: channel.json"},
        {with([](auto& m) { m.erase("catalog"); }), "Incomplete update manifest: channel.json"},
        // A size of 0 would skip the size check when matching, so the entry counts as incomplete.
        {with([](auto& m) { m["catalog"]["size"] = 0; }), "Incomplete file entry: channel.json"},
        {with([](auto& m) { m["hotUpdateAssemblies"].push_back(nullptr); }), "Incomplete file entry: channel.json"},
        {with([](auto& m) { m["aotMetadataAssemblies"] = {m["catalog"]}; }), "Unsafe hot-update path: catalog.json"},
        // The same file as the code's where case and the kind of slash do not count.
        {with([](auto& m) {
             // A copy of the catalog's entry is complete, so only its path, replaced on the next
             // line, can be what is refused.
             m["aotMetadataAssemblies"] = {m["catalog"]};
             m["aotMetadataAssemblies"][0]["path"] = "Modules\\GAME.so";
         }),
         "Unsafe hot-update path: Modules\\GAME.so"},
    };
    for (const auto& [manifest, error] : cases) EXPECT_EQ(ErrorOf(manifest), error) << manifest.dump();
}

TEST(HotUpdateManifestTest, RefusesFilesThatWouldLeaveTheReleaseOrStandOverItsManifest) {
    // `a/../b` would end up inside the release and is refused all the same: paths with dot parts
    // are turned down, not tidied up. `\xc2\xb9` is a superscript one in UTF-8, which Windows
    // accepts as the digit of a device name.
    for (const char* path : {"../escape.so", "/abs/game.so", "a\\..\\b", "C:\\game.so", "modules//game.so", "./a",
                             "manifest.json", "MANIFEST.json.sig", "modules/game.so.download", "modules/", "a/../b",
                             // Drafts of the files that the cache writes.
                             "manifest.json.tmp", "modules/game.so.download.tmp",
                             // Names that Windows reads as another file or a device.
                             "modules/game.so.", "modules/game.so ", "modules./game.so", "nul.so", "modules/CON",
                             "aux .so", "com1.so", "LPT\xc2\xb9.so", "a<b.so", "a|b.so", "a?.so", "tab\t.so"}) {
        nlohmann::json manifest = ValidManifest();
        manifest["hotUpdateAssemblies"][0]["path"] = path;
        EXPECT_EQ(ErrorOf(manifest), std::string("Unsafe hot-update path: ") + path);
    }
}

TEST(HotUpdateManifestTest, ReadsPlainRecordsAndReportsWhatItCannotRead) {
    std::string error;
    const auto manifest = ParseManifest(ValidManifest().dump(), "x", error);
    ASSERT_TRUE(manifest);
    // Members that the manifest leaves out read as zero or empty and are no error.
    EXPECT_EQ(manifest->minimumShellVersion, 0);
    EXPECT_TRUE(manifest->entryScene.empty());
    // The size is asserted first because the next line indexes the list. The module stands second,
    // after the catalog.
    ASSERT_EQ(EnumerateBootstrapFiles(*manifest).size(), 2u);
    EXPECT_EQ(EnumerateBootstrapFiles(*manifest)[1]->name, "Game");

    // 9999999999 would fit the 64-bit `size`, but is too large for `minimumShellVersion`. The last
    // two numbers lie beyond even 64 bits, on either side of zero.
    for (const std::string text :
         {"{", "[]", R"({"schemaVersion": "one"})", R"({"minimumShellVersion": 9999999999})",
          R"({"schemaVersion": 1.5})", R"({"catalog": {"size": 2.4e29}})", R"({"catalog": {"size": -1e30}})"}) {
        EXPECT_FALSE(ParseManifest(text, "channel.json", error));
        EXPECT_TRUE(error.starts_with("Cannot parse update manifest channel.json\n")) << error;
    }
    // A number out of an integer's range is named, and not converted.
    ParseManifest(R"({"catalog": {"size": 2.4e29}})", "channel.json", error);
    EXPECT_EQ(error,
              "Cannot parse update manifest channel.json\n\"size\" must be a whole number from "
              "-9223372036854775808 to 9223372036854775807, not 2.4e+29");
}

TEST(ReleasePathsTest, ReleaseIdsMustNameAFolderAsTheyStand) {
    // Characters that do not belong are dropped, not replaced: the space, the slash, the colon and
    // the é go, and "r12" is left. An id made only of such characters therefore becomes empty.
    EXPECT_EQ(SafeSegment("r 1/2:é"), "r12");
    EXPECT_EQ(SafeSegment("  "), "");
    // "console" and "com10" merely begin like the device names CON and COM1, and "..a" is more
    // than dots, so all three stand.
    for (const char* safe : {"2024.11.03_rc-1", "a", "..a", "console", "com10"})
        EXPECT_TRUE(IsSafeReleaseId(safe)) << safe;
    for (const char* unsafe : {"", ".", "..", "...", "a/b", "a\\b", " a", "r1.", "CON", "nul.1", "Com3"})
        EXPECT_FALSE(IsSafeReleaseId(unsafe)) << unsafe;
}

TEST(ReleasePathsTest, LocalPathsStayBelowTheirRoot) {
    const std::filesystem::path root = std::filesystem::absolute("versions/r1");
    EXPECT_EQ(SafeLocalPath(root, "sub/file.bin"), root / "sub" / "file.bin");
    EXPECT_EQ(SafeLocalPath(ToPath(ToUtf8(root) + "/"), "sub\\file.bin"), root / "sub" / "file.bin");
    // "../r1x/file" leads to versions/r1x/file, whose text still begins with versions/r1:
    // comparing the paths as plain strings would let it pass.
    for (const char* escaping : {"../r1x/file", "..", "/etc/passwd", "sub/../../x", ""})
        EXPECT_FALSE(SafeLocalPath(root, escaping)) << escaping;
    EXPECT_FALSE(SafeLocalPath("", "file"));
}

TEST(ReleasePathsTest, UrlsGetOneSlashBetweenTheirParts) {
    // Two slashes at the end and one at the start become one, and the backslash inside the path
    // turns into a slash.
    EXPECT_EQ(CombineUrl("https://host/base//", "/sub\\dir/file"), "https://host/base/sub/dir/file");
    EXPECT_EQ(CombineUrl("https://host", "file"), "https://host/file");
}

} // namespace
} // namespace Wexmoral::HotUpdate
