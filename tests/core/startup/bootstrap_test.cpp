/*
 * Plays the start from the bootstrap scene to the main menu and checks the splash's timing, the
 * error box, Retry and the texts shown. The fixture builds the scene and keeps references to the
 * logo and the bootstrap; tests damage the content or a scene, let time run, and take the
 * bootstrap's disappearance as the sign that the start is over. Content must be repaired before
 * the retry that is meant to succeed. Two tests need no scene: they check the error texts and the
 * reading of catalog names.
 */
#include "core/startup/internal_hot_update_bootstrap.h"
#include "core/startup/runtime_content_identity.h"
#include "core/startup/startup_error_box.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "startup_test.h"
#include "support/as_nobody.h"
#include "support/fed_fifo.h"

namespace Wexmoral::HotUpdate {
namespace {

class BootstrapTest : public StartupTest {
protected:
    // Tests call this several times, so the world is cleared first and nothing of an earlier start
    // remains. The canvas is made before the bootstrap, which is bound to the group that lies on
    // it.
    void Start() {
        World::Get().Clear();
        World::Get().SwitchScene(Core::BootstrapSceneName, [this] {
            Canvas& canvas = Canvas::Create("BootstrapSplashCanvas", 0);
            logo = canvas.Layout().CreateChild("StudioLogo").Add<Image>();
            bootstrap = SceneObject::Create("Bootstrap").Add<InternalHotUpdateBootstrap>();
            bootstrap->BindStartupSplash(canvas.Object().Add<CanvasGroup>());
        });
    }

    // The box counts as shown only when the logo is hidden too. The bootstrap is tested first,
    // since it is gone after a successful start.
    bool ShowsTheErrorBox() const {
        return bootstrap && bootstrap->Object().Get<StartupErrorBox>()->Enabled() &&
               !logo->Object().ActiveInHierarchy();
    }

    // Finds the button by its offset from the middle of the screen, so moving Retry in the box
    // means changing it here. Frames run after the press and again after the release, so the two
    // are seen apart.
    void ClickRetry() {
        constexpr Vec2 FromCenter{0, -60};
        Input::Get().PostMousePosition(Screen::Size() / 2 + FromCenter);
        for (const bool down : {true, false}) {
            Input::Get().PostButton(Input::Pointer().id, static_cast<int>(MouseButton::Left), down);
            RunFrames();
        }
    }

    // Both turn false once their object is destroyed, which is what `!bootstrap` waits for.
    Ref<InternalHotUpdateBootstrap> bootstrap;
    Ref<Image> logo;
};

TEST_F(BootstrapTest, TheLogoHoldsThenFadesBeforeTheMenuIsActivated) {
    Start();
    // The checks fall at 1.8, 2.3 and 2.75 seconds: full, half faded, and still in the first
    // scene. The menu must then follow within 0.15 seconds.
    RunSeconds(1.8);
    EXPECT_NEAR(logo->color.a, 1, 0.001f);
    RunSeconds(0.5);
    EXPECT_NEAR(logo->color.a, 0.5f, 0.03f);
    RunSeconds(0.45);
    EXPECT_EQ(Scene(), Core::BootstrapSceneName);

    ASSERT_TRUE(RunUntil([] { return Scene() == Core::MainMenuSceneName; }, 0.15));
    EXPECT_TRUE(logo && logo->Object().ActiveInHierarchy()) << "the splash must cover the menu's first frame";
    RunFrames(2);
    EXPECT_FALSE(bootstrap);
    EXPECT_FALSE(logo);

    const auto identity = Core::RuntimeContentIdentity::TryRead();
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->version + ' ' + identity->shortCommit, "1.4 0123abcd");
}

TEST_F(BootstrapTest, BadContentGetsTheBoxAndRetryStartsOverOnceItIsRepaired) {
    // A FIFO is no file; it is fed with the picture should the start wait for a writer.
    std::optional<FedFifo> fifo;
    // The overwritten picture keeps its true length, so a check of sizes alone would miss the
    // damage.
    const std::function<void()> damages[] = {
        [&] { Remove(CatalogFile); },
        [&] { Write(CatalogFile, "{"); },
        [&] { Remove(PictureFile); },
        [&] { Write(PictureFile, std::string(Content::Get().Read(PictureFile).size(), 'x')); },
        [&] {
            // The picture has to be read before it is removed, because the FIFO takes its place at
            // the same path.
            const std::string picture = Content::Get().Read(PictureFile);
            Remove(PictureFile);
            fifo.emplace(Content::Get().PathOf(PictureFile), picture);
        },
    };
    for (const auto& damage : damages) {
        damage();
        Start();
        RunSeconds(0.2);
        ASSERT_TRUE(ShowsTheErrorBox());
        ClickRetry();
        RunSeconds(0.2);
        // One failure from the start and one from the retry, which ran while the content was still
        // damaged.
        EXPECT_EQ(TakeLogged("[InternalHotUpdateBootstrap] Local content initialization failed: "), 2);

        WriteContent();
        fifo.reset();
        ClickRetry();
        // After 1.7 seconds the logo is still opaque: the retry begins the whole splash again
        // instead of going on where the failed start stopped.
        RunSeconds(1.7);
        EXPECT_FALSE(ShowsTheErrorBox());
        EXPECT_EQ(logo->color.a, 1);
        EXPECT_TRUE(RunUntil([&] { return !bootstrap; }, 1.3));
        EXPECT_TRUE(World::Find("MainMenu root"));
    }
}

TEST_F(BootstrapTest, AFailedActivationIsNotReportedAsSuccess) {
    brokenScene = Core::MainMenuSceneName;
    Start();
    // The menu is activated only after the splash, so this failure needs far longer to appear than
    // the 0.2 seconds that damaged content takes.
    RunSeconds(4);
    ASSERT_TRUE(ShowsTheErrorBox());
    EXPECT_EQ(TakeLogged("Scene load failed: a broken scene"), 1);

    brokenScene.clear();
    ClickRetry();
    EXPECT_TRUE(RunUntil([&] { return !bootstrap; }));
    EXPECT_TRUE(World::Find("MainMenu root"));
}

TEST_F(BootstrapTest, RetryAnswersTheKeyboardsAndThePadsSubmit) {
    constexpr const char* Failure = "[InternalHotUpdateBootstrap] Local content initialization failed: ";
    const int pad = Input::Get().ConnectGamepad("pad");
    const std::function<void()> submits[] = {
        [&] { TapKey(Key::Enter); },
        [&] { TapKey(Key::Space); },
        [&] {
            // Press and release are both posted before a frame runs, unlike in `ClickRetry`: a tap
            // shorter than a frame must still count.
            for (const bool down : {true, false})
                Input::Get().PostButton(pad, static_cast<int>(PadButton::South), down);
            RunFrames();
        },
    };
    Remove(CatalogFile);
    Start();
    RunSeconds(0.2);
    // Takes the first start's failure out of the log, so that each count below belongs to one
    // submit. Exactly one means that a single press does not start over twice.
    EXPECT_EQ(TakeLogged(Failure), 1);
    for (const auto& submit : submits) {
        ASSERT_TRUE(ShowsTheErrorBox());
        submit();
        RunSeconds(0.2);
        EXPECT_EQ(TakeLogged(Failure), 1);
    }

    WriteContent();
    TapKey(Key::Enter);
    EXPECT_TRUE(RunUntil([&] { return !bootstrap; }, 3.5));
    EXPECT_TRUE(World::Find("MainMenu root"));
}

constexpr std::string_view TryAgain = "The game could not start. Please try again.";
constexpr std::string_view Refused = "The game may not read its own files.";
constexpr std::string_view Damaged = "The game's files are damaged or missing.";

TEST(StartupErrorText, SaysWhereTheLogIsWhenTryingAgainCannotMendIt) {
    const std::string log = "/home/player/.local/share/Vask/Quenbrisk/Quenbrisk.log";
    const std::string inTheLog = "The log names the file: " + log;
    // Only refused or damaged files send the player to the log, as trying again cannot help there.
    // Without a log file the text points to the standard error output instead.
    const struct {
        ContentFault fault;
        std::string logFile;
        StartupErrorText text;
    } cases[] = {
        {ContentFault::Unknown, log, {std::string(TryAgain), ""}},
        {ContentFault::Transient, log, {std::string(TryAgain), ""}},
        {ContentFault::Refused, log, {std::string(Refused), inTheLog}},
        {ContentFault::Damaged, log, {std::string(Damaged), inTheLog}},
        {ContentFault::Damaged, "", {std::string(Damaged), "The log on the standard error output names the file."}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(StartupErrorTextFor(test.fault, test.logFile), test.text) << static_cast<int>(test.fault);
    }
}

// Whatever the box says, Retry starts over, as a player who mended the files would want.
TEST_F(BootstrapTest, TheBoxSaysWhetherTryingAgainCanMendTheFailure) {
    using std::filesystem::perms;
    const std::string log = data.Path() + "/Quenbrisk.log";
    // The box can name a log only while one is kept, so this comes before the first start.
    ASSERT_EQ(Log::KeepInFile(log), Log::FileKept::Yes);
    const struct {
        const char* name;
        std::function<void()> damage;
        std::string_view body;
    } cases[] = {
        {"MissingCatalog", [&] { Remove(CatalogFile); }, Damaged},
        {"DamagedPicture", [&] { Write(PictureFile, "not a picture"); }, Damaged},
        {"BrokenScene", [&] { brokenScene = Core::MainMenuSceneName; }, TryAgain},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.damage();
        Start();
        // Long enough for the broken scene, which fails after the splash. The content cases fail
        // sooner and their box stays up.
        RunSeconds(4);
        ASSERT_TRUE(ShowsTheErrorBox());
        const StartupErrorText& message = bootstrap->Object().Get<StartupErrorBox>()->Message();
        EXPECT_EQ(message.body, test.body);
        EXPECT_EQ(message.detail, test.body == TryAgain ? "" : "The log names the file: " + log);
        EXPECT_EQ(TakeLogged("[InternalHotUpdateBootstrap] "), 1);

        // Undoes either kind of damage, whichever the case used, so that Retry can succeed and the
        // next case begins whole.
        WriteContent();
        brokenScene.clear();
        ClickRetry();
        EXPECT_TRUE(RunUntil([&] { return !bootstrap; }, 4));
    }
    // The file that the box names must really hold the failure.
    EXPECT_NE(ReadWholeFile(ToPath(log), LargestTestFile).value().find("[InternalHotUpdateBootstrap] "),
              std::string::npos);
    ASSERT_NE(Log::KeepInFile(""), Log::FileKept::Yes);

    // Root reads anything, so the catalog that is refused is read by a process that has given up its rights.
    const std::filesystem::path catalog = Content::Get().PathOf(CatalogFile);
    // The folder is opened to everyone so that the other process can reach the catalog. Only the
    // file itself then refuses to be read, even to its owner.
    std::filesystem::permissions(catalog.parent_path(), perms::all);
    std::filesystem::permissions(catalog, perms::owner_write);
    // The answer comes back as an exit code, because a failed expectation in the other process
    // would not fail this test. Zero needs both the right text in the box and exactly one matching
    // log entry.
    EXPECT_EQ(ExitCodeAsNobody([&] {
                  Start();
                  RunSeconds(0.2);
                  const bool refused =
                      ShowsTheErrorBox() && bootstrap->Object().Get<StartupErrorBox>()->Message().body == Refused;
                  return refused && TakeLogged("cannot be read: permission denied") == 1 ? 0 : 1;
              }),
              0);
}

TEST(ContentIdentity, ComesOnlyFromAWellNamedCatalog) {
    // An id that cannot be parsed gives an empty string, so one comparison covers both outcomes.
    const auto parse = [](const char* id) {
        const auto identity = Core::RuntimeContentIdentity::TryParseCatalogId(id);
        return identity ? identity->version + ' ' + identity->shortCommit : "";
    };
    // The commit is cut to eight digits and put in lower case, and the build number 37 is left
    // out.
    EXPECT_EQ(parse("catalog_v1.4.2-b37-g0123ABCDef99.json"), "1.4.2 0123abcd");
    // The query goes before the folders do: cutting at the last slash of the whole address would
    // leave just "1".
    EXPECT_EQ(parse("https://host/a\\catalog_v1.4-b37-g0123abcd.json?x=/1"), "1.4 0123abcd");
    // Among the refused are versions of one and of five parts, one with an empty part, a commit of
    // seven digits, and build numbers that lack their digits or are absent.
    for (const char* id : {"", "catalog_v.json", "catalog_v1-b37-g0123abcd.json", "catalog_v1..2-b3-g0123abcd.json",
                           "catalog_v1.2.3.4.5-b3-g0123abcd.json", "catalog_v1.4-b37-g0123abc.json",
                           "catalog_v1.4-b-g0123abcd.json", "catalog_v1.4-g0123abcd.json"}) {
        EXPECT_EQ(parse(id), "") << id;
    }
}

} // namespace
} // namespace Wexmoral::HotUpdate
