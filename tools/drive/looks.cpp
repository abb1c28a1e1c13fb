/*
 * Makes the small pictures that the look command stores and measures how far two of them lie
 * apart. Shrink averages square blocks of a frame, and Compare boils the differences down to two
 * figures, which Drift then holds against a Tolerance.
 */
#include "looks.h"

#include <cmath>

namespace Wexmoral::Drive::Looks {
namespace {

/// Small enough to commit dozens of, large enough to see a sprite go missing.
constexpr double LookPixels = 240 * 135;

} // namespace

std::shared_ptr<Texture> Shrink(const Texture& frame) {
    // A 1920 x 1080 frame has 64 times the pixels wanted, and the root of that gives a factor of 8
    // and a picture of 240 x 135. At 1280 x 720 the root is 5.33, so the factor is 5 and the
    // picture 256 x 144. The floor of 1 keeps tiny frames from a division by zero.
    const int factor =
        std::max(1, static_cast<int>(std::lround(std::sqrt(frame.Width() * frame.Height() / LookPixels))));
    const int width = std::max(1, frame.Width() / factor), height = std::max(1, frame.Height() / factor);
    auto small = std::make_shared<Texture>(frame.name, width, height);
    for (int y = 0; y < height; ++y) {
        std::span<Pixel> row = small->EditRow(y);
        for (int x = 0; x < width; ++x) {
            int sums[4] = {};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    // The clamp matters only where a side is shorter than the factor.
                    const Pixel pixel = frame.At(std::min(x * factor + dx, frame.Width() - 1),
                                                 std::min(y * factor + dy, frame.Height() - 1));
                    sums[0] += pixel.r, sums[1] += pixel.g, sums[2] += pixel.b, sums[3] += pixel.a;
                }
            }
            const int count = factor * factor;
            // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 3, where
            // plain division would give 2.
            const auto mean = [&](int sum) { return static_cast<std::uint8_t>((sum + count / 2) / count); };
            row[x] = {mean(sums[0]), mean(sums[1]), mean(sums[2]), mean(sums[3])};
        }
    }
    return small;
}

Drift Compare(const Texture& picture, const Texture& reference, const Tolerance& tolerance) {
    double total = 0;
    std::size_t differing = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Pixel a = picture.At(x, y), b = reference.At(x, y);
            // The worst of the three colour channels counts for the pixel; alpha is left out.
            const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += difference;
            differing += difference > tolerance.differingBy;
        }
    }
    // At least 1, so that an empty picture yields zeros.
    const double pixels = std::max(1.0, static_cast<double>(picture.Width()) * picture.Height());
    return {.differingShare = static_cast<double>(differing) / pixels, .meanDifference = total / pixels};
}

} // namespace Wexmoral::Drive::Looks
