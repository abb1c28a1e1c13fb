#include "core/hotupdate/game_modules.h"

#include <stdexcept>

#include "core/hotupdate/game_module_api.h"
#include "engine/base/log.h"
#include "engine/content/catalog.h"
#include "engine/platform/application.h"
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

} // namespace

void LoadGameModule(const std::string& name, const std::string& bytes) {
    // The loader reads a file, so the bytes that were verified are written to one named by their hash.
    if (Application::DataFolder().empty()) throw std::runtime_error("There is no data folder to load modules from.");
    const std::string hash = Sha256(bytes);
    const std::filesystem::path file =
        ToPath(Application::DataFolder()) / ModulesFolder / ToPath(hash + ModuleExtension);
    if (ReadWholeFile(file) != bytes && !WriteFileAtomically(file, bytes)) {
        throw std::runtime_error("Cannot write the module to " + ToUtf8(file));
    }
    const CodeModule module = CodeModule::Load(file);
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
