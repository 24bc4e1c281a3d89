// A series resistor feeding a capacitor in parallel with two diodes,
// discretised with the trapezoidal rule and solved exactly per sample with
// the Wright omega function (polynomial guess, one Newton step). Only the
// diode that conducts for the sign of the drive is counted.
#pragma once

#include "fstb/Approx.h"

namespace mfx
{
namespace pi
{
namespace dclip
{

class DiodeCircuit
{
public:
    // Saturation currents and emission coefficients of the diodes that
    // conduct for positive and for negative voltages.
    class Diodes
    {
    public:
        float _is_pos;
        float _n_pos;
        float _is_neg;
        float _n_neg;
    };

    // fs: the rate the circuit runs at.
    void set_sample_freq(float fs);
    void set_cutoff(float freq);
    void set_diodes(const Diodes& diodes);
    void clear_buffers() { _s = 0; }

    float get_capacitance() const { return _c; }

    // In place; x in volts.
    void process_block(float buf[], int nbr_spl);
    // Two circuits over their own buffers in one pass: their sample chains
    // interleave, which hides most of each one's latency.
    static void process_block_2(DiodeCircuit& c0, float buf0[], DiodeCircuit& c1, float buf1[], int nbr_spl);

    // W(z), the solution w of w + ln w = z.
    static float omega(float z);
    static float fast_ln(float x);

private:
    static constexpr float LN2 = 0.6931472f;
    static constexpr float LOG2_E = 1.442695f;
    // Where the cubic guess of omega hands over to 0 and to z - ln z
    static constexpr float OMEGA_LOW = -3.3414595f;
    static constexpr float OMEGA_HIGH = 8;

    static constexpr float VT = 0.026f;  // Thermal voltage, V
    static constexpr float R = 2200;     // Ohms

    // The terms of the solution for one conducting diode
    class Side
    {
    public:
        float _p = 0;  // Offset of the capacitor voltage estimate
        float _q = 0;  // 1 / (n Vt), signed
        float _g = 0;  // ln (Q P)
        float _w = 0;  // n Vt, signed
    };

    void update_coefs();
    // One sample; s is the state.
    float process_sample(float x, float& s) const;

    float _fo = 4 * 44100.0f;
    float _c = 1e-8f;  // Capacitance, F
    Diodes _diodes { 1e-16f, 1.3793103f, 1e-16f, 1.3793103f };
    bool _dirty = true;  // The coefficients below need recomputing

    float _a = 0;
    float _b = 0;
    Side _pos;
    Side _neg;

    float _s = 0;  // Trapezoidal state
};

// Inline: the per-sample chain of two circuits interleaves only when the
// compiler sees through these.
inline float DiodeCircuit::fast_ln(float x)
{
    return LN2 * fstb::Approx::log2(x);
}

inline float DiodeCircuit::omega(float z)
{
    float w0;
    if (z <= OMEGA_LOW)
    {
        w0 = 0;
    }
    else if (z >= OMEGA_HIGH)
    {
        w0 = z - fast_ln(z);
    }
    else
    {
        w0 = ((-0.0013142931f * z + 0.047759313f) * z + 0.36319527f) * z + 0.63131833f;
    }
    const float e = fstb::Approx::exp2((z - w0) * LOG2_E);
    return w0 - (w0 - e) / (w0 + 1);
}

inline float DiodeCircuit::process_sample(float x, float& s) const
{
    const float u = x * _a - s;
    const Side& side = (u < 0) ? _neg : _pos;
    const float p = u * _b + side._p;
    const float w = omega(side._q * p + side._g);
    const float v = p - side._w * w;
    s = -4 * _fo * v - s;
    return v;
}

} // namespace dclip
} // namespace pi
} // namespace mfx
