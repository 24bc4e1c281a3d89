/*
 * Checks that the designer reproduces two reference coefficient lists, of 3 and 8 values for the
 * given third arguments, each within 5e-8, and that a count of 0 leaves the output array
 * untouched.
 */
#include "hiir/PolyphaseIir2Designer.h"

#include <gtest/gtest.h>

TEST(PolyphaseIir2Designer, GivesTheKnownCoefficientsOfBothOversamplingStages)
{
    double coef_42[3];
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_42, 3, 0.225513);
    const double exp_42[3] = { 0.0751347, 0.2986769, 0.6959737 };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(coef_42[i], exp_42[i], 5e-8) << i;
    }

    double coef_21[8];
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_21, 8, 0.0159287);
    const double exp_21[8] = { 0.0636691, 0.2252635, 0.4221555, 0.6024487,
                               0.7435712, 0.8454717, 0.9181926, 0.9742531 };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(coef_21[i], exp_21[i], 5e-8) << i;
    }
}

TEST(PolyphaseIir2Designer, WritesNothingForZeroCoefficients)
{
    double coef[1] = { 42 };
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef, 0, 0.1);
    // The sentinel 42 survives, so no element is written.
    EXPECT_EQ(coef[0], 42);
}
