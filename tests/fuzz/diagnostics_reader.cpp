#include "core/diagnostics/diagnostic_report.h"
#include "core/diagnostics/diagnostic_text.h"
#include "fuzz/readers.h"

namespace Wexmoral::Fuzz {

void ReadDiagnosticsReply(Bytes bytes) {
    // The player is shown the id that the reply names, when it is of the form that the server gives.
    const std::string id = Core::ReadReportId(Text(bytes));
    if (!Core::DiagnosticText::IsValidReportId(id)) return;
    // Such an id reads back the same from the plainest reply that could have brought it.
    if (Core::ReadReportId(R"({"reportId":")" + id + "\"}") != id) std::abort();
}

} // namespace Wexmoral::Fuzz
