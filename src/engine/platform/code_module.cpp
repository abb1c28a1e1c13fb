#include "engine/platform/code_module.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "engine/platform/files.h"

namespace Wexmoral {

#ifdef _WIN32

CodeModule CodeModule::Load(const std::filesystem::path& path) {
    // Its own folder first for what it links, and never the current one.
    HMODULE library =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!library) {
        throw std::runtime_error("Cannot load " + ToUtf8(path) + ": system error " + std::to_string(GetLastError()));
    }
    return CodeModule(library);
}

void* CodeModule::Symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

#else

CodeModule CodeModule::Load(const std::filesystem::path& path) {
    // An absolute path, so that the loader never searches for it; its symbols stay its own.
    void* library = dlopen(std::filesystem::absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        throw std::runtime_error(reason ? reason : "Cannot load " + ToUtf8(path));
    }
    return CodeModule(library);
}

void* CodeModule::Symbol(const char* name) const {
    return dlsym(handle, name);
}

#endif

} // namespace Wexmoral
