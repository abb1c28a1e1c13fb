#include "engine/platform/code_module.h"

#include <stdexcept>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace Wexmoral {

#ifdef _WIN32

CodeModule CodeModule::Load(const std::filesystem::path& path) {
    // Its own folder first for what it links, and never the current one.
    HMODULE library =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!library) {
        throw std::runtime_error("system error " + std::to_string(GetLastError()));
    }
    return CodeModule(library);
}

void* CodeModule::Symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

#else

CodeModule CodeModule::Load(const std::filesystem::path& path) {
    // An absolute path, so that the loader never searches for it; its symbols stay its own.
    const std::string file = std::filesystem::absolute(path).string();
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // The system names the file first; the caller knows it already.
        const char* error = dlerror();
        std::string_view reason = error ? error : "the system cannot load it";
        if (reason.starts_with(file + ": ")) reason.remove_prefix(file.size() + 2);
        throw std::runtime_error(std::string(reason));
    }
    return CodeModule(library);
}

void* CodeModule::Symbol(const char* name) const {
    return dlsym(handle, name);
}

#endif

} // namespace Wexmoral
