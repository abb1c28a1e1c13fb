// The shipped game's HTTP client. Its switches leave every networked feature off, and it links no network library
// at all: each request is refused at once, without a thread.
#include "engine/platform/http_client.h"

namespace Wexmoral {

struct HttpTransfer::State {
    HttpResponse response{.outcome = HttpOutcome::Refused, .error = "this build connects to no server"};
};

HttpTransfer::HttpTransfer(HttpRequest) : state(std::make_shared<State>()) {}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::IsDone() const {
    return true;
}

std::size_t HttpTransfer::ReceivedBytes() const {
    return 0;
}

std::size_t HttpTransfer::ExpectedBytes() const {
    return 0;
}

const HttpResponse& HttpTransfer::Response() const {
    return state->response;
}

void HttpTransfer::Cancel() {}

HttpResponse FetchHttp(HttpRequest request) {
    return HttpTransfer(std::move(request)).Response();
}

} // namespace Wexmoral
