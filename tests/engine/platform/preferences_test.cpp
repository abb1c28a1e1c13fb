#include "engine/platform/preferences.h"

#include "engine/platform/files.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

class StoredPreferences : public EngineTest {
protected:
    StoredPreferences() {
        options.dataFolder = folder.Path() + "/saves";
        RestartEngine();
    }
    ~StoredPreferences() override { engine.reset(); }

    TemporaryFolder folder;
};

TEST_F(StoredPreferences, KeepTheirTypesOverARestart) {
    Preferences::SetInt("int", -3);
    Preferences::SetFloat("whole float", 1);
    Preferences::SetFloat("nan", std::nanf(""));
    Preferences::SetString("text", "语言 \"x\"");
    RestartEngine();

    EXPECT_EQ(Preferences::GetInt("int"), -3);
    EXPECT_EQ(Preferences::GetFloat("whole float"), 1);
    EXPECT_EQ(Preferences::GetInt("whole float", 7), 7);
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetString("text"), "语言 \"x\"");
    EXPECT_FALSE(Preferences::Has("absent"));
}

TEST_F(StoredPreferences, AreWrittenOnlyWhenSomethingChanged) {
    Preferences::SetInt("key", 1);
    Preferences::Save();
    ASSERT_TRUE(std::filesystem::remove(Preferences::FilePath()));
    Preferences::SetInt("key", 1);
    Preferences::Save();
    EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath()));
}

TEST_F(StoredPreferences, UnderARealClockTheLastSavesReachTheFileByTheEnd) {
    options.virtualClock = false;
    options.soundDevice = false;
    RestartEngine();
    for (int value = 1; value <= 20; ++value) {
        Preferences::SetInt("key", value);
        Preferences::Save();
    }
    Preferences::SetInt("unsaved", 1);
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("key"), 20);
    EXPECT_EQ(Preferences::GetInt("unsaved"), 1);
}

TEST_F(StoredPreferences, DamagedFilesAreSetAsideAndNeverOverwritten) {
    const std::string path = Preferences::FilePath();
    for (const char* damage : {"{\"key\": 1", "[1]"}) {
        ASSERT_TRUE(WriteFileAtomically(path, damage));
        RestartEngine();
        EXPECT_FALSE(Preferences::Has("key"));
        Preferences::SetInt("key", 2);
        Preferences::Save();
    }
    EXPECT_EQ(ReadWholeFile(path + ".damaged"), "{\"key\": 1");
    EXPECT_EQ(ReadWholeFile(path + ".damaged-2"), "[1]");
}

TEST_F(StoredPreferences, AnUnwritableFolderWarnsOnceAndPlaysOn) {
    ASSERT_TRUE(WriteFileAtomically(options.dataFolder, "a file where the folder should be"));
    for (int value : {1, 2}) {
        Preferences::SetInt("key", value);
        Preferences::Save();
    }
    EXPECT_EQ(Preferences::GetInt("key"), 2);
    EXPECT_EQ(TakeLogged("Cannot write"), 1);
}

} // namespace
} // namespace Wexmoral
