#include "engine/math/least_squares.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Wexmoral {

std::vector<double> FitPolynomial(std::span<const double> x, std::span<const double> y, int terms) {
    // Checked in every build: the sums below read y at each of x's places.
    if (x.size() != y.size()) {
        throw std::invalid_argument(
            fmt::format("A fit needs one value for each place, not {} for {}.", y.size(), x.size()));
    }
    if (terms < 0) throw std::invalid_argument(fmt::format("A fit cannot have {} terms.", terms));
    // More terms than distinct x would leave the normal equations singular.
    std::vector<double> distinct;
    for (const double at : x) {
        if (std::ranges::none_of(distinct, [&](double known) { return std::abs(known - at) < 1e-9; })) {
            distinct.push_back(at);
        }
    }
    const std::size_t count = std::min(static_cast<std::size_t>(terms), distinct.size());

    // The normal equations: the sums of the powers of x, and of them times y in the last column.
    std::vector<std::vector<double>> sums(count, std::vector<double>(count + 1));
    for (std::size_t point = 0; point < x.size(); ++point) {
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t j = 0; j < count; ++j) sums[i][j] += std::pow(x[point], static_cast<double>(i + j));
            sums[i][count] += std::pow(x[point], static_cast<double>(i)) * y[point];
        }
    }

    // Gaussian elimination, with the larger pivot first.
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t pivot = i;
        for (std::size_t r = i + 1; r < count; ++r) pivot = std::abs(sums[r][i]) > std::abs(sums[pivot][i]) ? r : pivot;
        std::swap(sums[i], sums[pivot]);
        for (std::size_t r = 0; r < count; ++r) {
            if (r == i) continue;
            const double factor = sums[r][i] / sums[i][i];
            for (std::size_t c = i; c <= count; ++c) sums[r][c] -= factor * sums[i][c];
        }
    }
    std::vector<double> coefficients(static_cast<std::size_t>(terms));
    for (std::size_t i = 0; i < count; ++i) coefficients[i] = sums[i][count] / sums[i][i];
    return coefficients;
}

} // namespace Wexmoral
