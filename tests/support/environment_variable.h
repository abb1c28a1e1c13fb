#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Wexmoral {

/// Sets an environment variable for the test's length, and puts back what was there.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* variableName, const std::string& value) : name(variableName) {
        if (const char* was = std::getenv(name)) before = was;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() { before ? setenv(name, before->c_str(), 1) : unsetenv(name); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> before;
};

} // namespace Wexmoral
