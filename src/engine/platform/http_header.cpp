#include "engine/base/strings.h"
#include "engine/platform/http_client.h"

namespace Wexmoral {

std::optional<std::string_view> FindHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    for (const HttpHeader& header : headers) {
        if (EqualsIgnoreCase(header.name, name)) return header.value;
    }
    return std::nullopt;
}

} // namespace Wexmoral
