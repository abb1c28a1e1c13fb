#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/render/camera.h"
#include "engine/render/gl/device_traits.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Wexmoral {

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

/// What the kernel says of this process's memory, such as "VmHWM:", in bytes; 0 where it does not tell.
inline std::uint64_t KernelMemory(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stoull(line.substr(field.size())) * 1024;
    }
    return 0;
}

#ifdef __linux__
/// How many of the system's pages under those bytes are resident; all of them where the system does not tell.
inline std::size_t ResidentPages(std::span<const std::uint8_t> bytes) {
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(bytes.data()) / pageSize * pageSize;
    const auto end = reinterpret_cast<std::uintptr_t>(bytes.data() + bytes.size());
    std::vector<unsigned char> resident((end - first + pageSize - 1) / pageSize);
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return resident.size();
    return static_cast<std::size_t>(std::ranges::count_if(resident, [](unsigned char page) { return page & 1; }));
}
#endif

/// Has the kernel start its most resident memory ("VmHWM:") again from what is resident now.
inline void ForgetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// Has the device take one of its ways, or not, for as long as this lives, and puts back the way it took before
/// however the test leaves: later tests draw as the device would.
class DeviceWay {
public:
    using Way = bool Gl::DeviceTraits::*;
    DeviceWay(Way way, bool taken) : way(way), before(Renderer::Get().Traits().*way) {
        Renderer::Get().Traits().*way = taken;
    }
    ~DeviceWay() { Renderer::Get().Traits().*way = before; }
    DeviceWay(const DeviceWay&) = delete;
    DeviceWay& operator=(const DeviceWay&) = delete;

private:
    Way way;
    bool before;
};

/// A black view of 16 x 10 units round the origin, at 20 pixels a unit.
class RenderTest : public EngineTest {
protected:
    RenderTest() {
        options.screenSize = {320, 200};
        RestartEngine();
        camera = &Spawn<Camera>();
    }

    template <class T, class... Args>
    static T& Spawn(Vec2 position = {}, Args&&... arguments) {
        SceneObject& object = SceneObject::Create("Thing");
        object.SetPosition(position);
        return object.Add<T>(std::forward<Args>(arguments)...);
    }

    /// Two units wide.
    SpriteRenderer& Square(Vec2 position, Color color, int order = 0, MaterialPtr material = {}) {
        auto& square = Spawn<SpriteRenderer>(position, whiteSquare, order, std::move(material));
        square.color = color;
        return square;
    }

    static MaterialPtr MaterialOf(std::string_view source) { return std::make_shared<Material>(Shader::Parse(source)); }

    void Draw() { frame = DrawPicture(); }

    Color At(Vec2 world) const {
        const Vec2 pixel = camera->WorldToScreen(world);
        return frame->At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)).ToColor();
    }

    ::testing::AssertionResult Shows(Vec2 world, Color expected, float tolerance = 0.03f) const {
        const Color seen = At(world);
        if (std::max((seen - expected).MaxChannel(), (expected - seen).MaxChannel()) <= tolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "it shows " << seen.r << ", " << seen.g << ", " << seen.b;
    }

    SpritePtr whiteSquare =
        Sprite::Create("Square", std::make_shared<Texture>("White", 2, 2, Pixel{255, 255, 255, 255}), 1);
    Ref<Camera> camera;
    TexturePtr frame;
};

} // namespace Wexmoral
