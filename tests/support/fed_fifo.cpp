#include "support/fed_fifo.h"

#include <csignal>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Wexmoral {

FedFifo::FedFifo(const std::filesystem::path& path, std::string bytes)
    : own(std::filesystem::path(folder.Path()) / "fifo") {
    EXPECT_EQ(mkfifo(own.c_str(), 0600), 0);
    // A second name of the same FIFO: the test folders share one file system.
    std::filesystem::create_hard_link(own, path);
    writer = std::thread([this, bytes = std::move(bytes)] {
        // A reader that opened without waiting and left again makes the write fail, not the process end.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        // Waits until a reader has opened it, even one that has gone since.
        const int descriptor = open(own.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        [[maybe_unused]] const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        close(descriptor);
    });
}

FedFifo::~FedFifo() {
    // Opening for reading lets a writer through that no reader has yet, and keeps its write from failing.
    const int descriptor = open(own.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    if (descriptor >= 0) close(descriptor);
}

} // namespace Wexmoral
