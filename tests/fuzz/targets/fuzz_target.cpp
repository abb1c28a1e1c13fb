#include "engine/base/log.h"
#include "fuzz/readers.h"

// Every fuzz target is this file, built once a reader: CMake names the reader in FUZZ_READER.

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wexmoral::Log::SetConsoleLevel(Wexmoral::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Wexmoral::Fuzz;
    FUZZ_READER({data, size});
    return 0;
}
