/*
 * Equates phone presentation with running on a phone, asked afresh on each call.
 */
#include "core/settings/scopes.h"

#include "engine/platform/application.h"

namespace Wexmoral::Core {

bool MobilePresentationScope::Active() {
    return Application::IsPhone();
}

} // namespace Wexmoral::Core
