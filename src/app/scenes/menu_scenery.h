#pragma once

namespace Wexmoral::App {

/// The menu's camera, and what it sees behind the home page.
void BuildMenuScenery();

} // namespace Wexmoral::App
