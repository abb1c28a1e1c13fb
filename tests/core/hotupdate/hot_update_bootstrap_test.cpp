/*
 * Runs the internal-test start-up from its bootstrap scene to the main menu against a loopback
 * HTTPS server, and checks which release plays, what is recorded and what stays on the disk. The
 * fixture points the build switches at that server and writes a signed fallback into the package;
 * a test then publishes a release, starts the game and reads the note file that the playing
 * release supplies. Log lines gather under a lock and are cleared at the start of a run, so counts
 * concern the latest run. The build switches and TMPDIR belong to the whole process, so the
 * objects that change them set them back when they go. A few tests need no server and call the
 * release choice, the address rewriting, the private code copy or the panel directly.
 */
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <csignal>

#include <sys/resource.h>
#endif

#include <fmt/format.h>

#include "core/hotupdate/game_module_api.h"
#include "core/hotupdate/release_cache.h"
#include "core/startup/hot_update_panel.h"
#include "core/startup/internal_hot_update_bootstrap.h"
#include "engine/platform/code_module.h"
#include "engine/platform/preferences.h"
#include "hot_update_test.h"
#include "support/https_test_server.h"
#include "support/slow_disk.h"

namespace Wexmoral::HotUpdate {
namespace {

// The package's fallback and the server's releases both hold a file at this path, so its text
// shows which of them is playing.
constexpr const char* NoteFile = "maps/release_note.json";
// Counted after a start: one such line means that the module's code ran once, and none that it was
// never run.
constexpr const char* ModuleLine = "[GameModule] The release's own code is running.";

/// Stands in for the system's temporary folder for its scope, which is where private copies are made; or names
/// another path as that folder, which need not be one.
class SystemTemporaryFolder {
public:
    // The folder is a member, so it is made before the body changes TMPDIR, even where another
    // path is named. The old value is kept as a string of its own, because the text that getenv
    // points to may not outlive the setenv below.
    explicit SystemTemporaryFolder(const std::optional<std::string>& named = std::nullopt)
        : previous(std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt) {
        setenv("TMPDIR", named.value_or(folder.Path()).c_str(), 1);
    }
    // A variable that was not set before is removed again, not left empty. This body runs before
    // the members are destroyed, so TMPDIR no longer names the folder when the folder goes.
    ~SystemTemporaryFolder() { previous ? setenv("TMPDIR", previous->c_str(), 1) : unsetenv("TMPDIR"); }

    // Gives the folder made here, also when the constructor named another path as the temporary
    // one.
    std::filesystem::path Path() const { return ToPath(folder.Path()); }

private:
    TemporaryFolder folder;
    std::optional<std::string> previous;
};

/// The real start-up of an internal-test build against a loopback update server, with a fallback in the package.
class HotUpdateBootstrapTest : public StartupTest {
protected:
    // The server and the key are members declared before the fallback, so their values are ready
    // for the switches below. The fallback's address names a host other than the test server, so
    // its files have to come from the package.
    HotUpdateBootstrapTest() : fallback("f1", "https://updates.example/f1", {{NoteFile, "fallback"}}) {
        // A start goes by the switches as they stand then, so a test may change them after this
        // constructor and before it calls Start.
        Core::buildSwitches = {.hotUpdate = true,
                               .updateHost = server->Host(),
                               .trustedCertificatesFile = server->CertificatesFile(),
                               .updatePublicKey = key.PublicHex()};
        const std::filesystem::path root = ToPath(package.Path()) / FallbackFolderName;
        fallback.WriteTo(root, root / ManifestFileName, key);
    }
    // The switches are global, so the next test in the process must not find this server's address
    // and key in them.
    ~HotUpdateBootstrapTest() override { Core::buildSwitches = {}; }

    // The address follows from the id: "r2" gives /releases/r2, which is the folder that Publish
    // writes the files to.
    TestRelease ServerRelease(std::string id, std::string note) const {
        return TestRelease(id, server->Url("/releases/" + id), {{NoteFile, std::move(note)}});
    }
    // Changes to a release must be made before this call, which signs and writes it. The folder
    // comes from the release's own id and not from the manifest's releaseId, so a test that sets
    // the latter to ".." still writes to the usual place. The channel has one manifest, so
    // publishing r3 after r2 makes r3 the release on offer.
    void Publish(const TestRelease& release) const {
        const std::filesystem::path files = ToPath(server->FilesFolder());
        release.WriteTo(files / "releases" / release.id, ToPath(server->FilesFolder() + ChannelFile), key);
    }

    void Start() {
        {
            // The lock ends with this block: the listener takes the same mutex, which is not
            // recursive, so a line logged during the scene switch would otherwise block the thread
            // forever.
            const std::scoped_lock lock(linesLock);
            lines.clear();
        }
        World::Get().Clear();
        // StartsToTheMenu takes an empty reference for a start that has ended, so the bootstrap
        // must be set here before the first check of that condition.
        World::Get().SwitchScene(Core::BootstrapSceneName, [this] {
            bootstrap = SceneObject::Create("Bootstrap").Add<InternalHotUpdateBootstrap>();
        });
    }
    /// Starts the game and waits for the menu. False when the start failed.
    bool StartsToTheMenu() {
        // A start can end in three ways: the bootstrap goes, the panel shows a failure, or neither
        // comes within the limit. Only the first, with the menu as the current scene, counts as
        // success.
        Start();
        // The bootstrap ends itself once the release is recorded.
        const bool reached = RunUntil([this] { return !bootstrap || Failed(); }, 30);
        return reached && !Failed() && Scene() == Core::MainMenuSceneName;
    }
    /// The formal start-up has no panel: its failure keeps the bootstrap until the time runs out.
    bool Failed() const {
        // The bootstrap may have ended itself already, so it is looked at before its object. With
        // no bootstrap or no panel the answer is false, and the caller has to tell success by the
        // scene.
        const HotUpdatePanel* panel = bootstrap ? bootstrap->Object().Get<HotUpdatePanel>() : nullptr;
        return panel && panel->state.failed;
    }

    // Counts the entries that contain the text anywhere; an entry that holds it twice counts once.
    // One entry may span several lines, so a text that begins with a line break, such as "\nUsing
    // cached content: r2", finds a later line within an entry.
    int Logged(std::string_view part) const {
        const std::scoped_lock lock(linesLock);
        return static_cast<int>(std::ranges::count_if(
            lines, [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }
    // Reads through the content system and not from the disk, so it shows what the game itself
    // would get.
    static std::string Note() { return Content::Get().Read(NoteFile); }
    // Each stored release has a folder here named by its id; the stagings lie beside this folder,
    // under the same parent.
    std::filesystem::path Versions() const { return ToPath(data.Path()) / "InternalHotUpdate" / "versions"; }

    static constexpr const char* ChannelFile = InternalHotUpdateBootstrap::ChannelPath;

    // Optional so that a test can go offline in the middle: reset() ends the server, while the
    // releases stored earlier stay on the disk.
    std::optional<HttpsTestServer> server{std::in_place};
    // Signs the package's fallback and the server's releases alike; its public half goes into the
    // build switches.
    TestSigningKey key;
    TestRelease fallback;
    Ref<InternalHotUpdateBootstrap> bootstrap;

private:
    mutable std::mutex linesLock;
    std::vector<std::string> lines;
    // Declared last, so it is the first member to be destroyed, while the lock and the lines that
    // it writes to still exist.
    Log::Listener listener{[this](LogLevel, std::string_view text) {
        const std::scoped_lock lock(linesLock);
        lines.emplace_back(text);
    }};
};

/// Changes the entry of the catalog's `index`th file, and signs the catalog anew in the manifest.
template <class Change>
void RewriteCatalog(TestRelease& release, Change change, std::size_t index = 0) {
    // A reference into the manifest, so the assignment at the end replaces the entry in place. The
    // change must come before Publish, which signs the manifest.
    auto& entry = release.manifest["catalog"];
    auto catalog = nlohmann::json::parse(release.files[entry["path"]]);
    change(catalog["files"][index]);
    // The entry is then made anew from this changed text, so the catalog still agrees with its
    // manifest and the start gets as far as the changed field.
    release.files[entry["path"]] = catalog.dump();
    entry = TestRelease::Entry("Content catalog", entry["path"], release.files[entry["path"]]);
}

// The cached release loses in one case: the package asks for a higher shell version and the cached
// one has no approval from the current shell. So 7 against 7 keeps the cached one, 6 against 7
// takes the package's, and an approved 6 against 7 keeps the cached one again.
TEST(HotUpdateChoiceTest, TheCachedReleaseWinsUnlessThePackageIsForANewerShell) {
    const auto release = [](const char* id, int shell, bool approved = false) {
        return ReleaseSource{.manifest = {.releaseId = id, .minimumShellVersion = shell},
                             .approvedByCurrentShell = approved};
    };
    const std::tuple<std::optional<ReleaseSource>, std::optional<ReleaseSource>, const char*> cases[] = {
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, release("package", 7), "package"},
        {release("cached", 6), std::nullopt, "cached"},
        {release("cached", 7), release("package", 7), "cached"},
        {release("cached", 6), release("package", 7), "package"},
        {release("cached", 6, true), release("package", 7), "cached"},
    };
    for (const auto& [cached, fallback, chosen] : cases) {
        const std::optional<ReleaseSource> choice = SelectPreferredLocalRelease(cached, fallback);
        EXPECT_EQ(choice ? choice->manifest.releaseId : "", chosen);
    }
}

TEST(HotUpdateChoiceTest, ThePackageReadsOnlyItsOwnCopiesOfTheServersFiles) {
    constexpr const char* Remote = "https://updates.example/f1";
    constexpr const char* Local = "file:///game/HotUpdateFallback";
    const std::pair<const char*, const char*> cases[] = {
        {"https://updates.example/f1/content/maps/a.json", "file:///game/HotUpdateFallback/content/maps/a.json"},
        {"HTTPS://Updates.Example/f1/a.json", "file:///game/HotUpdateFallback/a.json"},
        // Another folder that merely starts alike, a way up and an address elsewhere stay on the server.
        {"https://updates.example/f1x/a.json", "https://updates.example/f1x/a.json"},
        {"https://updates.example/f1/../../../etc/passwd", "https://updates.example/f1/../../../etc/passwd"},
        {"https://updates.example/f1/a\\..\\..\\b", "https://updates.example/f1/a\\..\\..\\b"},
        {"https://elsewhere.example/f1/a.json", "https://elsewhere.example/f1/a.json"},
    };
    for (const auto& [location, read] : cases) EXPECT_EQ(RewriteInternalId(location, Remote, Local), read);
    // An empty remote address would be a prefix of every location, so it must match none.
    EXPECT_EQ(RewriteInternalId("https://a/b", "", Local), "https://a/b");
}

// Three starts in a row: the first downloads and stores r2, the second finds it stored, and the
// third has neither server nor fallback and can play only the stored copy.
TEST_F(HotUpdateBootstrapTest, PlaysASignedServerReleaseThenItsCachedCopyOffline) {
    Publish(ServerRelease("r2", "server"));
    ASSERT_TRUE(StartsToTheMenu());
    EXPECT_EQ(Note(), "server");
    EXPECT_EQ(Logged(ModuleLine), 1);
    EXPECT_EQ(Preferences::GetString(ActiveVersionKey), "r2");
    EXPECT_EQ(Preferences::GetInt(ActiveVersionShellKey), ShellVersion);
    EXPECT_TRUE(std::filesystem::exists(Versions() / "r2" / "manifest.json.sig"));

    // A second start finds every file in place and fetches only the channel.
    server->ForgetRequests();
    ASSERT_TRUE(StartsToTheMenu());
    EXPECT_EQ(server->Requests().size(), 2u) << "the channel and its signature";

    // Offline, and with no release in the package, the log says why the server's was not used.
    const std::string channel = "https://" + server->Host() + ChannelFile + "?shell=8&nonce=";
    // Built before the server goes, since its host is read from it. The text stops before the
    // nonce's value, which the test cannot know.
    server.reset();
    std::filesystem::remove_all(ToPath(package.Path()) / FallbackFolderName);
    // The scenes are installed again after the restart, before the next start needs them.
    RestartEngine();
    InstallScenes();
    ASSERT_TRUE(StartsToTheMenu());
    EXPECT_EQ(Note(), "server");
    EXPECT_EQ(Logged(ModuleLine), 1);
    EXPECT_EQ(TakeLogged("Remote update was not selected. " + channel), 1);
    EXPECT_EQ(Logged("\nUsing cached content: r2"), 1);
}

// A check made earlier in a start says nothing about the file at the moment it is loaded. The test
// changes the module between the two, and the start must fail without running the new bytes.
TEST_F(HotUpdateBootstrapTest, CodeSwappedInTheCacheAfterItWasCheckedIsNeverLoaded) {
    Publish(ServerRelease("r2", "server"));
    ASSERT_TRUE(StartsToTheMenu());
    server.reset();
    RestartEngine();
    InstallScenes();

    // The cached release has passed its checks once the catalog loads; the module changes on the disk after that.
    Start();
    // This status is the sign that the release's checks are over and its code is not loaded yet.
    // Swapped any earlier, the module would be caught by those checks and the later step would go
    // untested.
    ASSERT_TRUE(RunUntil([this] { return bootstrap && bootstrap->Status() == "Loading content catalog..."; }, 30));
    ASSERT_TRUE(WriteFileAtomically(Versions() / "r2" / TestRelease::ModulePath, "swapped code"));
    ASSERT_TRUE(RunUntil([this] { return !bootstrap || Failed(); }, 30));
    // The release was already chosen, so the start stops here and does not turn to the package's
    // fallback.
    ASSERT_TRUE(Failed());
    EXPECT_EQ(bootstrap->Status(), "Gameplay code load failed");
    EXPECT_EQ(bootstrap->Detail(), "Cannot read ReleaseModule");
    EXPECT_EQ(TakeLogged("Gameplay code load failed: Cannot read ReleaseModule"), 1);
    EXPECT_EQ(Logged(ModuleLine), 0);
    EXPECT_EQ(Preferences::GetString(ActiveVersionKey), "") << "the release before it, none";
}

#ifdef __linux__

TEST_F(HotUpdateBootstrapTest, NeitherASlowServerNorASlowDiskHoldsUpAFrame) {
    // On a real clock, the frames wait for nothing that they need not.
    options.virtualClock = false;
    // The restart makes the engine take up the changed clock option.
    RestartEngine();
    InstallScenes();
    const TestRelease release = ServerRelease("r2", "server");
    Publish(release);
    // The reply is held until Release is called below, so the test decides how long the server
    // seems slow.
    server->Respond(ChannelFile, {.body = release.ManifestText(), .held = true});
    // Compares only the beginning, because the request for the channel carries a query with the
    // shell and a nonce after the path.
    const auto asked = [&](std::string_view path) {
        return std::ranges::any_of(server->Requests(),
                                   [&](const RecordedRequest& request) { return request.path.starts_with(path); });
    };
    constexpr int Frames = 30;

    // Gets the id of the thread that runs the frames, so that syncs made on it can be told from
    // those made on other threads; the last check wants none of the former.
    SlowDisk disk(std::this_thread::get_id(), {.syncs = true});
    Start();
    // The server holds the channel: frames go on, and the start waits for it.
    while (!asked(ChannelFile)) RunFrames();
    RunFrames(Frames);
    ASSERT_TRUE(bootstrap);
    EXPECT_EQ(bootstrap->Status(), "Checking internal test updates...");

    // The disk holds the release's files as they are stored: frames go on, and nothing is in place yet.
    disk.Hold();
    server->Release();
    while (bootstrap && !disk.Holding()) RunFrames();
    RunFrames(Frames);
    EXPECT_TRUE(bootstrap) << "the start ended while the disk held its writes";
    // The release's folder may appear under its final name only once its files are stored, so a
    // start cut off here leaves no half-written version.
    EXPECT_FALSE(std::filesystem::exists(Versions() / "r2"));

    disk.Let();
    while (bootstrap && !Failed()) RunFrames();
    EXPECT_EQ(Scene(), Core::MainMenuSceneName);
    EXPECT_EQ(Note(), "server");
    EXPECT_TRUE(std::filesystem::exists(Versions() / "r2" / "manifest.json.sig"));
    EXPECT_EQ(disk.SyncsOnTheFrame(), 0);
}

#endif

// Nothing is cached in a new data folder, so with the server gone the package's fallback is the
// only release left to play.
TEST_F(HotUpdateBootstrapTest, FallsBackToThePackageWhenTheServerCannotBeReached) {
    server.reset();
    ASSERT_TRUE(StartsToTheMenu());
    EXPECT_EQ(Note(), "fallback");
    EXPECT_EQ(Logged(ModuleLine), 1);
    EXPECT_EQ(TakeLogged("\nUsing APK fallback: f1"), 1);
    EXPECT_EQ(Preferences::GetString(ActiveVersionKey), "") << "the package's release is never made active";
}

TEST_F(HotUpdateBootstrapTest, ThePackagesReleasePlaysWhenTheDataFolderCannotKeepItsFiles) {
    // A file where the update's folder would be refuses every copy below it, as a read-only or full folder does.
    server.reset();
    // Versions() lies inside InternalHotUpdate, so a plain file of that name makes it impossible
    // to create anything below it.
    ASSERT_TRUE(WriteFileAtomically(Versions().parent_path(), "in the way"));
    // Set before the start, so that the private copy is made in a folder that the test can look
    // into afterwards.
    const SystemTemporaryFolder temporary;
    ASSERT_TRUE(StartsToTheMenu());
    EXPECT_EQ(Note(), "fallback");
    EXPECT_EQ(Logged(ModuleLine), 1);
    EXPECT_EQ(Logged("ReleaseModule, so it is loaded from a private copy"), 1);
    EXPECT_EQ(TakeLogged("\nUsing APK fallback: f1"), 1);
    // The file in the way must survive: the start may work around it, but not replace it.
    EXPECT_EQ(ReadWholeFile(Versions().parent_path(), LargestTestFile), "in the way");
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "the private copy goes once it is loaded";
}

#ifdef __linux__
TEST_F(HotUpdateBootstrapTest, ThePackagesReleasePlaysWhenNeitherTheDataFolderNorTheTemporaryOneCanKeepItsCode) {
    server.reset();
    ASSERT_TRUE(WriteFileAtomically(Versions().parent_path(), "in the way"));
    // Names a path that nobody creates, so the private copy has no folder either and the code has
    // to be loaded without a file there.
    const SystemTemporaryFolder missing((ToPath(package.Path()) / "no such folder").string());
    ASSERT_TRUE(StartsToTheMenu());
    EXPECT_EQ(Note(), "fallback");
    EXPECT_EQ(Logged(ModuleLine), 1);
    EXPECT_EQ(TakeLogged("\nUsing APK fallback: f1"), 1);
}

// Tries a temporary folder that does not exist and one that is a plain file. In both, the real
// module must load and bytes that are no code must still throw.
TEST(PrivateCodeCopyTest, LoadsFromMemoryWhereTheTemporaryFolderCannotKeepAFile) {
    const TemporaryFolder work;
    const std::filesystem::path file = ToPath(work.Path()) / "a file";
    ASSERT_TRUE(WriteFileAtomically(file, "not a folder"));
    const std::string bytes = ReadWholeFile(QUENBRISK_RELEASE_MODULE, LargestTestFile).value();
    for (const std::filesystem::path& temporary : {ToPath(work.Path()) / "missing", file}) {
        SCOPED_TRACE(temporary.string());
        const SystemTemporaryFolder named(temporary.string());
        const CodeModule module = CodeModule::LoadPrivateCopy(bytes, "release_module.so");
        // Finding the start function shows that the module was really loaded and its symbols can
        // be reached.
        EXPECT_NE(module.Find<QuenbriskGameModuleStartFunction>(QUENBRISK_GAME_MODULE_START), nullptr);
        EXPECT_THROW(CodeModule::LoadPrivateCopy("no code at all", "broken.so"), std::runtime_error);
    }
    EXPECT_EQ(ReadWholeFile(file, LargestTestFile), "not a folder");
}
#endif

TEST(PrivateCodeCopyTest, LoadsTheBytesGivenAndLeavesNothingBehind) {
    const SystemTemporaryFolder temporary;
    const CodeModule module = CodeModule::LoadPrivateCopy(
        ReadWholeFile(QUENBRISK_RELEASE_MODULE, LargestTestFile).value(), "release_module.so");
    EXPECT_NE(module.Find<QuenbriskGameModuleStartFunction>(QUENBRISK_GAME_MODULE_START), nullptr);
    // The folder is empty while the module is still loaded: the system keeps mapped code usable
    // after its file's name is removed.
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));

    EXPECT_THROW(CodeModule::LoadPrivateCopy("no code at all", "broken.so"), std::runtime_error);
    // A failed load must remove its file too, although it leaves by an exception.
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

// Either change alone is enough to switch to the formal start-up: hot update turned off, or turned
// on with no host. The other switches stay as the fixture set them.
TEST_F(HotUpdateBootstrapTest, TheShippedGameAndAnInternalBuildWithoutHostStartFromThePackageOffline) {
    Publish(ServerRelease("r2", "server"));
    const Core::BuildSwitches internal = Core::buildSwitches;
    Core::BuildSwitches shipped = internal, hostless = internal;
    shipped.hotUpdate = false;
    hostless.updateHost.clear();
    for (const Core::BuildSwitches& switches : {shipped, hostless}) {
        Core::buildSwitches = switches;
        ASSERT_TRUE(StartsToTheMenu());
        EXPECT_EQ(Logged("[FormalStartup] Local game ready"), 1);
        EXPECT_FALSE(Content::Get().Has(NoteFile));
    }
    // A valid release was on offer all the time, so the empty list shows that the server was not
    // asked, not that it had nothing to give.
    EXPECT_TRUE(server->Requests().empty());
}

// Without a key no signature can be checked, so even the fallback in the package is not played,
// and the start stops before the first request. The last of the keys is 64 characters long and
// fails for not being hexadecimal, not for its length.
TEST_F(HotUpdateBootstrapTest, ABuildWithoutAValidKeyTrustsNothingAndAsksNoServer) {
    Publish(ServerRelease("r2", "server"));
    for (const char* badKey : {"", "00", "not hexadecimal at all, but exactly sixty-four characters long.."}) {
        Core::buildSwitches.updatePublicKey = badKey;
        EXPECT_FALSE(StartsToTheMenu()) << badKey;
        EXPECT_EQ(TakeLogged("No playable content is available: The build has no valid update key"), 1) << badKey;
    }
    EXPECT_TRUE(server->Requests().empty());
}

// After two good starts r3 is active and r2 is the previous release. The third start plays r3
// again, the menu fails to load, and r2 becomes the active one, so a release that cannot reach the
// menu does not stay recorded.
TEST_F(HotUpdateBootstrapTest, AReleaseThatBreaksTheStartGivesWayToThePreviousOne) {
    Publish(ServerRelease("r2", "server"));
    ASSERT_TRUE(StartsToTheMenu());
    Publish(ServerRelease("r3", "newer"));
    ASSERT_TRUE(StartsToTheMenu());
    EXPECT_EQ(Preferences::GetString(PreviousVersionKey), "r2");

    // Makes the menu's scene fail to load, which comes after the release's content and code are in
    // place.
    brokenScene = Core::MainMenuSceneName;
    EXPECT_FALSE(StartsToTheMenu());
    EXPECT_EQ(TakeLogged("[InternalHotUpdateBootstrap] Scene load failed: "), 1);
    EXPECT_EQ(Preferences::GetString(ActiveVersionKey), "r2");
    EXPECT_EQ(bootstrap->Status(), "Scene load failed");
}

// These faults lie behind a manifest that is valid and signed, so the release is chosen first and
// its content fails later. By then the start stops with an error, where a release refused before
// the choice would give way to the package's.
TEST_F(HotUpdateBootstrapTest, DamagedContentOfAChosenReleaseStopsTheStart) {
    // The first case swaps "server" for "SERVER", which has the same length, so the size cannot
    // tell and the hash has to. The others change a field of the catalog, each by way of
    // RewriteCatalog, so the catalog itself still matches the manifest.
    const std::pair<std::function<void(TestRelease&)>, const char*> cases[] = {
        {[](TestRelease& release) { release.files[std::string("content/") + NoteFile] = "SERVER"; },
         "Content download failed"},
        {[&](TestRelease& release) {
             RewriteCatalog(release, [](auto& file) { file["location"] = "http://127.0.0.1/note.json"; });
         },
         "Content catalog load failed"},
        {[&](TestRelease& release) { RewriteCatalog(release, [](auto& file) { file["path"] = "../note.json"; }); },
         "Content catalog load failed"},
        {[&](TestRelease& release) {
             // A file without a label would not be fetched by any preload, so it is reported at
             // the start and not left to be missed during play.
             RewriteCatalog(release, [](auto& file) { file["labels"] = nlohmann::json::array(); });
         },
         "Content download failed: maps/release_note.json is in no preloaded label."},
        {[&](TestRelease& release) { RewriteCatalog(release, [](auto& file) { file["sha256"] = "../../x"; }); },
         "Content catalog load failed"},
    };
    for (const auto& [damage, title] : cases) {
        TestRelease release = ServerRelease("r6", "server");
        damage(release);
        Publish(release);
        EXPECT_FALSE(StartsToTheMenu());
        EXPECT_EQ(TakeLogged(std::string("[InternalHotUpdateBootstrap] ") + title), 1) << title;
        // A failed start must neither record the release as active nor leave its files in the
        // content system.
        EXPECT_EQ(Preferences::GetString(ActiveVersionKey), "");
        EXPECT_FALSE(Content::Get().Has(NoteFile));
    }
}

// The fallback's catalog grows by 1 MiB of spaces. It would still parse as the same JSON, so only
// the limit on its size can refuse it.
TEST_F(HotUpdateBootstrapTest, TheCatalogIsReadOnlyUpToItsDeclaredSize) {
    server.reset();
    const std::filesystem::path catalog =
        ToPath(package.Path()) / FallbackFolderName / fallback.manifest["catalog"]["path"].get<std::string>();
    ASSERT_TRUE(
        WriteFileAtomically(catalog, ReadWholeFile(catalog, LargestTestFile).value() + std::string(1 << 20, ' ')));
    EXPECT_FALSE(StartsToTheMenu());
    EXPECT_EQ(TakeLogged("larger than expected"), 1);
    EXPECT_EQ(bootstrap->Status(), "Content catalog load failed");
}

/// The most memory that the process has held at once since the last call, in bytes. Linux keeps the peak, and lets a
/// process start it again.
std::size_t PeakResidentBytes() {
    // Stays 0 where the status file has no such line.
    std::size_t kilobytes = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The line reads like "VmHWM: 2048 kB". Six characters drop the label, and stoul skips the
        // blanks and stops before the unit, which gives 2048; the shift by 10 bits at the end
        // makes it 2097152 bytes.
        if (line.starts_with("VmHWM:")) kilobytes = std::stoul(line.substr(6));
    }
    // Comes after the peak is read, since it starts the count again. The stream is a temporary, so
    // it is closed, and its text written, before the function returns.
    std::ofstream("/proc/self/clear_refs") << "5";
    return kilobytes << 10;
}

// The address sanitizer holds freed memory back for a while, and the thread sanitizer keeps several bytes of shadow
// for each one touched, which makes any piece-by-piece work look large.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool ResidentMemoryTells = false;
#else
// Where this is false the tests still run their starts and their other checks; only the comparison
// of memory is left out.
constexpr bool ResidentMemoryTells = true;
#endif

// The manifest and the server agree on a size of 192 MiB, so the download runs to its end and only
// the hash refuses it. The release is dropped before it is chosen, and the package's plays.
TEST_F(HotUpdateBootstrapTest, AModuleOfAnySizeIsWrittenAsItComesAndNeverHeldInMemory) {
    constexpr std::size_t Declared = std::size_t{192} << 20;
    TestRelease release = ServerRelease("r6", "huge");
    release.manifest["hotUpdateAssemblies"][0]["size"] = Declared;
    Publish(release);
    server->Respond("/releases/r6/" + std::string(TestRelease::ModulePath), {.size = Declared});

    // The first call throws away the peak of earlier tests. The second gives the peak since then,
    // which is close to what the process holds now, and starts the count for the download.
    PeakResidentBytes();
    const std::size_t before = PeakResidentBytes();
    ASSERT_TRUE(StartsToTheMenu());
    EXPECT_EQ(Note(), "fallback");
    EXPECT_EQ(Logged("Hash verification failed: ReleaseModule"), 1);
    if (ResidentMemoryTells) {
        // A quarter of 192 MiB is 48 MiB: ample for the start itself, yet far less than a body
        // kept whole.
        EXPECT_LT(PeakResidentBytes() - before, Declared / 4) << "the body was held in memory";
    }
    EXPECT_FALSE(std::filesystem::exists(Versions() / "r6"));
}

TEST_F(HotUpdateBootstrapTest, AContentFileIsWrittenAsItComesAndNeverHeldInMemory) {
    // A picture may be the largest of content files; this one is the wrong one, which shows only at its end.
    constexpr std::size_t Declared = std::size_t{60} << 20;
    constexpr const char* Picture = "pictures/huge.png";
    TestRelease release("r6", server->Url("/releases/r6"), {{NoteFile, "server"}, {Picture, "small"}});
    // Index 1 is the picture, the second file given to the release. Only its size is changed, so
    // the hash in the catalog is still that of "small" and cannot match the body served.
    RewriteCatalog(
        release, [&](auto& file) { file["size"] = Declared; }, 1);
    Publish(release);
    server->Respond("/releases/r6/content/" + std::string(Picture), {.size = Declared});

    PeakResidentBytes();
    const std::size_t before = PeakResidentBytes();
    // Unlike a bad module, a bad content file is found after the release was chosen, so the start
    // fails and does not fall back.
    EXPECT_FALSE(StartsToTheMenu());
    EXPECT_EQ(TakeLogged("Content download failed: The release file 'pictures/huge.png' does not match its catalog."),
              1);
    if (ResidentMemoryTells) {
        EXPECT_LT(PeakResidentBytes() - before, Declared / 4) << "the body was held in memory";
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ToPath(data.Path()))) {
        // Folders count as 0, since file_size is meant for regular files. The whole data folder is
        // searched, so a partial download under any name would be found.
        EXPECT_LT(entry.is_regular_file() ? entry.file_size() : 0, Declared) << entry.path() << " was kept";
    }
}

// The declared size alone is enough for the refusal, so no bytes of the file need to be fetched.
TEST_F(HotUpdateBootstrapTest, AContentFileLargerThanItsKindMayBeIsRefusedBeforeItIsAskedFor) {
    // Just past what a map may hold, where a picture may hold it: the limit is the kind's.
    const std::uint64_t pastLimit = Content::LargestFileOfKind(NoteFile) + 1;
    // Makes sure that the size is allowed for a picture. Otherwise a single limit for all kinds
    // would pass this test as well.
    ASSERT_LE(pastLimit, Content::LargestFileOfKind("pictures/a.png"));
    TestRelease release = ServerRelease("r6", "server");
    RewriteCatalog(release, [&](auto& file) { file["size"] = pastLimit; });
    Publish(release);

    EXPECT_FALSE(StartsToTheMenu());
    EXPECT_EQ(TakeLogged(fmt::format("Content download failed: The release file 'maps/release_note.json' declares {} "
                                     "bytes, more than the {} that a file of its kind may hold.",
                                     pastLimit, pastLimit - 1)),
              1);
    for (const RecordedRequest& request : server->Requests()) EXPECT_FALSE(request.path.ends_with(NoteFile));
}

// A release for a newer shell is not passed over in favour of the fallback: the player is told to
// install a newer package, and the start waits on the panel.
TEST_F(HotUpdateBootstrapTest, ARequirementOfANewerShellStopsTheStart) {
    TestRelease release = ServerRelease("r9", "server");
    release.manifest["minimumShellVersion"] = 9;
    Publish(release);
    EXPECT_FALSE(StartsToTheMenu());
    EXPECT_EQ(TakeLogged("A new internal APK is required: Content requires shell 9; installed shell is 8."), 1);

    // Retry on the panel starts over, and finds the release that the server offers now.
    Publish(ServerRelease("r10", "server"));
    // The failed start leaves the bootstrap and its panel in place, so the signal can be sent just
    // as a press of the button would.
    bootstrap->Object().Get<HotUpdatePanel>()->retryPressed.Emit();
    ASSERT_TRUE(RunUntil([this] { return !bootstrap; }, 30));
    EXPECT_EQ(Note(), "server");
}

#ifdef __linux__
// The server's release is valid, but the data folder cannot store it, and with no other release to play, the start
// stops: it says that the release could not be stored, and the system's reason, not that the server has none.
TEST_F(HotUpdateBootstrapTest, AValidReleaseThatCannotBeStoredSaysSoAndWhy) {
    // With no fallback and nothing cached, the storage error is what the start has to report.
    std::filesystem::remove_all(ToPath(package.Path()) / FallbackFolderName);
    Publish(ServerRelease("r2", "server"));
    const struct {
        const char* what;
        std::function<std::function<void()>()> fault; ///< makes the fault, and gives what undoes it
        const char* told;
        const char* reason; ///< the system's
    } cases[] = {
        // The system takes no file past a size, as a full disk takes none past its room: the code module is larger.
        {"a full disk",
         [] {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // Only the soft limit is lowered. The hard one stays, and a process without
             // privileges may raise the soft limit again up to it.
             const rlim_t before = limit.rlim_cur;
             limit.rlim_cur = 4 << 10;
             // Passing the limit normally ends the process by this signal. Ignored, it lets the
             // write fail with an error that the start can report.
             const auto signal = std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &limit);
             // Captures by copy, because the limit and the old handler are locals that are gone
             // when the undoing runs.
             return std::function<void()>([=] {
                 rlimit restored{};
                 getrlimit(RLIMIT_FSIZE, &restored);
                 restored.rlim_cur = before;
                 setrlimit(RLIMIT_FSIZE, &restored);
                 std::signal(SIGXFSZ, signal);
             });
         },
         "Cannot store ReleaseModule.\n", "release_module.so.download: file too large"},
        {"a file where the stagings go",
         [this] {
             // The stagings need a folder of this name, so a plain file there makes the system
             // answer that it is not a directory.
             const std::filesystem::path stagings = Versions().parent_path() / "staging";
             std::filesystem::remove_all(stagings);
             EXPECT_TRUE(WriteFileAtomically(stagings, "in the way"));
             return std::function<void()>([stagings] { std::filesystem::remove(stagings); });
         },
         "Cannot prepare update storage.\n", "Not a directory"},
    };
    for (const auto& [what, fault, told, reason] : cases) {
        SCOPED_TRACE(what);
        const std::function<void()> undo = fault();
        const bool started = StartsToTheMenu();
        // Undone before any check, since a failed ASSERT leaves the test at once and would keep
        // the fault in force for the tests after it.
        undo();
        EXPECT_FALSE(started);
        ASSERT_TRUE(bootstrap);
        EXPECT_EQ(bootstrap->Status(), "No playable content is available");
        EXPECT_TRUE(bootstrap->Detail().starts_with(told)) << bootstrap->Detail();
        EXPECT_NE(bootstrap->Detail().find(reason), std::string::npos) << bootstrap->Detail();
        EXPECT_EQ(TakeLogged(std::string("No playable content is available: ") + told), 1);
        // The release on the server is valid, so a message that there is none would send the
        // reader to the wrong place.
        EXPECT_EQ(Logged("no valid release"), 0);
        EXPECT_FALSE(std::filesystem::exists(Versions() / "r2"));
    }
}
#endif

// Builds the panel alone, without a start, and sets its state by hand to see which captions it
// draws.
TEST_F(HotUpdateBootstrapTest, ThePanelFitsANarrowScreenAndRoundsItsPercentage) {
    options.screenSize = {600, 900};
    RestartEngine();
    SceneObject& object = SceneObject::Create("Panel");
    HotUpdatePanel& panel = object.Add<HotUpdatePanel>();
    // 0.625 is exact in binary, so it makes exactly 62.5 percent, a true half, and the caption
    // shows 62.
    panel.state = {"Downloading ReleaseModule...", "", 0.625f, false};
    RunFrames();
    ASSERT_EQ(panel.Captions().size(), 3u);
    const Rect title = panel.Captions()[0].screenRect;
    // The panel keeps 24 from the screen's edge and its text 28 from the panel's, on both sides:
    // the title starts at 52 and is 600 - 48 - 56 = 496 wide.
    EXPECT_FLOAT_EQ(title.x, 24 + 28);
    EXPECT_FLOAT_EQ(title.width, 600 - 48 - 56);
    EXPECT_EQ(panel.Captions()[2].text, "Shell 8 - 62%") << "halves round to even";

    panel.state.failed = true;
    panel.state.detail = "Cannot read ReleaseModule";
    RunFrames();
    // A failure puts the detail where the percentage was and adds the button below it, so three
    // captions become four.
    ASSERT_EQ(panel.Captions().size(), 4u);
    EXPECT_EQ(panel.Captions()[2].text, "Cannot read ReleaseModule");
    EXPECT_EQ(panel.Captions()[3].text, "Retry");
}

// Each case spoils a good release r5 in its own way, and all must end alike: the menu is reached
// with the fallback, the log gives the reason, and no trace of r5 is left.
TEST_F(HotUpdateBootstrapTest, HostileReleasesChangeNothingAndThePackagePlays) {
    const std::string escape = data.Path() + "/escaped.so";
    const std::string insecure = "http://" + server->Host();
    // A valid key, but not the one in the build switches, so its signature is well formed and
    // still must not be accepted.
    const TestSigningKey stranger;
    struct Case {
        const char* name;
        std::function<void(TestRelease&)> change;
        const char* reason;
    };
    // Changes only the path in the manifest; the module's bytes, size and hash stay right, so the
    // path is the one thing to refuse.
    const auto modulePath = [](TestRelease& release, std::string path) {
        release.manifest["hotUpdateAssemblies"][0]["path"] = path;
    };
    // Except for the first case, the change is covered by the right signature, so the start gets
    // past that check and meets the fault that the case is about.
    const Case cases[] = {
        {"bad signature", [&](TestRelease& r) { r.signature = stranger.Sign(r.ManifestText()); },
         "Signature verification failed"},
        {"bad hash", [](TestRelease& r) { r.manifest["hotUpdateAssemblies"][0]["sha256"] = Sha256("other"); },
         "Hash verification failed: ReleaseModule"},
        {"climbing path", [&](TestRelease& r) { modulePath(r, "../../escaped.so"); }, "Unsafe hot-update path"},
        {"absolute path", [&](TestRelease& r) { modulePath(r, escape); }, "Unsafe hot-update path"},
        {"backslash climb", [&](TestRelease& r) { modulePath(r, "a\\..\\..\\..\\escaped.so"); },
         "Unsafe hot-update path"},
        {"entry over the manifest", [&](TestRelease& r) { modulePath(r, "manifest.json"); }, "Unsafe hot-update path"},
        {"id of dots", [](TestRelease& r) { r.manifest["releaseId"] = ".."; }, "The server release id is unsafe."},
        {"plain HTTP", [&](TestRelease& r) { r.manifest["remoteBaseUrl"] = insecure + "/releases/r5"; }, "not HTTPS"},
        {"redirect to HTTP",
         [&](TestRelease&) {
             // The manifest is left as it was and only the reply for the module changes, so the
             // fault shows up during the download.
             server->Respond("/releases/r5/modules/release_module.so",
                             {.redirectTo = insecure + "/releases/r5/modules/release_module.so"});
         },
         "release_module.so"},
        {"endless body",
         [&](TestRelease&) { server->Respond("/releases/r5/modules/release_module.so", {.endless = true}); },
         "release_module.so"},
        {"declared size exceeded",
         [](TestRelease& r) {
             r.files[TestRelease::ModulePath] += "and more";
             // The hash is made to fit the longer file, so the size declared in the manifest is
             // the only thing that it breaks.
             r.manifest["hotUpdateAssemblies"][0]["sha256"] = Sha256(r.files[TestRelease::ModulePath]);
         },
         "release_module.so"},
        {"malformed JSON", [](TestRelease& r) { r.text = "{\"schemaVersion\": 1,"; }, "Cannot parse update manifest"},
        {"older than the package", [](TestRelease& r) { r.manifest["minimumShellVersion"] = 6; },
         "Server content belongs to shell 6; using installed APK content generation 8."},
    };
    for (const Case& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        // The cases share the id r5, so a reply or a file left from the case before would take
        // effect in this one.
        server->ClearReplies();
        std::filesystem::remove_all(ToPath(server->FilesFolder()));
        TestRelease release = ServerRelease("r5", "hostile");
        hostile.change(release);
        Publish(release);

        ASSERT_TRUE(StartsToTheMenu());
        EXPECT_EQ(Note(), "fallback");
        EXPECT_EQ(TakeLogged("\nUsing APK fallback: f1"), 1);
        EXPECT_EQ(Logged(hostile.reason), 1);
        EXPECT_FALSE(std::filesystem::exists(Versions() / "r5"));
        EXPECT_FALSE(std::filesystem::exists(ToPath(escape)));
        EXPECT_FALSE(std::filesystem::exists(ToPath(data.Path()) / "escaped.so"));
        const std::filesystem::path staging = Versions().parent_path() / "staging";
        // The staging folder may never have been made, if the release was refused early; if it
        // was, nothing may be left in it.
        EXPECT_TRUE(!std::filesystem::exists(staging) || std::filesystem::is_empty(staging));
        EXPECT_EQ(Preferences::GetString(ActiveVersionKey), "");
    }
}

} // namespace
} // namespace Wexmoral::HotUpdate
