#include "engine/platform/code_module.h"

#include <chrono>
#include <stdexcept>
#include <string_view>

#include "engine/platform/files.h"
#include "engine/platform/temporary_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace Wexmoral {
namespace {

constexpr std::string_view PrivateCopyPrefix = "quenbrisk-code-";
/// Windows keeps a copy while its game runs; once a copy has stood this long and nothing uses it, it goes.
constexpr auto StaleCopyAge = std::chrono::hours(1);

void RemoveStaleCopies(const std::filesystem::path& parent) {
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(parent, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (!entry->path().filename().string().starts_with(PrivateCopyPrefix) || !entry->is_directory(ignored) ||
            now - entry->last_write_time(ignored) < StaleCopyAge)
            continue;
        // A copy that a running game has loaded refuses to go.
        std::filesystem::remove_all(entry->path(), ignored);
    }
}

} // namespace

CodeModule CodeModule::LoadPrivateCopy(std::string_view bytes, const std::string& fileName) {
    RemoveStaleCopies(std::filesystem::temp_directory_path());
    const std::filesystem::path folder = CreatePrivateFolder(PrivateCopyPrefix);
    const auto removeFolder = [&folder] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    };
    const std::filesystem::path file = folder / ToPath(fileName);
    if (!WriteFileAtomically(file, bytes) || ReadWholeFile(file, bytes.size()) != bytes) {
        removeFolder();
        throw std::runtime_error("Cannot write a private copy to " + ToUtf8(folder));
    }
    try {
        CodeModule module = Load(file);
#ifndef _WIN32
        // The loaded code stays mapped without its file.
        removeFolder();
#endif
        return module;
    } catch (...) {
        removeFolder();
        throw;
    }
}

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
