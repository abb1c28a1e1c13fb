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

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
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

CodeModule LoadFromPrivateFolder(std::string_view bytes, const std::string& fileName) {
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
        CodeModule module = CodeModule::Load(file);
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

#ifdef __linux__

/// A file in memory that only this process holds, sealed before it is read back, so that nothing can change what is
/// loaded after it was compared. A loaded copy stays open, as its module stays loaded: the loader knows a module by
/// its path, and a number given back would name the next copy as the last. Throws std::runtime_error.
CodeModule LoadFromSealedMemory(std::string_view bytes, const std::string& fileName) {
    const auto failure = [](const char* step) {
        return std::runtime_error(std::string("Cannot ") + step + " a copy in memory: " + std::strerror(errno));
    };
    const int file = memfd_create(fileName.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (file < 0) throw failure("make");
    struct Closer {
        int file;
        bool loaded = false;
        ~Closer() {
            if (!loaded) close(file);
        }
    } closer{file};

    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t written = write(file, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw failure("write");
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) throw failure("seal");
    std::string copy(bytes.size(), '\0');
    for (std::size_t filled = 0; filled < copy.size();) {
        const ssize_t read = pread(file, copy.data() + filled, copy.size() - filled, static_cast<off_t>(filled));
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) throw failure("read back");
        filled += static_cast<std::size_t>(read);
    }
    if (copy != bytes) throw std::runtime_error("The copy in memory differs from the bytes given.");
    CodeModule module = CodeModule::Load("/proc/self/fd/" + std::to_string(file));
    closer.loaded = true;
    return module;
}

#endif

} // namespace

CodeModule CodeModule::LoadPrivateCopy(std::string_view bytes, const std::string& fileName) {
#ifdef __linux__
    try {
        return LoadFromPrivateFolder(bytes, fileName);
    } catch (const std::exception&) {
        // A temporary folder that is missing, full or mounted without the right to run code leaves memory; when that
        // fails too, the folder's reason is the one told.
        try {
            return LoadFromSealedMemory(bytes, fileName);
        } catch (const std::exception&) {
        }
        throw;
    }
#else
    return LoadFromPrivateFolder(bytes, fileName);
#endif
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

CodeModule CodeModule::LoadSystem(const char* name) {
    HMODULE library = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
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

CodeModule CodeModule::LoadSystem(const char* name) {
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        throw std::runtime_error(error ? error : "the system cannot load it");
    }
    return CodeModule(library);
}

void* CodeModule::Symbol(const char* name) const {
    return dlsym(handle, name);
}

#endif

} // namespace Wexmoral
