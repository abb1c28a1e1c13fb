#include "engine/platform/thread_name.h"

#include <array>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "engine/platform/files.h"
#else
#include <pthread.h>
#endif

namespace Wexmoral {

#ifdef _WIN32
namespace {

// Windows 10's, found at run time: the compilers' headers do not declare them, and an older Windows lacks them.
using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);

template <class Function>
Function KernelFunction(const char* name) {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(kernel, name))) : nullptr;
}

} // namespace

void NameThisThread(const char* name) {
    static const auto set = KernelFunction<SetDescription>("SetThreadDescription");
    if (set) set(GetCurrentThread(), ToPath(name).c_str());
}

std::string ThisThreadName() {
    static const auto get = KernelFunction<GetDescription>("GetThreadDescription");
    PWSTR description = nullptr;
    if (!get || FAILED(get(GetCurrentThread(), &description))) return {};
    std::string name = ToUtf8(std::filesystem::path(description));
    LocalFree(description);
    return name;
}
#else
void NameThisThread(const char* name) {
    // Cut rather than refused, as the system would refuse a longer one.
    std::array<char, LongestThreadName + 1> kept{};
    std::strncpy(kept.data(), name, LongestThreadName);
    pthread_setname_np(pthread_self(), kept.data());
}

std::string ThisThreadName() {
    std::array<char, LongestThreadName + 1> name{};
    if (pthread_getname_np(pthread_self(), name.data(), name.size()) != 0) return {};
    return name.data();
}
#endif

} // namespace Wexmoral
