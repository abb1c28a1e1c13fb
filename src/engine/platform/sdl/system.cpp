#include "engine/platform/system.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <SDL.h>

#include "engine/platform/files.h"

namespace Wexmoral::System {
namespace {

std::string TakeString(char* text) {
    const std::unique_ptr<char, decltype(&SDL_free)> owned(text, SDL_free);
    return text ? text : "";
}

/// With the platform's separators, in UTF-8.
[[maybe_unused]] std::string Native(const std::filesystem::path& path) {
    const std::u8string text = std::filesystem::path(path).make_preferred().u8string();
    return {text.begin(), text.end()};
}

} // namespace

std::string ExecutableFolder() {
    return TakeString(SDL_GetBasePath());
}

std::string UserDataFolder(const std::string& company, const std::string& product) {
#ifdef _WIN32
    const std::string localLow = LocalLowFolder();
    if (localLow.empty()) return {};
    const std::filesystem::path folder = ToPath(localLow) / ToPath(company) / ToPath(product);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? std::string() : Native(folder);
#else
    return TakeString(SDL_GetPrefPath(company.c_str(), product.c_str()));
#endif
}

std::string LocalLowFolder() {
#ifdef _WIN32
    std::string profile = EnvironmentVariable("USERPROFILE");
    while (!profile.empty() && (profile.back() == '\\' || profile.back() == '/')) profile.pop_back();
    return profile.empty() ? std::string() : profile + "\\AppData\\LocalLow";
#else
    return {};
#endif
}

std::string EnvironmentVariable(const char* name) {
#ifdef _WIN32
    // The narrow calls would give the code page's bytes, not UTF-8.
    const std::wstring wideName(name, name + std::strlen(name));
    const wchar_t* value = _wgetenv(wideName.c_str());
    return value ? Native(value) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? value : "";
#endif
}

std::string Locale() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
    if (!locales || !locales->language) return {};
    return locales->language + (locales->country ? '_' + std::string(locales->country) : "");
}

} // namespace Wexmoral::System
