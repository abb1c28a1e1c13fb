#include "engine/render/camera.h"

#include "engine/platform/screen.h"
#include "engine/render/gl/scene_targets.h"
#include "engine/render/renderer.h"

namespace Wexmoral {

Camera* Camera::Main() {
    const auto& cameras = Renderer::Get().cameras;
    return cameras.empty() ? nullptr : cameras.back().Get();
}

Camera::Camera() : Component(EngineExecutionOrder) {}
Camera::~Camera() = default;

void Camera::OnEnable() {
    Renderer::Get().cameras.emplace_back(this);
}
void Camera::OnDisable() {
    std::erase(Renderer::Get().cameras, this);
    Renderer::Get().GiveBack(targets);
}

float Camera::Aspect() const {
    return Screen::Size().x / Screen::Size().y;
}

Rect Camera::View() const {
    return Rect::FromCenter(Object().Position(), Vec2{Aspect(), 1} * (2 * orthographicSize));
}

Vec2 Camera::WorldToViewport(Vec2 world) const {
    const Rect view = View();
    return (world - view.Min()) / view.Size();
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    return WorldToViewport(world) * Screen::Size();
}

} // namespace Wexmoral
