#pragma once

#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/temporary_folder.h"

namespace Wexmoral {

/// A FIFO at `path`, as a player or a tool might leave where a file should be, fed as a program feeds one: its writer
/// comes once a reader has opened it, writes `bytes` and ends. Opening it the plain way waits for that writer, so a
/// reader that must never wait, and does, is handed the bytes and fails its test rather than hanging it. The FIFO may
/// be removed or replaced at `path`; the writer is let through at the end all the same.
class FedFifo {
public:
    FedFifo(const std::filesystem::path& path, std::string bytes);
    ~FedFifo();
    FedFifo(const FedFifo&) = delete;
    FedFifo& operator=(const FedFifo&) = delete;

private:
    /// The FIFO under a name of its own, by which the writer opens it whatever becomes of `path`.
    TemporaryFolder folder;
    std::filesystem::path own;
    std::thread writer;
};

} // namespace Wexmoral
