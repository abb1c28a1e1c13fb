#pragma once

#include <string>

/// What the operating system tells before there is an engine or a window.
namespace Wexmoral::System {

std::string ExecutableFolder();
/// The user's folder for this product's data; empty when there is none to be had.
std::string UserDataFolder(const std::string& company, const std::string& product);
/// Such as "pt_BR".
std::string Locale();

} // namespace Wexmoral::System
