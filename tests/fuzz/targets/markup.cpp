/*
 * Hands each input of the fuzzer to ReadMarkup, with the console log kept to errors.
 */
#include "engine/base/log.h"
#include "fuzz/readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wexmoral::Log::SetConsoleLevel(Wexmoral::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Wexmoral::Fuzz::ReadMarkup({data, size});
    return 0;
}
