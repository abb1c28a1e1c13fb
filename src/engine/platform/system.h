#pragma once

#include <string>

/// What the operating system tells before there is an engine or a window.
namespace Wexmoral::System {

std::string ExecutableFolder();
/// The user's folder for this product's data; empty when there is none to be had. On Windows it is the LocalLow
/// folder's company\product, where the fresh-start reset expects it.
std::string UserDataFolder(const std::string& company, const std::string& product);
/// Windows' per-user "AppData\LocalLow", without a trailing separator; empty elsewhere or without a profile.
std::string LocalLowFolder();
/// Empty when it is not set.
std::string EnvironmentVariable(const char* name);
/// Such as "pt_BR".
std::string Locale();

} // namespace Wexmoral::System
