#include "engine/platform/system.h"

#include <SDL.h>

namespace Wexmoral::System {
namespace {

std::string TakeString(char* text) {
    const std::unique_ptr<char, decltype(&SDL_free)> owned(text, SDL_free);
    return text ? text : "";
}

} // namespace

std::string ExecutableFolder() {
    return TakeString(SDL_GetBasePath());
}

std::string UserDataFolder(const std::string& company, const std::string& product) {
    return TakeString(SDL_GetPrefPath(company.c_str(), product.c_str()));
}

std::string Locale() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
    if (!locales || !locales->language) return {};
    return locales->language + (locales->country ? '_' + std::string(locales->country) : "");
}

} // namespace Wexmoral::System
