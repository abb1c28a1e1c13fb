#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/platform/files.h"

/// The steps of reading and writing files that each platform takes its own way, for files.cpp. Each platform's
/// bodies are in a file of their own, files_posix.cpp and files_windows.cpp, beside those of `ReadableFile`,
/// `OpenToWrite` and `WritableFile`.
namespace Wexmoral::NativeFiles {

/// The error that the system last gave.
std::error_code LastError();

/// Flushes the stream and syncs its file to the disk.
bool FlushToDisk(std::FILE* file);

/// Puts the draft in the file's place, and returns once the folder's new entry is on disk: until then a power cut can
/// bring the old file back.
FileWrite ReplaceDurably(const std::filesystem::path& draft, const std::filesystem::path& path);

/// The file that writing to `path`, a symbolic link, must replace: the link stays, and the file it points to at the
/// end of any chain of links gets the bytes. A link to nothing yet names the file that it would make.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

/// A read that failed for the system's reason, an errno value: a missing file is no reason to report.
FileRead ReadFailure(int systemError);

} // namespace Wexmoral::NativeFiles
