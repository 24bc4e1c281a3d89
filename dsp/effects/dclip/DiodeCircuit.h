// A series resistor feeding a capacitor in parallel with two diodes,
// discretised with the trapezoidal rule and solved exactly per sample with
// the Wright omega function (polynomial guess, one Newton step). Only the
// diode that conducts for the sign of the drive is counted.
#pragma once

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

    // W(z), the solution w of w + ln w = z.
    static float omega(float z);
    static float fast_ln(float x);

private:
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

} // namespace dclip
} // namespace pi
} // namespace mfx
