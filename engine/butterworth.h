#pragma once

#include "engine/FX_Denormal.h"

#include <cmath>

// A second-order Butterworth section in double precision. Its low-pass
// form is the ordinary low-pass at the cutoff; its bright form reverses the
// signs of the one-sample-delayed taps, which mirrors the response about a
// quarter of the rate: a high-pass at rate / 2 - cutoff. Several passes per
// sample may share one section: each pass then reads the pass before it as
// its previous sample. The passes are inline, as the Distortion runs twelve
// per stereo sample.
class butterworth
{
public:
    static constexpr double kDefaultCutoff = 5000.0;

    explicit butterworth(double sample_rate);

    // One pass of the bright form. A result that is not finite resets the
    // section completely and gives 0.
    double hp2_butterworth(double x)
    {
        x = FX_Denormal::guard(x);
        double y = a0 * x - a1 * x1 + a2 * x2 + b1 * y1 - b2 * y2;
        if (!std::isfinite(y))
        {
            Clear_Buffers();
            x = 0.0;
            y = 0.0;
        }
        return store(x, y);
    }

    // One pass of the low-pass form. A result that is not finite gives 0;
    // the history goes on.
    double lp2_butterworth(double x)
    {
        x = FX_Denormal::guard(x);
        double y = a0 * x + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
        if (!std::isfinite(y))
            y = 0.0;
        return store(x, y);
    }

    // Zeroes the history and re-tunes from the cutoff and rate.
    void Clear_Buffers();

private:
    void compute_coefficients();

    // Moves the history on by one pass.
    double store(double x, double y)
    {
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    // coefficients
    double c = 0.0;
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    // parameters
    double cutoff = kDefaultCutoff;
    double sample_rate;
    // history: the last two passes' inputs and outputs
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};
