#include "core/hotupdate/game_modules.h"

#include <optional>
#include <stdexcept>

#include "core/hotupdate/game_module_api.h"
#include "engine/base/log.h"
#include "engine/content/catalog.h"
#include "engine/platform/code_module.h"
#include "engine/platform/files.h"

namespace Wexmoral::HotUpdate {
namespace {

#ifdef _WIN32
constexpr const char* ModuleExtension = ".dll";
#else
constexpr const char* ModuleExtension = ".so";
#endif

constexpr const char* ModulesFolder = "InternalHotUpdate/modules";

void LogFromModule(const char* line) {
    if (line) Log::Info("[GameModule] {}", line);
}

constexpr QuenbriskGameHost Host{QUENBRISK_GAME_MODULE_API_VERSION, LogFromModule};

/// The loader reads a file, so the bytes that were verified are written to one named by their hash.
std::string FileNameOf(const std::string& bytes) {
    return Sha256(bytes) + ModuleExtension;
}

} // namespace

std::optional<std::filesystem::path> KeepGameModule(const std::string& bytes, const std::string& dataFolder) {
    if (dataFolder.empty()) return std::nullopt;
    const std::filesystem::path file = ToPath(dataFolder) / ModulesFolder / ToPath(FileNameOf(bytes));
    // A copy is the game's own only where no link or second name stands at its name: through one, the code loaded
    // would be whatever it leads to, and writing would replace that.
    if (!RefusalAt(file) && ReadWholeFile(file, bytes.size()) == bytes) return file;
    const FileWrite written = WriteFileAtomically(file, bytes);
    if (written) return file;
    Log::Warning("[GameModule] Cannot keep a copy at {}: {}.", ToUtf8(written.failedAt), SystemReason(written.error));
    return std::nullopt;
}

void LoadGameModule(const std::string& name, const std::string& bytes,
                    const std::optional<std::filesystem::path>& kept) {
    const std::string fileName = FileNameOf(bytes);
    if (!kept) Log::Info("[GameModule] The data folder cannot keep {}, so it is loaded from a private copy.", name);
    const CodeModule module = kept ? CodeModule::Load(*kept) : CodeModule::LoadPrivateCopy(bytes, fileName);
    auto* start = module.Find<QuenbriskGameModuleStartFunction>(QUENBRISK_GAME_MODULE_START);
    if (!start) throw std::runtime_error(name + " has no " + QUENBRISK_GAME_MODULE_START + ".");
    if (const int refusal = start(&Host); refusal != 0) {
        throw std::runtime_error(name + " refused to start (" + std::to_string(refusal) + ").");
    }
}

int LoadCodeMetadata(const std::string& /*bytes*/) {
    return 0;
}

} // namespace Wexmoral::HotUpdate
