#include <filesystem>
#include <iostream>

#include "commands.h"
#include "core/startup/product_identity.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"

namespace Wexmoral::Drive::Commands {
namespace {

/// Windows as far as the fresh start asks: its LocalLow folder holds the data folder, two levels up, and a process
/// that would be started is printed instead.
class StandInWindows final : public WindowsNativeProcess {
public:
    explicit StandInWindows(std::string localLow) : localLow(std::move(localLow)) {}

    std::string LocalLowFolder() const override { return localLow; }
    std::string SystemRoot() const override { return "C:\\Windows"; }
    int CurrentProcessId() const override { return 1; }
    void StartHidden(const std::string& file, const std::string& arguments) override {
        std::cout << "windows would start " << file << ' ' << arguments.substr(0, arguments.find_last_of(' ')) << '\n';
    }

private:
    std::string localLow;
};

} // namespace

void PretendWindows(Driver&, Arguments&) {
    const std::filesystem::path data = ToPath(Application::DataFolder());
    if (data.filename() != Core::ProductName || data.parent_path().filename() != Core::CompanyName) {
        throw CommandError(fmt::format("the data folder must end in {}/{}", Core::CompanyName, Core::ProductName));
    }
    Application::Get().windows = std::make_unique<StandInWindows>(ToUtf8(data.parent_path().parent_path()));
}

} // namespace Wexmoral::Drive::Commands
