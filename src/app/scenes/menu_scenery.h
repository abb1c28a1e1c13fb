#pragma once

namespace Wexmoral::App {

/// What the home page's backdrop is drawn with: the one shader of the content that the menus draw with.
inline constexpr const char* MenuBackdropShader = "Wexmoral/UI/MenuBackdrop";

/// The menu's camera, and what it sees behind the home page.
void BuildMenuScenery();
/// Queues the ways that the scenery draws in, to be drawn ahead (`Renderer::DrawAhead`).
void DrawMenuSceneryAhead();

} // namespace Wexmoral::App
