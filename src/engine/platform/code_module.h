#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Wexmoral {

/// A native shared library loaded into the process: game code, or a system library that only some runs need. It is
/// never unloaded, since what it registered may still be in use; loading the same file twice gives the same module.
class CodeModule {
public:
    /// Throws std::runtime_error with the system's reason.
    static CodeModule Load(const std::filesystem::path& path);

    /// A library that the system keeps, by the name it is installed under, found where the system's loader looks.
    /// Throws std::runtime_error with the system's reason.
    static CodeModule LoadSystem(const char* name);

    /// Loads those bytes where no folder of the game's can keep a file of them: from a copy, named `fileName`, in a
    /// fresh folder that only this user may enter, read back before it is loaded so that what runs is those bytes.
    /// The copy goes once it is loaded, or on Windows, which keeps it while it is in use, at a later start. On Linux,
    /// where no such folder can be made or run from, the copy is a sealed file in memory instead.
    /// Throws std::runtime_error.
    static CodeModule LoadPrivateCopy(std::string_view bytes, const std::string& fileName);

    /// Nothing when it exports no such name.
    void* Symbol(const char* name) const;

    template <class Function>
    Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }

private:
    explicit CodeModule(void* library) : handle(library) {}

    void* handle;
};

} // namespace Wexmoral
