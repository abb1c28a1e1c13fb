#include "engine/math/least_squares.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace Wexmoral {
namespace {

double ValueAt(const std::vector<double>& coefficients, double x) {
    double value = 0;
    for (std::size_t i = coefficients.size(); i-- > 0;) value = value * x + coefficients[i];
    return value;
}

TEST(LeastSquares, TheFitLeavesAnErrorThatNoneOfItsTermsCouldLessen) {
    // A cubic's nearest quadratic over points unevenly spread and out of order: what is left over is orthogonal to
    // 1, x and x², or another quadratic would lie nearer.
    const std::vector<double> x{0.9, -1.3, 0.1, 2.4, -0.2, 1.7, 3.1, 0.45};
    std::vector<double> y;
    for (const double at : x) y.push_back(0.5 - 2 * at + 0.75 * at * at + 0.3 * at * at * at);
    const std::vector<double> fit = FitPolynomial(x, y, 3);
    ASSERT_EQ(fit.size(), 3u);
    for (int power = 0; power < 3; ++power) {
        double leftOver = 0;
        for (std::size_t i = 0; i < x.size(); ++i) leftOver += std::pow(x[i], power) * (y[i] - ValueAt(fit, x[i]));
        EXPECT_NEAR(leftOver, 0, 1e-9) << "against x^" << power;
    }

    // A quadratic itself comes back as it is, also when more terms are allowed.
    for (std::size_t i = 0; i < x.size(); ++i) y[i] = 0.5 - 2 * x[i] + 0.75 * x[i] * x[i];
    const std::vector<double> exact = FitPolynomial(x, y, 4);
    const double expected[] = {0.5, -2, 0.75, 0};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(exact[i], expected[i], 1e-9) << "coefficient " << i;
}

TEST(LeastSquares, WithFewerDistinctPlacesThanTermsItPassesThroughEach) {
    struct Case {
        std::vector<double> x, y;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{2}, {5}, {5, 0, 0}},
        // Two places, the second twice: a line through the first and the mean of the second's values.
        {{1, 3, 3}, {1, 4, 6}, {-1, 2, 0}},
        // Places closer than rounding are one: the normal equations would otherwise be singular.
        {{0.25, 0.25 + 1e-12, 0.75}, {1, 1, 2}, {0.5, 2, 0}},
        {{}, {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> fit = FitPolynomial(c.x, c.y, 3);
        ASSERT_EQ(fit.size(), c.expected.size());
        for (std::size_t i = 0; i < fit.size(); ++i) {
            EXPECT_TRUE(std::isfinite(fit[i]));
            EXPECT_NEAR(fit[i], c.expected[i], 1e-9) << c.x.size() << " points, coefficient " << i;
        }
    }
}

TEST(LeastSquares, RefusesValuesThatDoNotMatchThePlacesInEveryBuild) {
    // A y shorter than x was once read past its end wherever assertions were off.
    struct Case {
        std::vector<double> x, y;
        int terms;
        std::string message;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, {1, 2}, 3, "A fit needs one value for each place, not 2 for 4."},
        {{0, 1}, {1, 2, 3}, 2, "A fit needs one value for each place, not 3 for 2."},
        {{0, 1}, {1, 2}, -1, "A fit cannot have -1 terms."},
    };
    for (const Case& c : cases) {
        try {
            FitPolynomial(c.x, c.y, c.terms);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace Wexmoral
