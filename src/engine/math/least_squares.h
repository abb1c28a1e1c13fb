#pragma once

#include <span>
#include <vector>

namespace Wexmoral {

/// The coefficients, lowest power first, of the polynomial of at most `terms` terms that lies nearest the points
/// (`x[i]`, `y[i]`) in least squares. Where the points have fewer distinct x than that, it has only as many terms as
/// they do, and so passes through each of them; the coefficients past those are 0. Throws std::invalid_argument when x
/// and y differ in length or `terms` is negative.
std::vector<double> FitPolynomial(std::span<const double> x, std::span<const double> y, int terms);

} // namespace Wexmoral
