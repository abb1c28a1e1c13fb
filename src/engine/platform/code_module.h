#pragma once

#include <filesystem>
#include <string>

namespace Wexmoral {

/// A native shared library of game code loaded into the process. It is never unloaded, since what it registered may
/// still be in use; loading the same file twice gives the same module.
class CodeModule {
public:
    /// Throws std::runtime_error with the system's reason.
    static CodeModule Load(const std::filesystem::path& path);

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
