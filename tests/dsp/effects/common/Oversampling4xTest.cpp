// The shared oversampling designs: built once, equal to designing them on
// the spot, and their delays.
#include "dsp/effects/common/Oversampling4x.h"

#include <gtest/gtest.h>

#include <cmath>

using mfx::pi::common::Oversampling4x;

TEST(Oversampling4x, SharedDesignsAreBuiltOnceAndMatchTheirTransitionBands)
{
    struct Case
    {
        // Accessor for one shared coefficient set; calling it twice must return the same object.
        const Oversampling4x::CoefSet& (*use)();
        double tbw_42;
        double tbw_21;
        double delay_44k1;  // At 1 kHz, plain-rate samples
    };
    const Case cases[] = {
        { &Oversampling4x::use_coefs_steep, 0.255, 0.01, 4.25 },
        { &Oversampling4x::use_coefs_gentle, 0.225513, 0.0159287, 3.5 },
    };
    for (const Case& c : cases)
    {
        const Oversampling4x::CoefSet& coefs = c.use();
        EXPECT_EQ(&coefs, &c.use());
        double coef_42[Oversampling4x::NBR_COEF_42];
        double coef_21[Oversampling4x::NBR_COEF_21];
        // Designing on the spot with the same transition bands must give bit-identical
        // coefficients.
        Oversampling4x::design(coef_42, coef_21, c.tbw_42, c.tbw_21);
        for (int i = 0; i < Oversampling4x::NBR_COEF_42; ++i)
        {
            EXPECT_EQ(coefs._coef_42[i], coef_42[i]) << i;
        }
        for (int i = 0; i < Oversampling4x::NBR_COEF_21; ++i)
        {
            EXPECT_EQ(coefs._coef_21[i], coef_21[i]) << i;
        }
        const double delay = Oversampling4x::compute_group_delay(coefs, 44100);
        // The integer latency is the group delay rounded to the nearest integer, so about 4.25
        // becomes 4.
        EXPECT_EQ(Oversampling4x::compute_latency(coef_42, coef_21, 44100), int(std::lround(delay)));
        EXPECT_NEAR(delay, c.delay_44k1, 0.5) << c.tbw_21;
    }
}
