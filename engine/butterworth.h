#pragma once

#include <array>
#include <cstdint>

// A second-order Butterworth section in double precision with its input
// and output history in 128-entry rings. Its low-pass form is the ordinary
// low-pass at the cutoff; its bright form reverses the signs of the
// one-sample-delayed taps, which mirrors the response about a quarter of
// the rate: a high-pass at rate / 2 - cutoff. Several passes per sample may
// share the rings, each pass advancing them by one entry.
class butterworth
{
public:
    static constexpr double kDefaultCutoff = 5000.0;
    static constexpr int kHistory = 128;

    explicit butterworth(double sample_rate);

    // One pass of the bright form. A result that is not finite resets the
    // section completely and gives 0.
    double hp2_butterworth(double x);
    // One pass of the low-pass form. A result that is not finite gives 0;
    // the history goes on.
    double lp2_butterworth(double x);
    // Zeroes the history and re-tunes from the cutoff and rate.
    void Clear_Buffers();

    double get_last_output() const { return last_output; }

private:
    void compute_coefficients();
    double input_at(int back) const;
    double output_at(int back) const;
    // Guards and stores a pass's input.
    double take_input(double x);
    // Stores a pass's output and moves on by one entry.
    void store(double y);

    // history
    std::array<double, kHistory> output_history{};
    std::array<double, kHistory> input_history{};
    // coefficients
    double c = 0.0;
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    // parameters
    double cutoff = kDefaultCutoff;
    int32_t index = 0;   // the entry of the next pass, 0..127
    double last_output = 0.0;
    double sample_rate;
};
