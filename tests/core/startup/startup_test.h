#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/startup/scene_router.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/platform/files.h"
#include "support/engine_test.h"

namespace Wexmoral {

/// A content folder of its own, with one bundle that the arena needs, and scenes that can be made to fail.
class StartupTest : public EngineTest {
protected:
    static constexpr const char* CatalogFile = "catalog_v1.4-b37-g0123ABCDef.json";
    static constexpr const char* SpriteAddress = "art/splash/WindowIcon";
    static constexpr const char* PictureFile = "art/splash/WindowIcon.png";

    StartupTest() : baked(options.contentFolder) {
        options.contentFolder = folder.Path();
        options.dataFolder = data.Path();
        options.packageFolder = package.Path();
        RestartEngine();
        WriteContent();
        InstallScenes();
    }
    ~StartupTest() override {
        Core::SceneRouter::ResetForRuntime();
        // Its last save goes before its folders: written after them, it would make the data folder anew and leave it.
        engine.reset();
    }

    /// Into the running engine.
    void InstallScenes() {
        Core::SceneRouter::ResetForRuntime();
        for (const std::string name : {Core::MainMenuSceneName, Core::ArenaSceneName}) {
            SceneLoader::Get().RegisterScene(name, [this, name] {
                if (name == brokenScene) throw std::runtime_error("a broken scene");
                SceneObject::Create(name + " root");
            });
        }
    }

    void Write(std::string_view path, std::string_view bytes) {
        ASSERT_TRUE(WriteFileAtomically(ToPath(folder.Path()) / path, bytes));
    }
    void Remove(std::string_view path) { ASSERT_TRUE(std::filesystem::remove(ToPath(folder.Path()) / path)); }

    /// Also repairs it.
    void WriteContent() {
        auto catalog =
            nlohmann::json::parse(R"({"scenes": {"MainMenu": [], "Arena2D": ["art/splash", "art/splash"]}})");
        for (const char* extension : {".png", ".json"}) {
            const std::string path = std::string(SpriteAddress) + extension;
            const std::string bytes = ReadWholeFile(baked / path, LargestTestFile).value();
            Write(path, bytes);
            catalog["files"].push_back({{"path", path}, {"size", bytes.size()}, {"sha256", Sha256(bytes)}});
        }
        Write(CatalogFile, catalog.dump());
    }

    static const std::string& Scene() { return World::Get().SceneName(); }

    std::string brokenScene;

    TemporaryFolder data, package;

private:
    std::filesystem::path baked;
    TemporaryFolder folder;
};

} // namespace Wexmoral
