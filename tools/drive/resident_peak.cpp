#include "resident_peak.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

namespace Wexmoral::Drive {

double ResidentPeak::StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    // Lines such as "VmRSS:     123456 kB".
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stod(line.substr(std::strlen(field))) * 1024;
    }
    return 0;
}

double ResidentPeak::Bytes() const {
    return std::max(keptBytes, StatusBytes("VmHWM:"));
}

void ResidentPeak::Keep() {
    keptBytes = Bytes();
}

void ResidentPeak::Forget() {
    // Linux starts the peak again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace Wexmoral::Drive
