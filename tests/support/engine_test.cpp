#include "support/engine_test.h"

#include <cstdlib>

#include "engine/platform/files.h"

namespace Wexmoral {

TemporaryFolder::TemporaryFolder() : path(ToUtf8(std::filesystem::temp_directory_path() / "quenbrisk-XXXXXX")) {
    if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create a temporary folder.");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ToPath(path), ignored);
}

EngineTest::EngineTest()
    : listener([this](LogLevel level, std::string_view text) {
          if (level != LogLevel::Info) logged.push_back({level, std::string(text)});
      }) {
    Log::SetConsoleLevel(LogLevel::Warning);
    options.contentFolder = ToUtf8(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content");
    RestartEngine();
}

EngineTest::~EngineTest() {
    engine.reset();
    for (const Message& message : logged) {
        if (message.level == LogLevel::Error) ADD_FAILURE() << "Unexpected error: " << message.text;
    }
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(FrameSeconds);
}

void EngineTest::RunSeconds(double seconds) {
    RunFrames(RoundToInt(seconds / FrameSeconds));
}

void EngineTest::RestartEngine() {
    engine.emplace(options);
}

int EngineTest::TakeLogged(std::string_view part) {
    return static_cast<int>(
        std::erase_if(logged, [&](const Message& message) { return message.text.find(part) != std::string::npos; }));
}

} // namespace Wexmoral
