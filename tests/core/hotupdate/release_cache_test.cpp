#include "core/hotupdate/release_cache.h"

#include <unistd.h>

#include "core/hotupdate/release_signature.h"
#include "engine/platform/preferences.h"
#include "hot_update_test.h"
#include "support/as_nobody.h"

namespace Wexmoral::HotUpdate {
namespace {

class ReleaseCacheTest : public EngineTest {
protected:
    ReleaseCacheTest() : release("r7", "https://updates.example/r7", {{"maps/a.json", "{}"}}) {
        options.dataFolder = data.Path();
        RestartEngine();
    }

    std::filesystem::path Root() const { return PersistentVersionsRoot() / release.id; }
    void Cache() {
        release.WriteTo(Root(), Root() / ManifestFileName, key);
        Preferences::SetString(ActiveVersionKey, release.id);
        Preferences::SetInt(ActiveVersionShellKey, ShellVersion);
    }
    void Resign(const char* member, const nlohmann::json& value) {
        release.manifest[member] = value;
        release.WriteTo(Root(), Root() / ManifestFileName, key);
    }
    std::optional<ReleaseSource> Open() const {
        const auto parsed = ReleaseKey::FromHex(key.PublicHex());
        return TryOpenCachedRelease(&*parsed);
    }

    TemporaryFolder data;
    TestSigningKey key;
    TestRelease release;
};

TEST_F(ReleaseCacheTest, OpensTheActiveReleaseOnlyWhenSignedAndIntact) {
    Cache();
    auto cached = Open();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->root, ToUtf8(Root()));
    EXPECT_FALSE(cached->isUrl || cached->activateOnSuccess);
    EXPECT_TRUE(cached->approvedByCurrentShell);

    Preferences::SetInt(ActiveVersionShellKey, 7);
    cached = Open();
    ASSERT_TRUE(cached);
    EXPECT_FALSE(cached->approvedByCurrentShell);

    const std::function<void()> damages[] = {
        [&] { ASSERT_TRUE(WriteFileAtomically(Root() / TestRelease::ModulePath, "other code")); },
        [&] { ASSERT_TRUE(WriteFileAtomically(Root() / "manifest.json.sig", key.Sign("another text"))); },
        [&] { std::filesystem::remove(Root() / "manifest.json.sig"); },
        [&] { Preferences::SetString(ActiveVersionKey, ".."); },
        [&] { Resign("minimumShellVersion", 9); },
        [&] { Resign("releaseId", "r8"); },
    };
    for (const auto& damage : damages) {
        release.Build();
        Cache();
        damage();
        EXPECT_FALSE(Open());
    }
    EXPECT_EQ(TakeLogged("[InternalHotUpdateBootstrap] Ignoring invalid cached content."), 2);
}

TEST_F(ReleaseCacheTest, ActivationKeepsThePreviousReleaseToRollBackTo) {
    ActivateRelease("a");
    ActivateRelease("b");
    EXPECT_EQ(Preferences::GetString(PreviousVersionKey), "a");
    EXPECT_EQ(Preferences::GetInt(ActiveVersionShellKey), ShellVersion);

    // The same release again changes nothing, unless an older shell activated it.
    Preferences::SetString(PreviousVersionKey, "kept");
    ActivateRelease("b");
    EXPECT_EQ(Preferences::GetString(PreviousVersionKey), "kept");
    Preferences::SetInt(ActiveVersionShellKey, 7);
    ActivateRelease("b");
    EXPECT_EQ(Preferences::GetInt(ActiveVersionShellKey), ShellVersion);
    EXPECT_EQ(Preferences::GetString(PreviousVersionKey), "kept");

    RestorePreviousRelease("not-active");
    EXPECT_EQ(Preferences::GetString(ActiveVersionKey), "b");
    Preferences::SetInt(PreviousVersionShellKey, 6);
    RestorePreviousRelease("b");
    EXPECT_EQ(Preferences::GetString(ActiveVersionKey), "kept");
    EXPECT_EQ(Preferences::GetInt(ActiveVersionShellKey), 6);
    EXPECT_EQ(Preferences::GetString(PreviousVersionKey), "kept");
}

TEST_F(ReleaseCacheTest, AStagingThatIsNotCommittedLeavesTheCachedReleaseAsItWas) {
    Cache();
    const HotUpdateFileEntry module{"ReleaseModule", TestRelease::ModulePath, Sha256("new code"), 8};
    {
        ReleaseStaging staging(release.id);
        staging.Store(module, "new code");
        // Dropped here, as when the download is cut off.
    }
    EXPECT_TRUE(Open());
    EXPECT_FALSE(std::filesystem::exists(PersistentVersionsRoot().parent_path() / "staging" / "r7"));

    // A staging that a killed start left behind goes when the next one begins, one that another copy of the game
    // may still be writing stays.
    const std::filesystem::path left = PersistentVersionsRoot().parent_path() / "staging" / "r7-1";
    const std::filesystem::path busy = PersistentVersionsRoot().parent_path() / "staging" / "r7-2";
    ASSERT_TRUE(WriteFileAtomically(left / TestRelease::ModulePath, "half"));
    ASSERT_TRUE(WriteFileAtomically(busy / TestRelease::ModulePath, "half"));
    std::filesystem::last_write_time(left, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    {
        // The same release again leaves the cached copy where it stands.
        ReleaseStaging same(release.id);
        EXPECT_FALSE(std::filesystem::exists(left));
        EXPECT_TRUE(std::filesystem::exists(busy));
        std::filesystem::remove_all(busy);
        const std::optional<ReleaseSource> cached = Open();
        for (const HotUpdateFileEntry* entry : EnumerateBootstrapFiles(cached->manifest))
            EXPECT_TRUE(same.ReuseCached(*entry));
        same.StoreManifest(release.ManifestText(), key.Sign(release.ManifestText()));
        ASSERT_TRUE(WriteFileAtomically(Root() / "mark", ""));
        same.Commit();
        EXPECT_TRUE(std::filesystem::exists(Root() / "mark"));
        EXPECT_TRUE(Open());
    }

    ReleaseStaging staging(release.id);
    const auto& entries = release.manifest["hotUpdateAssemblies"][0];
    EXPECT_TRUE(staging.ReuseCached({"ReleaseModule", entries["path"], entries["sha256"], entries["size"]}));
    staging.Store(module, "new code");
    staging.StoreManifest("{}", "sig");
    staging.Commit();
    EXPECT_EQ(ReadWholeFile(Root() / TestRelease::ModulePath, LargestTestFile), "new code");
    EXPECT_EQ(ReadWholeFile(Root() / "manifest.json.sig", LargestTestFile), "sig");
    EXPECT_FALSE(std::filesystem::exists(Root() / "mark"));
    EXPECT_TRUE(std::filesystem::is_empty(PersistentVersionsRoot().parent_path() / "staging"));
}

TEST_F(ReleaseCacheTest, AReleaseSetAsideByAStartCutOffWhileReplacingItComesBack) {
    // As a start leaves it when it stops between moving the cached copy aside and putting the changed one in place.
    Cache();
    const std::filesystem::path aside = PersistentVersionsRoot().parent_path() / "staging" / "r7.replaced";
    std::filesystem::create_directories(aside.parent_path());
    std::filesystem::rename(Root(), aside);
    EXPECT_TRUE(Open());

    // Also when the next start downloads another release first, however long ago the first was cut off.
    std::filesystem::rename(Root(), aside);
    std::filesystem::last_write_time(aside, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    { ReleaseStaging other("r8"); }
    EXPECT_TRUE(Open());
    EXPECT_FALSE(std::filesystem::exists(aside));
}

TEST_F(ReleaseCacheTest, AReleaseNeverTakesTheFolderOfOneThatDiffersOnlyInCase) {
    Cache();
    EXPECT_THROW(ReleaseStaging("R7"), std::runtime_error);
    EXPECT_NO_THROW(ReleaseStaging("r7"));
    EXPECT_TRUE(Open());
}

TEST_F(ReleaseCacheTest, ClearingOldStagingsNeverDeletesThroughALink) {
    const std::filesystem::path elsewhere = ToPath(data.Path()) / "elsewhere";
    ASSERT_TRUE(WriteFileAtomically(elsewhere / "keep", "mine"));
    std::filesystem::last_write_time(elsewhere / "keep",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    std::filesystem::create_directories(PersistentVersionsRoot().parent_path());
    std::filesystem::create_directory_symlink(elsewhere, PersistentVersionsRoot().parent_path() / "staging");
    { ReleaseStaging staging(release.id); }
    EXPECT_EQ(ReadWholeFile(elsewhere / "keep", LargestTestFile), "mine");
}

// A backup or sync tool that restores modes may leave a staging, and the folder of stagings, read-only, which
// `remove_all` alone cannot empty: the staging would stay for ever. The game gives its own folders their right to
// write back, and no folder outside them; one that still cannot go is named once. Run without root's rights, which
// would remove anything.
TEST_F(ReleaseCacheTest, AReadOnlyStagingThatAnEarlierStartLeftGoesAndNothingOutsideItChanges) {
    using std::filesystem::perms;
    const std::filesystem::path stagings = PersistentVersionsRoot().parent_path() / "staging";
    const std::filesystem::path left = stagings / "r7-1", stuck = stagings / "r7-2";
    const std::filesystem::path outside = ToPath(data.Path()) / "outside";
    ASSERT_TRUE(WriteFileAtomically(left / "modules" / "release_module.so.download", "half"));
    ASSERT_TRUE(WriteFileAtomically(outside / "keep", "mine"));
    std::filesystem::create_directory_symlink(outside, left / "modules" / "outside");
    ASSERT_TRUE(WriteFileAtomically(stuck / "modules" / "release_module.so.download", "half"));

    // All of it the game's, but for a folder in the stuck staging that another user owns, and cannot be changed.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(lchown(data.Path().c_str(), Nobody, Nobody), 0);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
            ASSERT_EQ(lchown(entry.path().c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(lchown((stuck / "modules").c_str(), 0, 0), 0);
    }
    constexpr perms ReadOnly = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                               perms::others_read | perms::others_exec;
    for (const std::filesystem::path& folder : {left / "modules", left, stuck / "modules", stuck, stagings, outside})
        std::filesystem::permissions(folder, ReadOnly);
    for (const std::filesystem::path& folder : {left, stuck})
        std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));

    // The warnings that name the stuck staging, and ten for each other warning of a removal.
    const int warnings = ExitCodeAsNobody([&] {
        int named = 0;
        const Log::Listener listener([&](LogLevel, std::string_view text) {
            if (text.find("Cannot remove") != std::string_view::npos)
                named += text.find(ToUtf8(stuck) + ": permission denied") != std::string_view::npos ? 1 : 10;
        });
        { ReleaseStaging staging(release.id); }
        return named;
    });
    EXPECT_EQ(warnings, root ? 1 : 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(left)));
    EXPECT_EQ(std::filesystem::exists(stuck), root);
    EXPECT_EQ(ReadWholeFile(outside / "keep", LargestTestFile), "mine");
    EXPECT_EQ(std::filesystem::status(outside).permissions(), ReadOnly) << "a link led out of the staging";
}

} // namespace
} // namespace Wexmoral::HotUpdate
